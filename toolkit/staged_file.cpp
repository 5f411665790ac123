/*
 * Carries one replacement through create, write and commit, with fd_ and temp_ as its whole state:
 * fd_ is open only between create and commit, and temp_ names a file that still has to be removed.
 * Errors after the file is opened go through fail, which discards it, so a later write or commit
 * reports a bad descriptor until create is called again.
 */
#include "staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace tk {
namespace {

std::error_code last_error() { return {errno, std::generic_category()}; }

// Tries a few names, in case an earlier run left its temporary file behind.
constexpr int kNameAttempts = 100;

// Renaming over a link would replace the link itself, so its destination is looked up first. When
// that fails, the path is used as given.
fs::path real_target(const fs::path& target) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

void sync_directory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

StagedFile::StagedFile(const fs::path& target) : target_(real_target(target)) {}

StagedFile::~StagedFile() { discard(); }

std::error_code StagedFile::create() {
  discard();
  // Nothing can take a directory's place; saying so now spares writing what cannot be kept.
  std::error_code ec;
  if (fs::is_directory(target_, ec)) return std::make_error_code(std::errc::is_a_directory);
  const fs::path dir = target_.parent_path();
  const std::string stem = "." + target_.filename().string() + "." + std::to_string(::getpid()) + "-";
  for (int n = 0; n < kNameAttempts; ++n) {
    const fs::path candidate = dir / (stem + std::to_string(n) + ".tmp");
    // O_EXCL makes the open fail on a name that exists, so no other file is overwritten; the loop
    // then tries the next number.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return last_error();
    }
    fd_ = fd;
    temp_ = candidate;
    struct stat old {};
    // The mode given to open is reduced by the umask, but fchmod sets the old file's bits exactly.
    // A new target keeps the reduced mode, such as 0644 under a umask of 022.
    if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd_, old.st_mode & 07777) != 0)
      return fail(last_error());
    return {};
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code StagedFile::write(std::string_view bytes) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(last_error());
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code StagedFile::commit() {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  if (::fsync(fd_) != 0) return fail(last_error());
  const int closed = ::close(fd_);
  // Cleared before the result is checked, so that discard does not close the same descriptor
  // twice.
  fd_ = -1;
  if (closed != 0) return fail(last_error());
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) return fail(ec);
  // The temporary name no longer exists after the rename, and the destructor must not try to
  // unlink it.
  temp_.clear();
  sync_directory(target_.parent_path());
  return {};
}

std::error_code StagedFile::fail(std::error_code ec) {
  discard();
  return ec;
}

void StagedFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

}  // namespace tk
