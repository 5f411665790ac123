#include "toolkit/system/command_processor.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace tk {

std::string command_processor() {
  const char* comspec = std::getenv("COMSPEC");
  return comspec && *comspec ? comspec : "/bin/sh";
}

COMMAND_RUN run_command_line(const std::string& command_line) {
  std::string processor = command_processor(), dash_c = "-c", line = command_line;
  std::vector<char*> argv = {processor.data(), dash_c.data(), line.data(), nullptr};
  pid_t child = 0;
  COMMAND_RUN run;
  run.start_error = ::posix_spawn(&child, processor.c_str(), nullptr, nullptr, argv.data(), environ);
  if (run.start_error != 0) return run;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  else run.exit_status = WEXITSTATUS(status);
  return run;
}

}  // namespace tk
