#include "toolkit/exec.h"

#include <unistd.h>

#include <csignal>

#include "toolkit/crt.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/command_processor.h"
#include "toolkit/system/dos_services.h"

namespace tk {

namespace {

int last_exit_code = 0;

// Whether the job gets the terminal: this program has one and is its foreground.
bool hands_over_terminal(int terminal) {
  return terminal >= 0 && ::isatty(terminal) == 1 && ::tcgetpgrp(terminal) == ::getpgrp();
}

// The pause after a run while it lasts, whose requests to end also end a wait for a line.
const DeferredInterrupts* pausing = nullptr;

class Pausing {
 public:
  explicit Pausing(const DeferredInterrupts& pause) { pausing = &pause; }
  ~Pausing() { pausing = nullptr; }
  Pausing(const Pausing&) = delete;
  Pausing& operator=(const Pausing&) = delete;
};

}  // namespace

int EXECDOS(const std::string& command_line, const ExecProc& proc) {
  proc(EXECSAVESCREEN, 0);
  display().suspend();
  ChildOptions job;
  job.capture_output = false;
  job.null_input = false;
  job.terminal = input().terminal_descriptor();
  job.on_ending_signal = OnEndingSignal::pass_on;
  if (hands_over_terminal(job.terminal)) proc(EXECBEFORERUN, 0);
  const ChildResult run = run_command_line(command_line, job);
  if (!run.start_error) last_exit_code = run.shell_status();
  // An ending signal, during the run or the pause, ends the program once the job has ended, with
  // the terminal as the run left it, for the shell; interrupts (Ctrl-C, Ctrl-\) were the job's.
  const auto ending = [](int sig) { return sig == SIGINT || sig == SIGQUIT ? 0 : sig; };
  if (const int sig = ending(run.interrupted)) end_by_signal(sig);
  {
    const DeferredInterrupts pause(true);
    const Pausing pausing_now(pause);
    proc(EXECPAUSEAFTERRUN, 0);
    if (const int sig = ending(pause.signal())) end_by_signal(sig);
  }
  display().resume();
  proc(EXECRESTORESCREEN, 0);
  // The screen is back on the terminal now, so that the terminal's own screen, with the run's
  // output, comes back whole when the program ends.
  present();
  return dos_error_number(run.start_error);
}

int DOSEXITCODE() { return last_exit_code; }

void console_write(const std::string& text) { display().console_write(text); }

std::string console_read_line() {
  return input().console_read_line([] { return pausing != nullptr && pausing->signal() != 0; });
}

}  // namespace tk
