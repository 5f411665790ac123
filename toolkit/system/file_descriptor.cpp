/*
 * Reads from a descriptor with a single successful call, which may bring fewer bytes than asked
 * before the end.
 */
#include "toolkit/system/file_descriptor.h"

#include <cerrno>

#include "toolkit/system/dos_services.h"

namespace tk {

std::size_t read_some(int fd, void* buffer, std::size_t size, std::error_code& ec) {
  ec.clear();
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    ec = last_system_error();
    return 0;
  }
}

}  // namespace tk
