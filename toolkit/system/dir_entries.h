#pragma once
// Reading a directory by a DOS mask: the entries whose names match it, with what a directory
// list shows of them.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tk {

// Attribute bits of a directory search. Plain and read-only files are always found; hidden
// entries (hidden_entry) and directories only when their bit is asked for. The system has no
// system files or volume labels, so their bits find nothing more.
inline constexpr std::uint8_t FAHIDDEN = 0x02;
inline constexpr std::uint8_t FADIRECTORY = 0x10;

// Whether `name` matches the DOS mask `pattern` (* and ?), in either case, both as the bytes on
// disk. As on DOS, a name without an extension matches as if it ended in a dot, so "*.*" matches
// every name and "*." the names without an extension.
bool mask_matches(std::string_view pattern, std::string_view name);

// A name that starts with a dot is hidden, except a file's name that is only an extension
// (".LIB"): a question saved without a name must be found again.
bool hidden_entry(std::string_view name, bool directory);

struct DirEntry {
  std::string name;  // the bytes on disk
  bool directory = false;
  std::uintmax_t size = 0;
  std::time_t modified = 0;
};

struct DirSearch {
  std::error_code error;  // what stopped the reading; none when nothing did
  // With FADIRECTORY: ".." (except in the root) and every subdirectory, matching or not, so
  // that the user can move through them. Then the matching files.
  std::vector<DirEntry> entries;
  std::size_t files = 0;     // the matching files among the entries
  std::size_t unlisted = 0;  // matching files left out for their attributes
};

// `directory` is a full path.
DirSearch search_directory(const std::string& directory, std::string_view pattern, std::uint8_t attributes);

}  // namespace tk
