#include "toolkit/system/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_descriptor.h"

namespace tk {
namespace {

enum FileTypeError { kNotRegular = 1, kLinkToNothing };

class FileTypeCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "file type"; }
  std::string message(int error) const override {
    return error == kLinkToNothing ? "Symbolic link that leads nowhere" : "Not a regular file";
  }
};

const FileTypeCategory& file_type_category() {
  static const FileTypeCategory category;
  return category;
}

}  // namespace

std::error_code not_a_regular_file() { return {kNotRegular, file_type_category()}; }

std::error_code link_to_nothing() { return {kLinkToNothing, file_type_category()}; }

namespace {

// What open_regular_file does with the descriptor an open gave: -1 and its reason for one that
// failed or is no regular file.
int regular_or_closed(int fd, std::error_code& ec) {
  if (fd < 0) {
    // A socket, or a device without its device, cannot be opened at all.
    ec = errno == ENXIO ? not_a_regular_file() : last_system_error();
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ec = last_system_error();
  } else if (S_ISDIR(st.st_mode)) {
    ec = std::make_error_code(std::errc::is_a_directory);
  } else if (!S_ISREG(st.st_mode)) {
    ec = not_a_regular_file();
  } else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ec = last_system_error();
  } else {
    ec.clear();
    return fd;
  }
  ::close(fd);
  return -1;
}

// The whole of the regular file open at `fd`, which it closes.
std::string read_open_file(int fd, std::error_code& ec, std::size_t limit) {
  if (fd < 0) return {};
  std::string bytes;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ec = last_system_error();
  } else if (static_cast<std::size_t>(st.st_size) > limit) {
    ec = std::make_error_code(std::errc::file_too_large);
  } else {
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const std::size_t got = read_some(fd, buffer, sizeof buffer, ec);
      if (got == 0) break;
      bytes.append(buffer, got);
      // A file that grows while it is read is held to the same bound.
      if (bytes.size() > limit) {
        ec = std::make_error_code(std::errc::file_too_large);
        break;
      }
    }
  }
  ::close(fd);
  if (ec) bytes.clear();
  return bytes;
}

}  // namespace

// O_NONBLOCK makes opening a FIFO return at once instead of waiting for its other end; O_NOCTTY
// keeps a terminal device from becoming the controlling terminal.
int open_regular_file(const std::string& path, int access, std::error_code& ec) {
  return regular_or_closed(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), ec);
}

std::string read_regular_file(const std::string& path, std::error_code& ec, std::size_t limit) {
  return read_open_file(open_regular_file(path, O_RDONLY, ec), ec, limit);
}

std::optional<std::string> read_regular_file(int directory, const std::string& name, std::size_t limit) {
  std::error_code ec;
  const int fd = regular_or_closed(
      ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), ec);
  std::string bytes = read_open_file(fd, ec, limit);
  if (ec) return std::nullopt;
  return bytes;
}

std::optional<std::string> read_regular_file(const std::string& path, std::size_t limit) {
  std::error_code ec;
  std::string bytes = read_regular_file(path, ec, limit);
  if (ec) return std::nullopt;
  return bytes;
}

}  // namespace tk
