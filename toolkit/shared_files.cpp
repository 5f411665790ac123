/*
 * Lists candidate directories without checking that they exist; the one beside the program is left
 * out when /proc/self/exe cannot be read.
 */
#include "shared_files.h"

namespace tk {

std::vector<std::filesystem::path> shared_file_places(std::string_view part) {
  std::vector<std::filesystem::path> places;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.push_back(program.parent_path() / ".." / "share" / "quill" / part);
  places.push_back(std::filesystem::path(QB_EXAMPLES_DIR) / part);
  return places;
}

}  // namespace tk
