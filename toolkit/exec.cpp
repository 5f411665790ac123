#include "exec.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "crt.h"

extern char** environ;

namespace tk {

int EXECDOS(const std::string& command_line, const ExecProc& proc) {
  proc(EXECSAVESCREEN, 0);
  backend().suspend();
  const char* comspec = std::getenv("COMSPEC");
  std::string processor = comspec && *comspec ? comspec : "/bin/sh";
  std::string dash_c = "-c", line = command_line;
  std::vector<char*> argv = {processor.data(), dash_c.data(), line.data(), nullptr};
  pid_t child = 0;
  const int rc = ::posix_spawn(&child, processor.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc == 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  proc(EXECPAUSEAFTERRUN, 0);
  backend().resume();
  proc(EXECRESTORESCREEN, 0);
  return rc;
}

void console_write(const std::string& text) { backend().console_write(text); }

std::string console_read_line() { return backend().console_read_line(); }

}  // namespace tk
