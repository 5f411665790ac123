/*
 * Splits and completes path names by looking at the last name alone, the part after the final '/'.
 * Dots in directory names therefore play no part.
 */
#include "toolkit/system/file_names.h"

#include "toolkit/system/disk_names.h"

namespace tk {

std::string DEFAULTEXTENSION(std::string_view name, std::string_view ext) {
  const std::size_t slash = name.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  std::string out(name);
  // "dir.d/readme" with "txt" becomes "dir.d/readme.txt".
  if (!ext.empty() && !last.empty() && last.find('.') == std::string_view::npos) out += "." + std::string(ext);
  return out;
}

bool only_extension(std::string_view last_name) {
  if (!last_name.starts_with('.')) return false;
  // Length is counted in shown characters, not bytes: ".ÉÉÉ" takes seven bytes in UTF-8 but still
  // passes.
  const std::string extension = shown_name(last_name.substr(1));
  return !extension.empty() && extension.size() <= 3 && extension.find_first_of("./") == std::string::npos;
}

FileNameParts split_file_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  FileNameParts parts;
  parts.directory = std::string(path.substr(0, start));
  const std::string_view last = path.substr(start);
  const std::size_t dot = last.rfind('.');
  // The last dot divides: "a.tar.gz" gives "a.tar" and ".gz", while ".LIB" gives an empty name and
  // ".LIB".
  if (dot == std::string_view::npos || (dot == 0 && !only_extension(last))) {
    parts.name = std::string(last);
  } else {
    parts.name = std::string(last.substr(0, dot));
    parts.extension = std::string(last.substr(dot));
  }
  return parts;
}

}  // namespace tk
