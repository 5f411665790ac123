#pragma once
// A child program run the way a shell runs a job: in a process group of its own that has the
// terminal, so that Ctrl-C, Ctrl-\ and Ctrl-Z reach it and every process it starts, while this
// program waits in the background. Without a terminal the child runs in this program's group.

#include <string>
#include <vector>

namespace tk {

class ForegroundJob {
 public:
  // From here until the job is destroyed: interrupts from outside are the child's business, and
  // with a terminal SIGTERM and SIGHUP are passed on to the child's group and noted. `terminal`
  // is the terminal's descriptor (-1 for none); it counts when this program is its foreground.
  explicit ForegroundJob(int terminal);
  // Takes the terminal back and puts the signal dispositions back as they were.
  ~ForegroundJob();
  ForegroundJob(const ForegroundJob&) = delete;
  ForegroundJob& operator=(const ForegroundJob&) = delete;

  // Whether this program has the terminal to hand over.
  bool has_terminal() const { return terminal_ >= 0; }
  // Starts `program` with `argv`; 0, or the system's error number when it cannot be started.
  int start(const std::string& program, const std::vector<char*>& argv);
  // Waits until the child has ended, ends what is left of its group and takes the terminal back.
  // When Ctrl-Z stops the child, this program stops with it, and the child goes on when this
  // program is brought back to the foreground. The status a shell gives a command: its exit
  // code, or 128 + the signal that ended it.
  int wait();
  // SIGTERM or SIGHUP that came while the job was in force; 0 when none came.
  int ending_signal() const;

 private:
  // Takes the terminal back from the job, unless the shell has it.
  void take_terminal() const;

  int terminal_ = -1;
  int child_ = 0;
  bool lost_terminal_ = false;
};

}  // namespace tk
