#pragma once
// An open file descriptor that closes itself on every way out of the code that reads it.

#include <unistd.h>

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

}  // namespace tk
