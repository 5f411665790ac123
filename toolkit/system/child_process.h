#pragma once
// The one way the programs run another program: directly (no command processor, so nothing in
// its arguments is read as shell syntax) and waited for here. Either it runs contained (what the
// check and the export run): its output kept here, up to a bound, standard input from /dev/null,
// in a session of its own without a controlling terminal, no descriptor of this program's above
// 2 and an environment of its own (PATH, HOME, TMPDIR, LANG and LC_*), under a keeper that ends
// every process it started, in whatever group or session, before the run returns (see
// child_start.h). Or it is a job, the way a shell runs one (make), in a process group of its own:
// its group is the terminal's foreground while it runs, Ctrl-C, Ctrl-\ and Ctrl-Z reach it and
// everything it started, and the ending signals are passed on to it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tk {

// Limits set on the child before it runs; none where not given.
struct ChildLimits {
  std::optional<std::uint64_t> address_space_bytes;
  std::optional<std::uint64_t> file_size_bytes;
  std::optional<std::uint64_t> cpu_seconds;
};

// What this program does on an ending signal (tk::ending_signals) while the child runs.
enum class OnEndingSignal {
  // The child runs contained; it is ended with everything it started and run_child returns at
  // once, the signal noted, so that the caller can remove what it made before the program ends.
  end_child,
  // The child is a job: the signal is passed on to its group, which is waited for, so that a job
  // ends the way its commands end. With the terminal handed over, Ctrl-C and Ctrl-\ come to the
  // job from the terminal and this program ignores them.
  pass_on,
};

struct ChildOptions {
  // Where the child runs; empty: this program's current directory.
  std::string directory;
  // Standard output and error kept in the result (up to `output_limit` bytes, the rest read and
  // dropped, so the child never waits on a full pipe) with standard input from /dev/null; or
  // this program's own three, which the child shares.
  bool capture_output = true;
  std::size_t output_limit = 64 * 1024;
  // Standard input from /dev/null also when the output is not kept.
  bool null_input = true;
  // A child that runs longer is ended.
  std::optional<std::chrono::milliseconds> time_limit;
  ChildLimits limits;
  // The terminal to hand over (-1: none): the child's group becomes its foreground, as a shell's
  // job; when Ctrl-Z stops the job this program stops with it, and both go on with fg. Counts
  // only when this program is the terminal's foreground.
  int terminal = -1;
  OnEndingSignal on_ending_signal = OnEndingSignal::end_child;
  // Asked every `poll_every` while the child runs; true ends the child.
  std::function<bool()> should_stop;
  std::chrono::milliseconds poll_every{50};
};

struct ChildResult {
  // Why the program could not be started.
  std::error_code start_error;
  // Its exit status; none when it was ended by a signal (or not started).
  std::optional<int> exit_status;
  // The signal that ended it.
  int signal = 0;
  bool timed_out = false;
  // should_stop said so.
  bool stopped = false;
  // The ending signal that came while it ran (or before, under DeferredInterrupts, in which case
  // it was not started).
  int interrupted = 0;
  // Standard output and error, as far as kept; `output_cut` when there was more.
  std::string output;
  bool output_cut = false;
  // A contained child left processes behind: still running when it ended, or ended without its
  // parent waiting for them. They were ended before run_child returned.
  bool left_processes = false;

  bool succeeded() const {
    return !start_error && !timed_out && !stopped && interrupted == 0 && exit_status == 0;
  }
  // As a shell gives a command's status: its exit code, or 128 + the signal that ended it.
  int shell_status() const;
};

// Runs `program` (a path) with `arguments` and waits for it. Runs may go on at once in threads of
// their own; a job (passing the ending signals on, or with the terminal) runs alone, after the
// others.
ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments,
                      const ChildOptions& options = {});

// What users read about a child `name` that did not succeed: "cannot start NAME: reason",
// "NAME was interrupted by signal N", "NAME did not finish in time", "NAME was stopped" or
// "NAME failed, exit status N" (N as shell_status gives it).
std::string failure_message(const ChildResult& result, std::string_view name);

// While it lives, the ending signals (tk::ending_signals) do not end the program at once, also
// between children: they are noted, a child that runs is ended, none is started any more, and the
// caller, its temporary files removed, ends the program itself. With `ignore_interrupts`, SIGINT
// and SIGQUIT are ignored instead (a job's pause, where Ctrl-C is no answer). One lives at a time.
class DeferredInterrupts {
 public:
  explicit DeferredInterrupts(bool ignore_interrupts = false);
  ~DeferredInterrupts();
  DeferredInterrupts(const DeferredInterrupts&) = delete;
  DeferredInterrupts& operator=(const DeferredInterrupts&) = delete;
  // The signal noted, 0 for none.
  int signal() const;
};

// The executable file `name` in one of the absolute directories of PATH; none when it is in none
// of them. The current directory is never searched, not even through an empty or relative entry.
std::optional<std::string> find_on_path(const std::string& name);

}  // namespace tk
