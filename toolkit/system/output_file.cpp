#include "toolkit/system/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/staged_file.h"

namespace tk {
namespace {

// A stream that failed with no reason of the system's.
class StreamCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "stream"; }
  std::string message(int) const override { return "cannot be written"; }
};

std::error_code unwritable_stream() {
  static const StreamCategory category;
  return {1, category};
}

}  // namespace

std::error_code write_to_stream(std::ostream& out, std::string_view bytes) {
  // Whatever an earlier call left in errno is no reason for this write.
  errno = 0;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (out) return {};
  return errno != 0 ? last_system_error() : unwritable_stream();
}

std::error_code write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_system_error();
    }
    // A short write leaves the rest in `bytes` for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::error_code write_output_file(const std::string& name, std::string_view bytes) {
  // A name that ends in a separator names a directory, which no file can take the place of, as a
  // shell's > says of it, whether or not one stands there.
  if (name.ends_with('/')) return std::make_error_code(std::errc::is_a_directory);
  const NameUse use = name_use(name);
  if (use.link && use.kind == NameUse::nothing) return link_to_nothing();
  if (use.kind == NameUse::other) {
    // O_NOCTTY keeps a terminal from becoming the controlling terminal.
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return last_system_error();
    std::error_code ec = write_all(fd, bytes);
    if (::close(fd) != 0 && !ec) ec = last_system_error();
    return ec;
  }
  StagedFile file(name);
  std::error_code ec = file.create();
  if (!ec) ec = file.write(bytes);
  if (!ec) ec = file.commit();
  return ec;
}

bool names_standard_output(const std::string& name) {
  struct stat named {}, standard_output {};
  // Equal device and inode numbers mean the same file, whatever name or link led to it.
  return ::stat(name.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &standard_output) == 0 &&
         named.st_dev == standard_output.st_dev && named.st_ino == standard_output.st_ino;
}

bool leads_to_terminal(const std::string& name) {
  struct stat named {};
  // Anything but a character device is ruled out before the open.
  if (::stat(name.c_str(), &named) != 0 || !S_ISCHR(named.st_mode)) return false;
  // A terminal is known only by an open descriptor; O_NONBLOCK keeps a device from waiting.
  const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool terminal = ::isatty(fd) == 1;
  ::close(fd);
  return terminal;
}

}  // namespace tk
