/*
 * Derives an install path from the link Linux keeps to the running executable.
 */
#include "toolkit/system/shared_files.h"

namespace tk {

std::optional<std::filesystem::path> installed_shared_files(std::string_view part) {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // Nothing here checks that the path exists.
  return program.parent_path() / ".." / "share" / "quill" / part;
}

}  // namespace tk
