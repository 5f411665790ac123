#include "builder/required_files.h"

#include <filesystem>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {

bool LOCATE_FILE(const std::string& FILE_SOUGHT, std::string& PATH_FOUND) {
  PATH_FOUND = FILE_SOUGHT;
  const std::filesystem::path sought(FILE_SOUGHT);
  const std::string name = sought.filename().string();
  if (tk::file_present(name) || tk::file_present(FILE_SOUGHT)) return true;
  // The program's own directory and PATH, as the toolkit's search goes.
  if (const auto found = tk::EXISTONPATH(name)) {
    PATH_FOUND = std::filesystem::absolute(*found).lexically_normal().string();
    return true;
  }
  return false;
}

}  // namespace KUTEST
