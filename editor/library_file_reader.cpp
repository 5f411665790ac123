#include "library_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "toolkit/idstream.h"

namespace KUPROCS {
namespace {

// Closes the descriptor when the reading is over, however it ends.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<ITEMLIST> read_library_file(const std::filesystem::path& file, std::string& problem) {
  // Without blocking: a FIFO at the name is refused below instead of waited on.
  const OpenFile opened(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (opened.fd() < 0) {
    problem = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(opened.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "cannot be read: not a regular file";
    return std::nullopt;
  }
  std::optional<ITEMLIST> items;
  {
    tk::BUFIDSTREAM stream(opened.fd(), LIBRARY_BUFFER_SIZE);
    register_item_type(stream);
    items = ITEMLIST::LOAD(stream);
    const std::uint16_t status = stream.PEEKSTATUS();
    if (!items && status > tk::STREAM_SYSTEM_ERROR && status < tk::STREAM_READ_PAST_END)
      problem = "cannot be read: a read error";
  }
  if (!items && problem.empty()) problem = "is not a question library file";
  return items;
}

}  // namespace KUPROCS
