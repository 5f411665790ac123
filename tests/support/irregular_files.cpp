/*
 * Puts a FIFO, a bound socket or an endless device link at one path, one at a time, and runs a
 * step under a time limit in a forked child. The fixture owns both the path and the socket's
 * descriptor, and releases them before making the next kind and at its end.
 */
#include "tests/support/irregular_files.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

IrregularFiles::IrregularFiles(fs::path dir, std::string name) : path_(std::move(dir) / std::move(name)) {}

IrregularFiles::~IrregularFiles() {
  if (socket_ >= 0) ::close(socket_);
  std::error_code ec;
  fs::remove(path_, ec);
}

const std::vector<std::string>& IrregularFiles::kinds() {
  static const std::vector<std::string> k = {"a FIFO", "a socket", "a link to /dev/zero"};
  return k;
}

const fs::path& IrregularFiles::make(std::size_t i) {
  if (socket_ >= 0) ::close(socket_);
  // Reset before anything below can throw, so that the destructor does not close the same
  // descriptor again.
  socket_ = -1;
  std::error_code ec;
  // Removes a link itself and not its target, so /dev/zero stays; a missing name is no error here.
  fs::remove(path_, ec);
  switch (i) {
    case 0:
      if (::mkfifo(path_.c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
      break;
    case 1: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // A socket's path is short; it is bound by the name relative to the current directory.
      const std::string where = fs::relative(path_).string();
      // The terminating NUL needs a byte too, hence >= and not >.
      if (where.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
      std::strcpy(address.sun_path, where.c_str());
      socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("socket");
      break;
    }
    default: fs::create_symlink("/dev/zero", path_); break;
  }
  return path_;
}

// The alarm's SIGALRM ends a child that is still waiting, so WIFEXITED is false and so is the
// result. What the step changes in memory stays in the child.
bool returns_in_time(const std::function<bool()>& step, unsigned seconds) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(step() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testing_support
