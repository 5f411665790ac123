#pragma once
// The compiled check harness, kept between checks so that a check compiles only the question's
// unit and links: the harness program's object file, the kit's and the harness's other units and
// Free Pascal's link script, built from the harness's sources alone, as one file per installation
// in the user's cache directory, with the key they were built for (the compiler's version and
// target, the options, the hashes of the sources). An entry is read whole and checked before any
// of it is used, and one that is missing, stale, unreadable or damaged is never used; a new entry
// is written beside the old and renamed over it, so that checks running at once each read a whole
// entry, the old or the new. The hash finds damage; it proves nothing of who wrote an entry, which
// only the directory's owner and mode keep to the user.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_harness.h"
#include "toolkit/system/file_descriptor.h"

namespace check {

// The check's cache directory, held open: everything in it is reached through the descriptor, so
// that what is used is what was checked, whatever comes to stand at its name meanwhile.
class CacheDirectory {
 public:
  // $XDG_CACHE_HOME/quill, else ~/.cache/quill. A missing directory on the way is made (mode 0700)
  // only inside one the user owns. None, and the check runs uncached, when neither XDG_CACHE_HOME
  // nor HOME is set, when the one it comes from is a relative path, when a directory on the way
  // is missing inside one the user does not own, and when what stands at the name is not a
  // directory of the user's own with mode 0700 (a link to one is not). Temporary files that a
  // check ended by force left there are removed once they are a minute old.
  static std::optional<CacheDirectory> open();

  int fd() const { return fd_->fd(); }
  const std::string& path() const { return path_; }

 private:
  CacheDirectory(int fd, std::string path);
  std::shared_ptr<tk::FileDescriptor> fd_;
  std::string path_;
};

// What an entry is built for: `compiler` (its version and target, as it tells them), the system's
// configuration it compiles with, the options of the harness's code and the hash of each source;
// none when a source or the configuration cannot be read.
std::optional<std::string> harness_key(const std::string& compiler, const std::optional<std::string>& configuration,
                                       const HarnessFiles& files);

class HarnessCache {
 public:
  // The entry of the installation whose sources are `files`, in `directory`, for `key`.
  HarnessCache(CacheDirectory directory, const HarnessFiles& files, std::string key);

  // Writes the entry's files into `dir` (which holds none of them); false when there is no sound
  // entry for the key or a file cannot be written.
  bool unpack(const std::string& dir) const;

  // The entry of the files `names` of `dir`; none when one cannot be read.
  std::optional<std::string> entry_of(const std::string& dir, const std::vector<std::string>& names) const;
  // Keeps `entry` in the place of any other; a cache that cannot take it is left as it was, and
  // why is noted for harness_cache_failure.
  void store(std::string_view entry) const;
  // Writes the files of `entry` into `dir`, as unpack does with the stored one.
  bool unpack(std::string_view entry, const std::string& dir) const;

 private:
  CacheDirectory directory_;
  std::string name_;
  std::string key_;
};

// Why the cache could not take an entry, the first time it could not in this run of the program,
// said as a line for standard error; none while every entry could be kept.
std::optional<std::string> harness_cache_failure();

}  // namespace check
