#pragma once
// The compiled check harness, kept between checks so that a check compiles only the question's
// unit and links: the harness program's object file, the kit's and the harness's other units and
// Free Pascal's link script, as one file per installation in the user's cache directory, with the
// key they were built for (the compiler's version and target, the options, the hashes of the
// sources). An entry is read whole and checked before any of it is used, and one that is missing,
// stale, unreadable or damaged is never used; a new entry is written beside the old and renamed
// over it, so that checks running at once each read a whole entry, the old or the new.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/check_harness.h"

namespace check {

// $XDG_CACHE_HOME/quill, else ~/.cache/quill, made private (mode 0700) when missing. None, and
// the check runs uncached, when neither XDG_CACHE_HOME nor HOME is set, when the one it comes
// from is a relative path, and when what stands there is not a directory of the user's own with
// mode 0700.
std::optional<std::filesystem::path> harness_cache_directory();

// What an entry is built for: `compiler` (its version and target, as it tells them), the options
// of the harness's code and the hash of each source; none when a source cannot be read.
std::optional<std::string> harness_key(const std::string& compiler, const HarnessFiles& files);

class HarnessCache {
 public:
  // The entry of the installation whose sources are `files`, in `directory`, for `key`.
  HarnessCache(const std::filesystem::path& directory, const HarnessFiles& files, std::string key);

  // Writes the entry's files into `dir` (which holds none of them); false when there is no sound
  // entry for the key or a file cannot be written.
  bool unpack(const std::string& dir) const;

  // Keeps the files `names` of `dir` as the entry, in the place of any other; a cache that cannot
  // take them is left as it was.
  void store(const std::string& dir, const std::vector<std::string>& names) const;

 private:
  std::filesystem::path entry_;
  std::string key_;
};

}  // namespace check
