#include "toolkit/system/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <thread>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/string_helpers.h"

namespace tk {
namespace {

volatile sig_atomic_t interrupt_signal = 0;

void note_interrupt(int signal) { interrupt_signal = signal; }

constexpr int kDeferred[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous_actions[std::size(kDeferred)];

// What the child does between fork and exec: only calls that are safe there. A failure is
// reported through the pipe as the errno of the call that failed.
[[noreturn]] void become(const char* program, char* const* argv, const char* directory, const char* output,
                         int report) {
  int error = 0;
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(directory) != 0)
    error = errno;
  else {
    ::execv(program, argv);
    error = errno;
  }
  while (::write(report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

bool executable(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::string& output, std::chrono::milliseconds limit) {
  ChildResult result;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  if (interrupt_signal != 0) {
    result.interrupted = interrupt_signal;
    return result;
  }
  // Closed on exec, so a read of zero bytes says the program is running.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.start_error = errno;
    return result;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    result.start_error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return result;
  }
  if (child == 0) become(program.c_str(), argv.data(), directory.c_str(), output.c_str(), report[1]);
  ::close(report[1]);
  int error = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) result.start_error = error;

  // Polled rather than waited for without end, so a program that hangs cannot hang this one.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return result;
    const bool late = std::chrono::steady_clock::now() >= deadline;
    if (late || interrupt_signal != 0) {
      ::kill(child, SIGKILL);
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      result.timed_out = late;
      result.interrupted = interrupt_signal;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.interrupted = interrupt_signal;
  if (result.start_error != 0) return result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

DeferredInterrupts::DeferredInterrupts() {
  interrupt_signal = 0;
  struct sigaction note {};
  note.sa_handler = note_interrupt;
  sigemptyset(&note.sa_mask);
  for (std::size_t i = 0; i < std::size(kDeferred); ++i) ::sigaction(kDeferred[i], &note, &previous_actions[i]);
}

DeferredInterrupts::~DeferredInterrupts() {
  for (std::size_t i = 0; i < std::size(kDeferred); ++i) ::sigaction(kDeferred[i], &previous_actions[i], nullptr);
}

int DeferredInterrupts::signal() const { return interrupt_signal; }

std::optional<std::string> find_on_path(const std::string& name) {
  for (const std::string& dir : path_directories()) {
    if (dir.empty() || dir.front() != '/') continue;
    const std::string candidate = ADDBACKSLASH(dir) + name;
    if (executable(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace tk
