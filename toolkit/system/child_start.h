#pragma once
// What a child of the runner does between fork and exec, and the keeper that stands between the
// runner and a program it contains. Both run in a copy of a program that may have other threads,
// so they call only what is safe there: system calls, nothing that allocates or locks.
//
// A contained program runs under a keeper, a process of this program's own that gives it a
// session of its own without a controlling terminal, waits for it and, once it has ended, ends
// every process it started, whatever group or session they went to. Where the kernel lets the
// user make them, the keeper is the first process of a user and PID namespace of its own: when
// it ends, the kernel ends everything in the namespace, and nothing in there sees or signals a
// process outside. Elsewhere the keeper is a child subreaper, to which every process whose parent
// ends comes, and it ends them one by one. The runner holds the only write end of the keeper's
// control pipe: when it closes it, or ends however it ends, the keeper ends the run at once.

#include <sys/types.h>

#include <optional>

#include "toolkit/system/child_process.h"

namespace tk {

struct ChildSetup {
  const char* program;
  char* const* argv;
  // nullptr: this program's environment.
  char* const* envp;
  const char* directory;  // nullptr: stay
  bool null_input;
  int output;    // the pipe's end to write to, -1: keep this program's
  int terminal;  // -1: none
  const ChildLimits* limits;
  int report;    // the pipe that takes errno when the program cannot be started
};

// Sets the child up (its own process group, the terminal handed over, signals at their defaults
// and none blocked, standard input from /dev/null, output to the pipe, the directory, the limits,
// no descriptor above 2 left open) and runs the program; errno to `report` when it cannot.
[[noreturn]] void become(const ChildSetup& setup);

// What a keeper tells the runner through its report pipe, in this order: that the program runs or
// why it could not start, then how it ended.
struct KeeperMessage {
  enum Kind : int { started = 1, cannot_start, ended };
  int kind = 0;
  // cannot_start: errno; ended: the program's wait status.
  int value = 0;
  // ended: how many processes other than the program the keeper ended or waited for.
  int others = 0;
};

struct KeeperStart {
  // The program, its report end left to the keeper.
  ChildSetup setup;
  // The control pipe's read end and the report pipe's write end.
  int control;
  int report;
};

// Starts a keeper of `start`: in a namespace of its own where the kernel allows it (once it has
// refused, no more is asked of it), else as a subreaper. The keeper's process number (-1 and
// errno when none could be made) and whether it is in a namespace.
pid_t start_keeper(const KeeperStart& start, bool& in_namespace);

}  // namespace tk
