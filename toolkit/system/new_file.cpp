#include "toolkit/system/new_file.h"

#include <sys/stat.h>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/staged_file.h"

namespace tk {

std::error_code write_new_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  StagedFile file(path, StagedFile::Links::replace, mode, StagedFile::Existing::keep);
  if (const std::error_code ec = file.create()) return ec;
  if (::fchmod(file.fd(), mode) != 0) return last_system_error();
  if (const std::error_code ec = file.write(bytes)) return ec;
  return file.commit();
}

}  // namespace tk
