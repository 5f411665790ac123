/*
 * Both overloads set up a StagedFile that keeps whatever already holds the name, then share one
 * sequence of create, set mode, write and commit.
 */
#include "toolkit/system/new_file.h"

#include <sys/stat.h>

#include "toolkit/system/dos_services.h"

namespace tk {
namespace {

std::error_code write_whole(StagedFile& file, std::string_view bytes, mode_t mode) {
  if (const std::error_code ec = file.create()) return ec;
  // The umask narrows the mode given at creation: 0666 under 022 makes 0644, and this restores
  // 0666. On failure the temporary file goes with the caller's StagedFile, whose destructor
  // discards it.
  if (::fchmod(file.fd(), mode) != 0) return last_system_error();
  if (const std::error_code ec = file.write(bytes)) return ec;
  return file.commit();
}

}  // namespace

std::error_code write_new_file(const std::filesystem::path& path, std::string_view bytes, mode_t mode,
                               StagedFile::Sync sync) {
  StagedFile file(path, StagedFile::Links::replace, mode, StagedFile::Existing::keep, sync);
  return write_whole(file, bytes, mode);
}

std::error_code write_new_file(int directory, const std::string& name, std::string_view bytes, mode_t mode,
                               StagedFile::Sync sync) {
  StagedFile file(directory, name, mode, StagedFile::Existing::keep, sync);
  return write_whole(file, bytes, mode);
}

}  // namespace tk
