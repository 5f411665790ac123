/*
 * Replaces a file's content in one step: the constructor opens a temporary file beside the target,
 * and commit flushes it and renames it over the target. Until that rename the old content stays in
 * place, and the destructor removes a temporary file that was not committed.
 */
#include "replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace tk {
namespace {

// A link is replaced through: the file it points to gets the new content.
std::string real_target(const std::string& target) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) return resolved.string();
  }
  return target;
}

std::string random_suffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 engine{std::random_device{}()};
  // The upper bound is included: 62 characters and the closing null make a size of 63, so the
  // indexes run from 0 to 61.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
  std::string s;
  for (int i = 0; i < 8; ++i) s += kChars[pick(engine)];
  return s;
}

void sync_directory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::string& target) : target_(real_target(target)) {
  const fs::path t(target_);
  // Hidden, so that a temporary file left by a crash stays out of the file lists.
  const std::string base = "." + t.filename().string() + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    // In the target's own directory, since rename cannot cross file systems.
    temporary_ = (t.parent_path() / (base + random_suffix() + ".tmp")).string();
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    temporary_.clear();
    return;
  }
  struct stat old {};
  // An existing regular file hands its permission bits on to its replacement; a new one keeps 0666
  // less the umask.
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

bool ReplacementFile::fail(int error) {
  if (error_ == 0) error_ = error;
  return false;
}

bool ReplacementFile::commit() {
  if (fd_ < 0) return false;  // creating it failed, and error() says why
  if (::fsync(fd_) != 0) return fail(errno);
  const int fd = fd_;
  // Cleared before closing, so that the destructor does not close the descriptor again if close
  // fails.
  fd_ = -1;
  if (::close(fd) != 0) return fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail(errno);
  committed_ = true;
  // Flushes the directory entry, which the file's own fsync does not cover.
  sync_directory(fs::path(target_).parent_path());
  return true;
}

}  // namespace tk
