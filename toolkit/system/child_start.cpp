#include "toolkit/system/child_start.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace tk {
namespace {

// How long the keeper goes on ending what a program left, as its parents end and more come to it.
constexpr long kEndingSeconds = 2;

// A limit is only ever lowered: one that this program has already, lower than asked (ulimit),
// stays, as a user may always lower a limit but not raise it.
bool set_limit(int resource, const std::optional<std::uint64_t>& value, rlim_t hard_extra = 0) {
  if (!value) return true;
  struct rlimit limit {};
  if (::getrlimit(resource, &limit) != 0) return false;
  const auto lower = [](rlim_t a, rlim_t b) {
    return a == RLIM_INFINITY ? b : b == RLIM_INFINITY ? a : std::min(a, b);
  };
  limit.rlim_max = lower(limit.rlim_max, static_cast<rlim_t>(*value) + hard_extra);
  limit.rlim_cur = lower(lower(limit.rlim_cur, limit.rlim_max), static_cast<rlim_t>(*value));
  return ::setrlimit(resource, &limit) == 0;
}

// Every descriptor from `from` on closed when the program runs; false when the system cannot
// say so in one call (before Linux 5.11), and the caller then marks them one by one.
bool close_on_exec_from(unsigned from) {
  return ::syscall(SYS_close_range, from, ~0u, CLOSE_RANGE_CLOEXEC) == 0;
}

void close_on_exec_above_2() {
  if (close_on_exec_from(3)) return;
  struct rlimit files {};
  const rlim_t end = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::min<rlim_t>(files.rlim_cur, 1 << 20) : 1024;
  for (int fd = 3; static_cast<rlim_t>(fd) < end; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Closes every descriptor above 2 but `keep` (ascending).
void close_all_but(const int (&keep)[3]) {
  int from = 3;
  for (const int fd : keep) {
    if (fd < from) continue;
    if (fd > from && ::syscall(SYS_close_range, from, fd - 1, 0) != 0)
      for (int other = from; other < fd; ++other) ::close(other);
    from = fd + 1;
  }
  if (::syscall(SYS_close_range, from, ~0u, 0) != 0) {
    struct rlimit files {};
    const rlim_t end = ::getrlimit(RLIMIT_NOFILE, &files) == 0 ? std::min<rlim_t>(files.rlim_cur, 1 << 20) : 1024;
    for (int fd = from; static_cast<rlim_t>(fd) < end; ++fd) ::close(fd);
  }
}

void write_message(int fd, const KeeperMessage& message) {
  while (::write(fd, &message, sizeof message) < 0 && errno == EINTR) {
  }
}

// A copy of this process as fork makes it, without the C library's preparations, which take locks
// another thread of the runner may hold. Only the keeper uses it, for the program.
pid_t plain_fork() { return static_cast<pid_t>(::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0)); }

void on_child(int) {}

long seconds_now() {
  struct timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec;
}

// The number `text` starts with, and where it ends.
long number_at(const char*& text, const char* end) {
  long value = 0;
  while (text < end && *text >= '0' && *text <= '9') value = value * 10 + (*text++ - '0');
  return value;
}

// The parent of process `pid` (its name in /proc), from /proc/<pid>/stat; 0 when it is gone.
pid_t parent_of(const char* pid) {
  char path[64] = "/proc/";
  std::size_t at = 6;
  for (const char* c = pid; *c && at + 6 < sizeof path; ++c) path[at++] = *c;
  for (const char* c = "/stat"; *c; ++c) path[at++] = *c;
  path[at] = '\0';
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char stat[512];
  const ssize_t n = ::read(fd, stat, sizeof stat);
  ::close(fd);
  if (n <= 0) return 0;
  // pid (name) state ppid ...: the name may hold anything, up to the last ')'.
  const char* end = stat + n;
  const char* close = end;
  while (close > stat && *(close - 1) != ')') --close;
  if (close == stat || end - close < 4) return 0;
  const char* p = close + 3;
  return static_cast<pid_t>(number_at(p, end));
}

// Kills every child of this process with what is left in its group.
void kill_children() {
  const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return;
  const pid_t self = ::getpid();
  alignas(8) char entries[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, proc, entries, sizeof entries);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      // struct linux_dirent64: inode, offset, record length, type, name.
      unsigned short length = 0;
      __builtin_memcpy(&length, entries + at + 16, sizeof length);
      const char* name = entries + at + 19;
      at += length;
      if (*name < '1' || *name > '9' || parent_of(name) != self) continue;
      const char* p = name;
      const pid_t child = static_cast<pid_t>(number_at(p, p + 16));
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
    }
  }
  ::close(proc);
}

// Waits for a child to end, or for the runner to close the control pipe (`control`, -1: not asked
// any more), or until `milliseconds` pass (-1: without end). SIGCHLD, blocked but while it waits,
// ends the wait; true when the runner asked.
bool wait_for_change(int control, int milliseconds) {
  sigset_t waiting;
  sigemptyset(&waiting);
  pollfd fd{control, POLLIN, 0};
  struct timespec timeout {milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  return ::ppoll(&fd, control >= 0 ? 1 : 0, milliseconds >= 0 ? &timeout : nullptr, &waiting) > 0 && fd.revents != 0;
}

// Ends every process that is left once the program has ended: in a namespace, everything in it;
// as a subreaper, every child, round after round, as the parents of the rest end and they come
// here. How many were ended or waited for.
int end_the_rest(bool in_namespace) {
  int others = 0;
  const long until = seconds_now() + kEndingSeconds;
  for (;;) {
    pid_t done = 0;
    while ((done = ::waitpid(-1, nullptr, WNOHANG)) > 0) ++others;
    // None left to wait for; or what is left does not end.
    if (done < 0 || seconds_now() > until) return others;
    if (in_namespace)
      ::kill(-1, SIGKILL);
    else
      kill_children();
    wait_for_change(-1, 10);
  }
}

// The keeper: see the header.
[[noreturn]] void keep(const KeeperStart& start, bool in_namespace) {
  int kept[3] = {start.setup.output, start.control, start.report};
  std::sort(std::begin(kept), std::end(kept));
  close_all_but(kept);
  ::setsid();
  if (!in_namespace) ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Nothing but the end of its children reaches it; the program gets every signal back at its
  // default.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP && sig != SIGCHLD) ::sigaction(sig, &ignore, nullptr);
  struct sigaction child {};
  child.sa_handler = on_child;
  ::sigaction(SIGCHLD, &child, nullptr);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGCHLD);
  ::sigprocmask(SIG_SETMASK, &blocked, nullptr);

  int exec_report[2];
  if (::pipe2(exec_report, O_CLOEXEC) != 0) {
    write_message(start.report, {KeeperMessage::cannot_start, errno, 0});
    ::_exit(0);
  }
  ChildSetup setup = start.setup;
  setup.report = exec_report[1];
  const pid_t program = plain_fork();
  if (program == 0) {
    ::close(exec_report[0]);
    become(setup);
  }
  ::close(exec_report[1]);
  if (setup.output >= 0) ::close(setup.output);
  if (program < 0) {
    write_message(start.report, {KeeperMessage::cannot_start, errno, 0});
    ::_exit(0);
  }
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(exec_report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(exec_report[0]);
  const bool started = got != static_cast<ssize_t>(sizeof error);
  write_message(start.report, started ? KeeperMessage{KeeperMessage::started, 0, 0}
                                      : KeeperMessage{KeeperMessage::cannot_start, error, 0});

  // Until the program ends, or the runner says to end it. What it leaves for others to wait for
  // comes here and is counted.
  int control = started ? start.control : -1;
  int status = 0;
  int others = 0;
  for (;;) {
    pid_t done = 0;
    int done_status = 0;
    while ((done = ::waitpid(-1, &done_status, WNOHANG)) > 0 && done != program) ++others;
    if (done == program) {
      status = done_status;
      break;
    }
    if (wait_for_change(control, -1)) {
      control = -1;
      ::kill(-program, SIGKILL);
      ::kill(program, SIGKILL);
    }
  }
  // What stayed in the program's group; its number is the program's, whose end was just waited
  // for, and is not given to another process so soon.
  ::kill(-program, SIGKILL);
  if (in_namespace) ::kill(-1, SIGKILL);
  others += end_the_rest(in_namespace);
  if (started) write_message(start.report, {KeeperMessage::ended, status, others});
  ::_exit(0);
}

// Cleared once the kernel refused a namespace, so that it is not asked for every run.
std::atomic<bool> namespaces_allowed = true;

}  // namespace

[[noreturn]] void become(const ChildSetup& s) {
  int error = 0;
  ::setpgid(0, 0);
  // SIGTTOU is ignored here, as in this program, until the terminal is the child's own.
  if (s.terminal >= 0) ::tcsetpgrp(s.terminal, ::getpid());
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (s.null_input) {
    const int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0) error = errno;
  }
  if (error == 0 && s.output >= 0 && (::dup2(s.output, 1) < 0 || ::dup2(s.output, 2) < 0)) error = errno;
  if (error == 0 && s.directory && ::chdir(s.directory) != 0) error = errno;
  // A CPU limit ends the child with SIGXCPU first and SIGKILL a second later, should it ignore that.
  if (error == 0 && (!set_limit(RLIMIT_AS, s.limits->address_space_bytes) ||
                     !set_limit(RLIMIT_FSIZE, s.limits->file_size_bytes) ||
                     !set_limit(RLIMIT_CPU, s.limits->cpu_seconds, 1)))
    error = errno;
  if (error == 0) {
    // Nothing of this program's own files reaches the program: the report goes with the exec.
    close_on_exec_above_2();
    if (s.envp)
      ::execve(s.program, s.argv, s.envp);
    else
      ::execv(s.program, s.argv);
    error = errno;
  }
  while (::write(s.report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

pid_t start_keeper(const KeeperStart& start, bool& in_namespace) {
  in_namespace = false;
  if (namespaces_allowed) {
    const pid_t keeper =
        static_cast<pid_t>(::syscall(SYS_clone, CLONE_NEWUSER | CLONE_NEWPID | SIGCHLD, 0, 0, 0, 0));
    if (keeper == 0) keep(start, true);
    if (keeper > 0) {
      in_namespace = true;
      return keeper;
    }
    namespaces_allowed = false;
  }
  const pid_t keeper = ::fork();
  if (keeper == 0) keep(start, false);
  return keeper;
}

}  // namespace tk
