#pragma once
// Running another program directly (no command processor, so nothing in its arguments is read
// as shell syntax) with its output going to a file and a limit on how long it may take.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tk {

struct ChildResult {
  // The system's error number when the program could not be started, 0 otherwise.
  int start_error = 0;
  bool timed_out = false;
  // The program's exit status; none when it was ended by a signal (or not started).
  std::optional<int> exit_status;
  int signal = 0;
  // The signal that asked this program to end while the child ran (see DeferredInterrupts);
  // the child was killed, or not started.
  int interrupted = 0;

  bool succeeded() const { return start_error == 0 && !timed_out && interrupted == 0 && exit_status == 0; }
};

// While it lives, SIGINT, SIGTERM and SIGHUP do not end the program at once: they are noted,
// run_child kills the child it runs (or starts none) and returns, and the caller, its temporary
// files removed, ends the program itself. One lives at a time.
class DeferredInterrupts {
 public:
  DeferredInterrupts();
  ~DeferredInterrupts();
  DeferredInterrupts(const DeferredInterrupts&) = delete;
  DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;
  // The signal noted, 0 for none.
  int signal() const;
};

// Runs `program` (a path) with `arguments` in `directory`, standard input from /dev/null and
// standard output and error into the file `output`, and waits for it. A program that runs past
// `limit` is killed.
ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::string& output,
                       std::chrono::milliseconds limit);

// The executable file `name` in one of the absolute directories of PATH; none when it is in none
// of them. The current directory is never searched, not even through an empty or relative entry.
std::optional<std::string> find_on_path(const std::string& name);

}  // namespace tk
