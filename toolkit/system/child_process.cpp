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
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>

#include "toolkit/system/child_start.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/ending_signals.h"
#include "toolkit/system/job_stop.h"
#include "toolkit/system/string_helpers.h"

namespace tk {
namespace {

using Clock = std::chrono::steady_clock;

// How long what a child left of its group may take to end.
constexpr std::chrono::milliseconds kGroupGrace{2000};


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

// While it lives, the processes whose parents end while a run goes on become this program's
// children: those of a job's group, so that the group can be waited for to the last process, and
// those of a contained run whose keeper was ended before it could end them.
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
  explicit BlockedSignals(const std::vector<int>& signals) {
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

// The output of the child, kept up to its bound.
class OutputKeeper {
 public:
  OutputKeeper(int fd, std::size_t limit, ChildResult& result) : fd_(fd), limit_(limit), result_(result) {}
  bool open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void set_non_blocking() const {
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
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

// The environment a contained program gets: the way to programs, the user's home, the temporary
// directory (the run's own directory when it has one) and the locale, nothing else of this
// program's.
std::vector<std::string> own_environment(const std::string& directory) {
  std::vector<std::string> environment;
  for (const char* name : {"PATH", "HOME"})
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  std::error_code ec;
  if (!directory.empty())
    environment.push_back("TMPDIR=" + std::filesystem::absolute(directory, ec).lexically_normal().string());
  else if (const char* tmp = std::getenv("TMPDIR"))
    environment.push_back(std::string("TMPDIR=") + tmp);
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view e = *entry;
    if (e.starts_with("LANG=") || e.starts_with("LC_")) environment.emplace_back(e);
  }
  return environment;
}

std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The keepers of the contained runs going on, so that ending what a lost keeper left here never
// ends another run's keeper; held while one starts.
std::mutex keepers_mutex;
std::set<pid_t> keepers;

// The children of this program, from /proc: those of a run whose keeper is gone, which a
// subreaper takes in, and the keepers of the runs going on.
std::vector<pid_t> children_of_this_program() {
  std::vector<pid_t> children;
  const std::string self = std::to_string(::getpid());
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    std::getline(stat, text);
    // pid (name) state ppid ...: the name may hold anything, up to the last ')'.
    const auto close = text.rfind(')');
    if (close == std::string::npos || close + 4 > text.size()) continue;
    const std::size_t ppid = close + 4;
    if (text.compare(ppid, self.size() + 1, self + " ") == 0) children.push_back(std::stoi(name));
  }
  return children;
}

// Ends what came to this program, a subreaper, from a run whose keeper was ended before it could
// end it: every child but the keepers of the runs going on, and what those children started,
// round after round as their parents end and they come here.
void end_strays() {
  const std::lock_guard lock(keepers_mutex);
  const auto until = Clock::now() + kGroupGrace;
  for (;;) {
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    bool any = false;
    for (const pid_t child : children_of_this_program()) {
      if (keepers.contains(child)) continue;
      any = true;
      ::kill(-child, SIGKILL);
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    if (!any || Clock::now() >= until) return;
  }
}

class Runner {
 public:
  Runner(const ChildOptions& options, ChildResult& result) : options_(options), result_(result) {}

  void run(const std::string& program, const std::vector<std::string>& arguments) {
    if (deferring && noted_signal != 0) {
      result_.interrupted = noted_signal;
      return;
    }
    contained_ = options_.on_ending_signal == OnEndingSignal::end_child && options_.terminal < 0;
    terminal_ = options_.terminal >= 0 && ::isatty(options_.terminal) == 1 &&
                        ::tcgetpgrp(options_.terminal) == ::getpgrp()
                    ? options_.terminal
                    : -1;
    const RunPlace place(!contained_, [this](Dispositions& d) { set_dispositions(d); });
    if (place.error() != 0) return fail_to_start(place.error());
    wake_fd_ = place.wake_fd();

    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv = pointers_to(words);
    std::vector<std::string> environment;
    if (contained_) environment = own_environment(options_.directory);
    std::vector<char*> envp = pointers_to(environment);
    int out[2] = {-1, -1};
    if (options_.capture_output && ::pipe2(out, O_CLOEXEC) != 0) return fail_to_start(errno);
    OutputKeeper output(out[0], options_.output_limit, result_);
    output_ = &output;
    const ChildSetup setup{program.c_str(),
                           argv.data(),
                           contained_ ? envp.data() : nullptr,
                           options_.directory.empty() ? nullptr : options_.directory.c_str(),
                           options_.null_input || options_.capture_output,
                           out[1],
                           terminal_,
                           &options_.limits,
                           -1};
    if (contained_)
      run_contained(setup);
    else
      run_job(setup);
    if (child_ <= 0) return output.close();
    finish_output(output);
    result_.interrupted = noted_signal;
  }

 private:
  // Starts the keeper, the program under it, and waits.
  void run_contained(const ChildSetup& setup) {
    int control[2], report[2];
    if (::pipe2(control, O_CLOEXEC) != 0) {
      if (setup.output >= 0) ::close(setup.output);
      return fail_to_start(errno);
    }
    if (::pipe2(report, O_CLOEXEC) != 0) {
      for (const int fd : {control[0], control[1], setup.output})
        if (fd >= 0) ::close(fd);
      return fail_to_start(errno);
    }
    int error = 0;
    {
      // A signal that comes while the keeper starts is handled once it is known.
      const BlockedSignals blocked(starting_signals());
      const std::lock_guard lock(keepers_mutex);
      child_ = start_keeper({setup, control[0], report[1]}, in_namespace_);
      error = errno;
      if (child_ > 0) keepers.insert(child_);
    }
    ::close(control[0]);
    ::close(report[1]);
    control_ = control[1];
    if (setup.output >= 0) ::close(setup.output);
    if (child_ < 0) {
      ::close(report[0]);
      ::close(control_);
      return fail_to_start(error);
    }
    KeeperMessage message;
    if (!read_message(report[0], message) || message.kind != KeeperMessage::started) {
      fail_to_start(message.kind == KeeperMessage::cannot_start ? message.value : ECHILD);
      end_keeper();
    } else {
      output_->set_non_blocking();
      wait_for_child();
      const bool ended = read_message(report[0], message) && message.kind == KeeperMessage::ended;
      if (ended) {
        if (!ended_here()) record(message.value);
        result_.left_processes = message.others > 0;
      } else if (!ended_here()) {
        // The keeper was ended from elsewhere (by the program, which can signal it where it
        // shares its namespace): what the program started came here.
        result_.left_processes = true;
        record(keeper_status_);
      }
      if (!ended && !in_namespace_) end_strays();
    }
    ::close(report[0]);
    ::close(control_);
    const std::lock_guard lock(keepers_mutex);
    keepers.erase(child_);
  }

  // Runs a job, or a program whose output is this program's own, as its own process group.
  void run_job(const ChildSetup& given) {
    // Closed on exec, so a read of zero bytes says the program is running.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail_to_start(errno);
    ChildSetup setup = given;
    setup.report = report[1];
    {
      // A signal that comes while the child starts is handled once its group is known.
      const BlockedSignals blocked(starting_signals());
      child_ = ::fork();
      if (child_ == 0) become(setup);
      if (child_ > 0) {
        // Also here, so that neither side depends on the other having run first.
        ::setpgid(child_, child_);
        if (terminal_ >= 0) ::tcsetpgrp(terminal_, child_);
        if (options_.on_ending_signal == OnEndingSignal::pass_on) job_group = child_;
      }
    }
    const int fork_error = errno;
    ::close(report[1]);
    if (setup.output >= 0) ::close(setup.output);
    if (child_ < 0) {
      ::close(report[0]);
      return fail_to_start(fork_error);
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
    output_->set_non_blocking();
    wait_for_child();
    end_group();
    job_group = 0;
    take_terminal();
  }

  static std::vector<int> starting_signals() {
    std::vector<int> signals(ending_signals().begin(), ending_signals().end());
    signals.push_back(SIGCHLD);
    return signals;
  }

  // The next message of the keeper; false at the pipe's end.
  static bool read_message(int fd, KeeperMessage& message) {
    ssize_t got = 0;
    while ((got = ::read(fd, &message, sizeof message)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof message);
  }

  // Whether the run was ended here: a time limit, a stop, an ending signal.
  bool ended_here() const { return result_.timed_out || result_.stopped || noted_signal != 0; }

  void set_dispositions(Dispositions& d) const {
    d.set(SIGCHLD, child_changed);
    if (contained_) {
      for (int sig : ending_signals()) d.set(sig, note);
      return;
    }
    for (int sig : ending_signals()) d.set(sig, pass_on);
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
  void wait_for_child() {
    OutputKeeper& output = *output_;
    const auto started = Clock::now();
    auto next_poll = started + options_.poll_every;
    for (;;) {
      if (reaped_or_stopped()) return;
      if (noted_signal != 0 && contained_) return kill_child();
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

  // True once the child has ended (a keeper: its status kept, the program's comes in its message).
  // A job stopped from the terminal, as by Ctrl-Z, stops this program too: the shell gets the
  // terminal back, and the job goes on when this program does.
  bool reaped_or_stopped() {
    int status = 0;
    const pid_t done = ::waitpid(child_, &status, WNOHANG | (terminal_ >= 0 || contained_ ? WUNTRACED : 0));
    if (done < 0 && errno != EINTR) {
      keeper_reaped_ = true;
      return true;
    }
    if (done != child_) return false;
    if (contained_) {
      // Stopped by the program, which can signal it where it shares its namespace.
      if (WIFSTOPPED(status)) {
        ::kill(child_, SIGCONT);
        return false;
      }
      keeper_reaped_ = true;
      keeper_status_ = status;
      return true;
    }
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
    if (contained_) return end_keeper();
    ::kill(-child_, SIGKILL);
    ::kill(child_, SIGKILL);
    reap();
  }

  // Tells the keeper to end the run, which it does at once; a keeper in a namespace is ended with
  // everything in there. One that does not end within a while (stopped by the program, which
  // shares its namespace) is killed, and what it kept comes here.
  void end_keeper() {
    if (keeper_reaped_) return;
    ::close(control_);
    control_ = -1;
    ::kill(child_, SIGCONT);
    if (in_namespace_) ::kill(child_, SIGKILL);
    const auto until = Clock::now() + kGroupGrace;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child_, &status, WNOHANG)) == 0 && Clock::now() < until) ::poll(nullptr, 0, 2);
    if (done == 0) {
      ::kill(child_, SIGKILL);
      while ((done = ::waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
      }
    }
    keeper_reaped_ = true;
    keeper_status_ = status;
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
  OutputKeeper* output_ = nullptr;
  // Contained: run under a keeper (the child), in a namespace or not.
  bool contained_ = false;
  bool in_namespace_ = false;
  // The keeper's control pipe's write end, and how the keeper ended once it has.
  int control_ = -1;
  bool keeper_reaped_ = false;
  int keeper_status_ = 0;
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

std::vector<std::pair<int, struct sigaction>> deferred_previous;

}  // namespace

DeferredInterrupts::DeferredInterrupts(bool ignore_interrupts) {
  noted_signal = 0;
  deferring = true;
  for (const int sig : ending_signals()) {
    struct sigaction sa {};
    const bool interrupt = sig == SIGINT || sig == SIGQUIT;
    sa.sa_handler = ignore_interrupts && interrupt ? SIG_IGN : note;
    sigemptyset(&sa.sa_mask);
    struct sigaction old {};
    ::sigaction(sig, &sa, &old);
    deferred_previous.emplace_back(sig, old);
  }
}

DeferredInterrupts::~DeferredInterrupts() {
  for (const auto& [sig, previous] : deferred_previous) ::sigaction(sig, &previous, nullptr);
  deferred_previous.clear();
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
