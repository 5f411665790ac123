#include "foreground_job.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "job_stop.h"

extern char** environ;

namespace tk {
namespace {

// The child's process group while it may be signalled; 0 before it starts and once it is reaped.
volatile std::sig_atomic_t job_group = 0;
volatile std::sig_atomic_t ending = 0;

// A request to end goes to the job too, and a stopped job is woken to take it.
void pass_on_ending(int sig) {
  const int saved_errno = errno;
  ending = sig;
  if (job_group > 0) {
    ::kill(-job_group, sig);
    ::kill(-job_group, SIGCONT);
  }
  errno = saved_errno;
}

// The signals whose dispositions a job changes: the child gets their default actions.
constexpr std::array<int, 8> kChildDefaults = {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGTERM, SIGHUP, SIGPIPE};

struct Disposition {
  int signal;
  void (*handler)(int);
};

// Without a terminal, interrupts sent to this program are meant for the child, as with the
// shell's own commands; with one, they come from outside and still do not end the wait.
// SIGTTOU is ignored so that the terminal can be taken back from the background; Ctrl-Z and
// a read in the background stop this program the ordinary way.
const std::array<Disposition, 2> kAlways = {{{SIGINT, SIG_IGN}, {SIGQUIT, SIG_IGN}}};
const std::array<Disposition, 5> kWithTerminal = {
    {{SIGTTOU, SIG_IGN}, {SIGTSTP, SIG_DFL}, {SIGTTIN, SIG_DFL}, {SIGTERM, pass_on_ending}, {SIGHUP, pass_on_ending}}};

std::array<struct sigaction, NSIG> saved;

void set(const Disposition& d) {
  struct sigaction sa {};
  sa.sa_handler = d.handler;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a wait or a read ends when a request to end comes.
  ::sigaction(d.signal, &sa, &saved[static_cast<std::size_t>(d.signal)]);
}

void put_back(const Disposition& d) { ::sigaction(d.signal, &saved[static_cast<std::size_t>(d.signal)], nullptr); }

int shell_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 0;
}

}  // namespace

ForegroundJob::ForegroundJob(int terminal)
    : terminal_(terminal >= 0 && ::isatty(terminal) == 1 && ::tcgetpgrp(terminal) == ::getpgrp() ? terminal : -1) {
  ending = 0;
  for (const Disposition& d : kAlways) set(d);
  if (has_terminal())
    for (const Disposition& d : kWithTerminal) set(d);
}

ForegroundJob::~ForegroundJob() {
  job_group = 0;
  take_terminal();
  if (has_terminal())
    for (const Disposition& d : kWithTerminal) put_back(d);
  for (const Disposition& d : kAlways) put_back(d);
}

int ForegroundJob::start(const std::string& program, const std::vector<char*>& argv) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : kChildDefaults) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (has_terminal()) {
    // The child takes the terminal itself before it runs, so that it never reads from the
    // background.
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_);
  }
  posix_spawnattr_setflags(&attributes, flags);
  // A request to end that comes while the child starts is passed on once its group is known.
  sigset_t endings, previous;
  sigemptyset(&endings);
  sigaddset(&endings, SIGTERM);
  sigaddset(&endings, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &endings, &previous);
  pid_t child = 0;
  const int rc = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  if (rc == 0) {
    child_ = child;
    if (has_terminal()) job_group = child;
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return rc;
}

int ForegroundJob::wait() {
  int status = 0;
  for (;;) {
    if (::waitpid(child_, &status, has_terminal() ? WUNTRACED : 0) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!WIFSTOPPED(status)) break;
    // Stopped from the terminal, as by Ctrl-Z: the shell gets the terminal back from this
    // program, and the job goes on when this program does.
    take_terminal();
    // Told to end while the shell has the terminal (kill continues the job it signals): the
    // terminal stays the shell's.
    if (!ending && !stop_until_foreground(terminal_, ending)) lost_terminal_ = true;
    if (!ending) ::tcsetpgrp(terminal_, child_);
    ::kill(-child_, SIGCONT);
  }
  // What the processor leaves of its job, such as a process that ignored Ctrl-C, ends with it:
  // nothing of the job goes on behind the screen. The group's number cannot have been given to
  // another process while any of the job is left.
  if (has_terminal()) {
    ::kill(-child_, SIGTERM);
    ::kill(-child_, SIGCONT);
  }
  job_group = 0;
  take_terminal();
  return shell_status(status);
}

int ForegroundJob::ending_signal() const { return ending; }

void ForegroundJob::take_terminal() const {
  if (has_terminal() && !lost_terminal_) ::tcsetpgrp(terminal_, ::getpgrp());
}

}  // namespace tk
