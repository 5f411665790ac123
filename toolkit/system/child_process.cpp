#include "toolkit/system/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <iterator>
#include <mutex>
#include <optional>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/job_stop.h"
#include "toolkit/system/string_helpers.h"

namespace tk {
namespace {

using Clock = std::chrono::steady_clock;

// How long what a child left of its group may take to end.
constexpr std::chrono::milliseconds kGroupGrace{2000};

// The signals that would end this program, which a run notes or passes on.
constexpr std::array<int, 4> kEnding = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
// What the child gets back at their default actions, whatever this program does with them.
constexpr std::array<int, 14> kChildDefaults = {SIGINT,  SIGQUIT, SIGTERM, SIGHUP,  SIGTSTP, SIGTTIN, SIGTTOU,
                                                SIGPIPE, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};

volatile std::sig_atomic_t noted_signal = 0;
// The group that ending signals are passed on to; 0 when none.
volatile std::sig_atomic_t job_group = 0;
// Whether a DeferredInterrupts lives.
std::atomic<bool> deferring = false;

// How many runs may be in progress at once, in threads of their own.
constexpr std::size_t kMostRunsAtOnce = 64;

// The pipes the handlers write to, so that a run's wait wakes at once: a child that ended or
// stopped, a signal noted. One for each run in progress; a handler writes to all of them. A pipe
// is made when first needed and never closed, so that a handler cannot write to a descriptor
// that was closed meanwhile and given to another file. Both ends are non-blocking and closed on
// exec.
struct WakePipe {
  std::atomic<int> read_end{-1};
  std::atomic<int> write_end{-1};
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers read the pipes' ends");
std::array<WakePipe, kMostRunsAtOnce> wake_pipes;

void wake() {
  const int saved_errno = errno;
  for (const WakePipe& pipe : wake_pipes) {
    const int fd = pipe.write_end.load();
    if (fd < 0) continue;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

void note(int sig) {
  noted_signal = sig;
  wake();
}

void pass_on(int sig) {
  noted_signal = sig;
  if (job_group > 0) {
    // A stopped job is woken to take it.
    ::kill(-job_group, sig);
    ::kill(-job_group, SIGCONT);
  }
  wake();
}

void child_changed(int) { wake(); }

void drain(int fd) {
  char buffer[64];
  while (::read(fd, buffer, sizeof buffer) > 0) {
  }
}

// Signal dispositions set for a while and put back as they were.
class Dispositions {
 public:
  Dispositions() = default;
  Dispositions(const Dispositions&) = delete;
  Dispositions& operator=(const Dispositions&) = delete;
  ~Dispositions() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) ::sigaction(it->first, &it->second, nullptr);
  }
  void set(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a read or a wait ends when a request to end comes.
    struct sigaction old {};
    ::sigaction(sig, &sa, &old);
    saved_.emplace_back(sig, old);
  }

 private:
  std::vector<std::pair<int, struct sigaction>> saved_;
};

// While it lives, the processes whose parents end while a child's group runs become this
// program's children, so that the group can be waited for to the last process.
class Subreaper {
 public:
  Subreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
  ~Subreaper() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
  Subreaper(const Subreaper&) = delete;
  Subreaper& operator=(const Subreaper&) = delete;
};

// Blocks `signals` in this thread while it lives.
class BlockedSignals {
 public:
  explicit BlockedSignals(std::initializer_list<int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : signals) sigaddset(&set, sig);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~BlockedSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;

 private:
  sigset_t previous_;
};

// What a run sets for the whole program while it runs (the signal dispositions, the subreaper)
// and its wake pipe. Runs in threads of their own share the program's settings: the first to
// start sets them and the last to end puts them back. A job, which passes the ending signals on
// or hands the terminal over, runs alone.
class RunPlace {
 public:
  using SetDispositions = std::function<void(Dispositions&)>;
  RunPlace(bool job, const SetDispositions& set) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !job_running_ && (!job || running_ == 0) && free_pipe() != kMostRunsAtOnce; });
    pipe_ = free_pipe();
    WakePipe& pipe = wake_pipes[pipe_];
    if (pipe.read_end < 0) {
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        error_ = errno;
        return;
      }
      pipe.read_end = ends[0];
      pipe.write_end = ends[1];
    }
    drain(pipe.read_end);
    in_use_[pipe_] = true;
    if (running_++ == 0) {
      if (!deferring) noted_signal = 0;
      dispositions_.emplace();
      set(*dispositions_);
      subreaper_.emplace();
    }
    job_running_ = job;
  }
  ~RunPlace() {
    if (error_ != 0) return;
    const std::lock_guard lock(mutex_);
    in_use_[pipe_] = false;
    if (--running_ == 0) {
      subreaper_.reset();
      dispositions_.reset();
    }
    job_running_ = false;
    changed_.notify_all();
  }
  RunPlace(const RunPlace&) = delete;
  RunPlace& operator=(const RunPlace&) = delete;

  // The errno of a wake pipe that could not be made; 0 when the run may go on.
  int error() const { return error_; }
  int wake_fd() const { return wake_pipes[pipe_].read_end; }

 private:
  static std::size_t free_pipe() {
    return static_cast<std::size_t>(std::find(in_use_.begin(), in_use_.end(), false) - in_use_.begin());
  }

  static inline std::mutex mutex_;
  static inline std::condition_variable changed_;
  static inline std::size_t running_ = 0;
  static inline bool job_running_ = false;
  static inline std::array<bool, kMostRunsAtOnce> in_use_{};
  static inline std::optional<Dispositions> dispositions_;
  static inline std::optional<Subreaper> subreaper_;
  std::size_t pipe_ = 0;
  int error_ = 0;
};

struct ChildSetup {
  const char* program;
  char* const* argv;
  const char* directory;  // nullptr: stay
  bool null_input;
  int output;    // the pipe's end to write to, -1: keep this program's
  int terminal;  // -1: none
  const ChildLimits* limits;
  int report;    // the pipe that takes errno when the program cannot be started
};

// A limit is only ever lowered: one that this program has already, lower than asked (ulimit),
// stays, as a user may always lower a limit but not raise it.
bool set_limit(int resource, const std::optional<std::uint64_t>& value, rlim_t hard_extra = 0) {
  if (!value) return true;
  struct rlimit limit {};
  if (::getrlimit(resource, &limit) != 0) return false;
  const auto lower = [](rlim_t a, rlim_t b) { return a == RLIM_INFINITY ? b : b == RLIM_INFINITY ? a : std::min(a, b); };
  limit.rlim_max = lower(limit.rlim_max, static_cast<rlim_t>(*value) + hard_extra);
  limit.rlim_cur = lower(lower(limit.rlim_cur, limit.rlim_max), static_cast<rlim_t>(*value));
  return ::setrlimit(resource, &limit) == 0;
}

// What the child does between fork and exec: only calls that are safe there.
[[noreturn]] void become(const ChildSetup& s) {
  int error = 0;
  ::setpgid(0, 0);
  // SIGTTOU is ignored here, as in this program, until the terminal is the child's own.
  if (s.terminal >= 0) ::tcsetpgrp(s.terminal, ::getpid());
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : kChildDefaults) ::sigaction(sig, &dfl, nullptr);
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
    ::execv(s.program, s.argv);
    error = errno;
  }
  while (::write(s.report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

// The output of the child, kept up to its bound.
class OutputKeeper {
 public:
  OutputKeeper(int fd, std::size_t limit, ChildResult& result) : fd_(fd), limit_(limit), result_(result) {}
  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Reads what is there; closes the pipe at its end.
  void read_available() {
    char buffer[16 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        keep(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n == 0 || errno != EAGAIN) close();
      return;
    }
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  void keep(const char* bytes, std::size_t n) {
    const std::size_t room = limit_ - std::min(limit_, result_.output.size());
    result_.output.append(bytes, std::min(room, n));
    if (n > room) result_.output_cut = true;
  }
  int fd_;
  std::size_t limit_;
  ChildResult& result_;
};

class Runner {
 public:
  Runner(const ChildOptions& options, ChildResult& result) : options_(options), result_(result) {}

  void run(const std::string& program, const std::vector<std::string>& arguments) {
    if (deferring && noted_signal != 0) {
      result_.interrupted = noted_signal;
      return;
    }
    terminal_ = options_.terminal >= 0 && ::isatty(options_.terminal) == 1 &&
                        ::tcgetpgrp(options_.terminal) == ::getpgrp()
                    ? options_.terminal
                    : -1;
    const RunPlace place(options_.on_ending_signal == OnEndingSignal::pass_on || terminal_ >= 0,
                         [this](Dispositions& d) { set_dispositions(d); });
    if (place.error() != 0) return fail_to_start(place.error());
    wake_fd_ = place.wake_fd();

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2] = {-1, -1};
    if (options_.capture_output && ::pipe2(out, O_CLOEXEC) != 0) return fail_to_start(errno);
    OutputKeeper output(out[0], options_.output_limit, result_);
    // Closed on exec, so a read of zero bytes says the program is running.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
      if (out[1] >= 0) ::close(out[1]);
      return fail_to_start(errno);
    }
    const ChildSetup setup{program.c_str(),
                           argv.data(),
                           options_.directory.empty() ? nullptr : options_.directory.c_str(),
                           options_.null_input || options_.capture_output,
                           out[1],
                           terminal_,
                           &options_.limits,
                           report[1]};
    {
      // A signal that comes while the child starts is handled once its group is known.
      const BlockedSignals blocked{SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP};
      child_ = ::fork();
      if (child_ == 0) become(setup);
      if (child_ > 0) {
        // Also here, so that neither side depends on the other having run first.
        ::setpgid(child_, child_);
        if (terminal_ >= 0) ::tcsetpgrp(terminal_, child_);
        if (options_.on_ending_signal == OnEndingSignal::pass_on) job_group = child_;
      }
    }
    ::close(report[1]);
    if (out[1] >= 0) ::close(out[1]);
    if (child_ < 0) {
      ::close(report[0]);
      return fail_to_start(errno);
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
      fail_to_start(error);
      reap();
      job_group = 0;
      take_terminal();
      return;
    }
    if (output.open()) ::fcntl(output.fd(), F_SETFL, ::fcntl(output.fd(), F_GETFL) | O_NONBLOCK);
    wait(output);
    end_group();
    job_group = 0;
    take_terminal();
    finish_output(output);
    result_.interrupted = noted_signal;
  }

 private:
  void set_dispositions(Dispositions& d) const {
    d.set(SIGCHLD, child_changed);
    if (options_.on_ending_signal == OnEndingSignal::end_child) {
      for (int sig : kEnding) d.set(sig, note);
      return;
    }
    for (int sig : kEnding) d.set(sig, pass_on);
    if (terminal_ >= 0) {
      // From the terminal these reach the job directly; sent from outside, they are the job's
      // business too.
      d.set(SIGINT, SIG_IGN);
      d.set(SIGQUIT, SIG_IGN);
      // So that the terminal can be taken back from the background; Ctrl-Z and a read in the
      // background stop this program the ordinary way.
      d.set(SIGTTOU, SIG_IGN);
      d.set(SIGTSTP, SIG_DFL);
      d.set(SIGTTIN, SIG_DFL);
    }
  }

  void fail_to_start(int error) { result_.start_error = std::error_code(error, std::generic_category()); }

  // Waits until the child has ended, reading its output, or ends it when it must.
  void wait(OutputKeeper& output) {
    const auto started = Clock::now();
    auto next_poll = started + options_.poll_every;
    for (;;) {
      if (reaped_or_stopped()) return;
      if (noted_signal != 0 && options_.on_ending_signal == OnEndingSignal::end_child) return kill_child();
      const auto now = Clock::now();
      if (options_.time_limit && now - started >= *options_.time_limit) {
        result_.timed_out = true;
        return kill_child();
      }
      if (options_.should_stop && now >= next_poll) {
        next_poll = now + options_.poll_every;
        if (options_.should_stop()) {
          result_.stopped = true;
          return kill_child();
        }
      }
      auto until = Clock::time_point::max();
      if (options_.time_limit) until = started + *options_.time_limit;
      if (options_.should_stop) until = std::min(until, next_poll);
      int wait_ms = -1;
      if (until != Clock::time_point::max())
        wait_ms = static_cast<int>(
            std::clamp<long long>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count(), 0, 60'000));
      pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {output.fd(), POLLIN, 0}};
      const int n = ::poll(fds, output.open() ? 2 : 1, wait_ms);
      if (n < 0 && errno != EINTR) return kill_child();
      drain(wake_fd_);
      if (output.open() && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) output.read_available();
    }
  }

  // True once the child has ended. A job stopped from the terminal, as by Ctrl-Z, stops this
  // program too: the shell gets the terminal back, and the job goes on when this program does.
  bool reaped_or_stopped() {
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, WNOHANG | (terminal_ >= 0 ? WUNTRACED : 0));
    if (done < 0 && errno != EINTR) {
      child_ = 0;
      return true;
    }
    if (done != child_) return false;
    if (WIFSTOPPED(status)) {
      take_terminal();
      // Told to end while the shell has the terminal (kill continues the job it signals): the
      // terminal stays the shell's.
      if (noted_signal == 0 && !stop_until_foreground(terminal_, noted_signal)) terminal_lost_ = true;
      if (noted_signal == 0) ::tcsetpgrp(terminal_, child_);
      ::kill(-child_, SIGCONT);
      return false;
    }
    record(status);
    return true;
  }

  void kill_child() {
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    reap();
  }

  void reap() {
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
    }
    if (done == child_ && !result_.start_error && !result_.timed_out && !result_.stopped && noted_signal == 0)
      record(status);
  }

  void record(int status) {
    if (WIFEXITED(status)) result_.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result_.signal = WTERMSIG(status);
  }

  // What the child leaves of its group ends with it, before this program goes on: nothing runs
  // or writes behind it. The group's number cannot have been given to another process while any
  // of the group is left. A job's processes are asked to end, and killed when they do not within
  // a while; what the check runs is killed at once.
  void end_group() const {
    if (child_ <= 0) return;
    if (options_.on_ending_signal == OnEndingSignal::pass_on) {
      ::kill(-child_, SIGTERM);
      ::kill(-child_, SIGCONT);
      if (group_ends_within(kGroupGrace)) return;
    }
    ::kill(-child_, SIGKILL);
    group_ends_within(kGroupGrace);
  }

  // Whether the child's group is gone within `grace`. Its processes whose parents ended are this
  // program's children (a subreaper's) and are reaped here, so that none is left as a zombie that
  // would keep the group alive.
  bool group_ends_within(std::chrono::milliseconds grace) const {
    const auto until = Clock::now() + grace;
    for (;;) {
      int status = 0;
      while (::waitpid(-child_, &status, WNOHANG) > 0) {
      }
      if (::kill(-child_, 0) != 0) return true;
      if (Clock::now() >= until) return false;
      ::poll(nullptr, 0, 5);
    }
  }

  // The rest of the output, once the group is gone; a process that left the group and holds the
  // pipe is not waited for long.
  static void finish_output(OutputKeeper& output) {
    const auto until = Clock::now() + std::chrono::milliseconds(500);
    while (output.open()) {
      output.read_available();
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      if (!output.open() || left <= 0) break;
      pollfd fd{output.fd(), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left));
    }
    output.close();
  }

  // Takes the terminal back from the job, unless the shell has it.
  void take_terminal() const {
    if (terminal_ >= 0 && !terminal_lost_) ::tcsetpgrp(terminal_, ::getpgrp());
  }

  const ChildOptions& options_;
  ChildResult& result_;
  int terminal_ = -1;
  bool terminal_lost_ = false;
  int wake_fd_ = -1;
  pid_t child_ = 0;
};

}  // namespace

int ChildResult::shell_status() const {
  if (signal != 0) return 128 + signal;
  return exit_status.value_or(0);
}

ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments,
                      const ChildOptions& options) {
  ChildResult result;
  Runner(options, result).run(program, arguments);
  return result;
}

std::string failure_message(const ChildResult& result, std::string_view name) {
  const std::string who(name);
  if (result.start_error) return "cannot start " + who + ": " + result.start_error.message();
  if (result.interrupted != 0) return who + " was interrupted by signal " + std::to_string(result.interrupted);
  if (result.timed_out) return who + " did not finish in time";
  if (result.stopped) return who + " was stopped";
  return who + " failed, exit status " + std::to_string(result.shell_status());
}

namespace {

std::array<struct sigaction, kEnding.size()> deferred_previous;

}  // namespace

DeferredInterrupts::DeferredInterrupts(bool ignore_interrupts) {
  noted_signal = 0;
  deferring = true;
  for (std::size_t i = 0; i < kEnding.size(); ++i) {
    struct sigaction sa {};
    const bool interrupt = kEnding[i] == SIGINT || kEnding[i] == SIGQUIT;
    sa.sa_handler = ignore_interrupts && interrupt ? SIG_IGN : note;
    sigemptyset(&sa.sa_mask);
    ::sigaction(kEnding[i], &sa, &deferred_previous[i]);
  }
}

DeferredInterrupts::~DeferredInterrupts() {
  for (std::size_t i = 0; i < kEnding.size(); ++i) ::sigaction(kEnding[i], &deferred_previous[i], nullptr);
  deferring = false;
}

int DeferredInterrupts::signal() const { return noted_signal; }

std::optional<std::string> find_on_path(const std::string& name) {
  for (const std::string& dir : path_directories()) {
    if (dir.empty() || dir.front() != '/') continue;
    const std::string candidate = ADDBACKSLASH(dir) + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace tk
