#include "exec.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "crt.h"
#include "dos_services.h"

extern char** environ;

namespace tk {

namespace {

int last_exit_code = 0;

// The status a shell gives a command: its exit code, or 128 + the signal that ended it.
int shell_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 0;
}

// While the child runs, Ctrl-C and Ctrl-\ in the terminal are meant for it: they stop the child
// and leave this program waiting, as with the shell's own commands. The child starts with their
// default actions.
class ChildsInterrupts {
 public:
  ChildsInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &interrupt_);
    ::sigaction(SIGQUIT, &ignore, &quit_);
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~ChildsInterrupts() {
    posix_spawnattr_destroy(&attributes_);
    ::sigaction(SIGINT, &interrupt_, nullptr);
    ::sigaction(SIGQUIT, &quit_, nullptr);
  }
  ChildsInterrupts(const ChildsInterrupts&) = delete;
  ChildsInterrupts& operator=(const ChildsInterrupts&) = delete;
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  struct sigaction interrupt_ {}, quit_ {};
  posix_spawnattr_t attributes_;
};

}  // namespace

int EXECDOS(const std::string& command_line, const ExecProc& proc) {
  proc(EXECSAVESCREEN, 0);
  backend().suspend();
  const char* comspec = std::getenv("COMSPEC");
  std::string processor = comspec && *comspec ? comspec : "/bin/sh";
  std::string dash_c = "-c", line = command_line;
  std::vector<char*> argv = {processor.data(), dash_c.data(), line.data(), nullptr};
  pid_t child = 0;
  int rc = 0;
  {
    const ChildsInterrupts interrupts;
    rc = ::posix_spawn(&child, processor.c_str(), nullptr, interrupts.attributes(), argv.data(), environ);
    if (rc == 0) {
      int status = 0;
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      last_exit_code = shell_status(status);
    }
  }
  proc(EXECPAUSEAFTERRUN, 0);
  backend().resume();
  proc(EXECRESTORESCREEN, 0);
  return rc == 0 ? 0 : dos_error_number(rc);
}

int DOSEXITCODE() { return last_exit_code; }

void console_write(const std::string& text) { backend().console_write(text); }

std::string console_read_line() { return backend().console_read_line(); }

}  // namespace tk
