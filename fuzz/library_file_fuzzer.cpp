// The question library file reader on any bytes at all. A load either gives the whole question,
// whose records written again are exactly the bytes it read up to the end marker, or gives
// nothing; it never crashes, leaks or reads outside its buffers (the sanitizers watch that).

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "question/items.h"
#include "toolkit/system/idstream.h"

namespace {

// The file the reader reads: one file in memory, refilled for every input.
int memory_file() {
  static const int fd = ::memfd_create("library-file", MFD_CLOEXEC);
  if (fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  return fd;
}

void rewind(int fd) {
  if (::lseek(fd, 0, SEEK_SET) != 0) std::abort();
}

void fill(int fd, const std::uint8_t* data, std::size_t size) {
  if (::ftruncate(fd, 0) != 0) std::abort();
  rewind(fd);
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  rewind(fd);
}

std::string contents(int fd) {
  rewind(fd);
  std::string bytes;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  return bytes;
}

void fail(const char* why) {
  std::fprintf(stderr, "library file reader: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memory_file();
  fill(fd, data, size);
  std::optional<question::ItemList> items;
  {
    tk::BUFIDSTREAM NLS(fd, 1024);
    question::register_item_type(NLS);
    items = question::ItemList::LOAD(NLS);
  }
  if (!items) return 0;

  fill(fd, nullptr, 0);
  {
    tk::BUFIDSTREAM NLS(fd, 1024);
    question::register_item_type(NLS);
    items->STORE(NLS);
    NLS.FLUSH();
    if (NLS.GETSTATUS() != 0) fail("a loaded question cannot be written again");
  }
  const std::string written = contents(fd);
  if (written.size() > size || std::memcmp(written.data(), data, written.size()) != 0)
    fail("a loaded question is not the bytes it was read from");
  return 0;
}
