#include "toolkit/system/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/output_file.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace tk {
namespace {

// Tries a few names, in case another file already has one.
constexpr int kNameAttempts = 100;

fs::path real_target(const fs::path& target) {
  if (name_use(target.string()).link) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

// A hidden name of fixed length, whatever the target's name: ".qb-" and eight random letters
// and digits, then ".tmp".
std::string temporary_name() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string name = ".qb-";
  for (int i = 0; i < 8; ++i) name += kAlphabet[pick(random)];
  return name + ".tmp";
}

}  // namespace

StagedFile::StagedFile(const fs::path& target, Links links, mode_t new_file_mode, Existing existing, Sync sync)
    : target_(links == Links::follow && existing == Existing::replace ? real_target(target) : target),
      links_(existing == Existing::replace ? links : Links::replace),
      new_file_mode_(new_file_mode),
      existing_(existing),
      sync_(sync) {}

StagedFile::StagedFile(int directory, const std::string& name, mode_t new_file_mode, Existing existing, Sync sync)
    : target_(name),
      links_(Links::replace),
      new_file_mode_(new_file_mode),
      existing_(existing),
      sync_(sync),
      given_directory_(directory) {}

StagedFile::~StagedFile() { discard(); }

std::error_code StagedFile::target_in_the_way(struct stat& old, bool& exists) const {
  const std::string name = target_.filename().string();
  const int nofollow = links_ == Links::replace ? AT_SYMLINK_NOFOLLOW : 0;
  exists = ::fstatat(dir_fd_, name.c_str(), &old, nofollow) == 0;
  if (exists && existing_ == Existing::keep) return std::make_error_code(std::errc::file_exists);
  // Nothing can take a directory's place, a FIFO, a socket or a device is no file to replace (and
  // is never opened, which could wait), and a write-protected file is kept. A link that is itself
  // to be replaced is the one exception.
  if (exists && S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return not_a_regular_file();
  if (exists && S_ISREG(old.st_mode)) {
    // The mode bits decide, also for root, whom the system would let write anything: a file no
    // one may write is protected.
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return std::make_error_code(std::errc::permission_denied);
    if (::faccessat(dir_fd_, name.c_str(), W_OK, AT_EACCESS | nofollow) != 0) return last_system_error();
  }
  return {};
}

std::error_code StagedFile::create() {
  discard();
  const fs::path dir = target_.parent_path();
  dir_fd_ = given_directory_ >= 0 ? ::fcntl(given_directory_, F_DUPFD_CLOEXEC, 0)
                                  : ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd_ < 0) return last_system_error();
  struct stat old {};
  bool exists = false;
  // Saying so now spares writing what cannot be kept.
  if (const std::error_code ec = target_in_the_way(old, exists)) return fail(ec);
  for (int n = 0; n < kNameAttempts; ++n) {
    const std::string candidate = temporary_name();
    const int fd = ::openat(dir_fd_, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, new_file_mode_);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return fail(last_system_error());
    }
    fd_ = fd;
    temp_name_ = candidate;
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd_, old.st_mode & 07777) != 0) return fail(last_system_error());
    return {};
  }
  return fail(std::make_error_code(std::errc::file_exists));
}

std::error_code StagedFile::write(std::string_view bytes) {
  if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  if (const std::error_code ec = write_all(fd_, bytes)) return fail(ec);
  return {};
}

std::error_code StagedFile::finish() {
  if (fd_ < 0) return temp_name_.empty() ? std::make_error_code(std::errc::bad_file_descriptor) : std::error_code{};
  if (sync_ == Sync::to_disk && ::fsync(fd_) != 0) return fail(last_system_error());
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return fail(last_system_error());
  return {};
}

std::error_code StagedFile::replaceable() const {
  if (dir_fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
  struct stat old {};
  bool exists = false;
  return target_in_the_way(old, exists);
}

std::error_code StagedFile::commit() {
  if (const std::error_code ec = finish()) return ec;
  // What came to stand at the name since the file was made is kept as well.
  if (const std::error_code ec = replaceable()) return fail(ec);
  if (const std::error_code ec = move_into_place()) return fail(ec);
  temp_name_.clear();
  if (sync_ == Sync::to_disk) ::fsync(dir_fd_);
  discard();
  return {};
}

std::error_code StagedFile::move_into_place() const {
  const std::string name = target_.filename().string();
  if (existing_ == Existing::replace) {
    if (::renameat(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str()) != 0) return last_system_error();
    return {};
  }
  if (::renameat2(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL) return last_system_error();
  // A file system that cannot rename without replacing: a second link takes the name only while
  // it is free, and the temporary name goes.
  if (::linkat(dir_fd_, temp_name_.c_str(), dir_fd_, name.c_str(), 0) != 0) return last_system_error();
  ::unlinkat(dir_fd_, temp_name_.c_str(), 0);
  return {};
}

std::error_code StagedFile::fail(std::error_code ec) {
  discard();
  return ec;
}

void StagedFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_name_.empty()) ::unlinkat(dir_fd_, temp_name_.c_str(), 0);
  temp_name_.clear();
  if (dir_fd_ >= 0) ::close(dir_fd_);
  dir_fd_ = -1;
}

}  // namespace tk
