#pragma once
// An open file descriptor that closes itself on every way out of the code that reads it, and
// reading from one.

#include <unistd.h>

#include <cstddef>
#include <system_error>

namespace tk {

class FileDescriptor {
 public:
  // Takes `fd` over; a negative one (an open that failed) is held and never closed.
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads what `fd` has, up to `size` bytes, again after an interruption: the number of bytes read,
// 0 at the end. 0 too when the read fails, with the system's reason in `ec` (cleared otherwise).
std::size_t read_some(int fd, void* buffer, std::size_t size, std::error_code& ec);

}  // namespace tk
