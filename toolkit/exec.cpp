#include "exec.h"

#include <vector>

#include "command_processor.h"
#include "crt.h"
#include "dos_services.h"
#include "foreground_job.h"

namespace tk {

namespace {

int last_exit_code = 0;

// The job of the run in progress, whose requests to end also end a wait for a line.
const ForegroundJob* running_job = nullptr;

class RunningJob {
 public:
  explicit RunningJob(const ForegroundJob& job) { running_job = &job; }
  ~RunningJob() { running_job = nullptr; }
  RunningJob(const RunningJob&) = delete;
  RunningJob& operator=(const RunningJob&) = delete;
};

}  // namespace

int EXECDOS(const std::string& command_line, const ExecProc& proc) {
  proc(EXECSAVESCREEN, 0);
  backend().suspend();
  std::string processor = command_processor(), dash_c = "-c", line = command_line;
  std::vector<char*> argv = {processor.data(), dash_c.data(), line.data(), nullptr};
  int rc = 0, ending = 0;
  {
    ForegroundJob job(backend().terminal_descriptor());
    const RunningJob running(job);
    if (job.has_terminal()) proc(EXECBEFORERUN, 0);
    rc = job.start(processor, argv);
    if (rc == 0) last_exit_code = job.wait();
    if (job.ending_signal() == 0) proc(EXECPAUSEAFTERRUN, 0);
    ending = job.ending_signal();
  }
  // A request to end leaves the terminal as the run left it, for the shell.
  if (ending != 0) end_by_signal(ending);
  backend().resume();
  proc(EXECRESTORESCREEN, 0);
  // The screen is back on the terminal now, so that the terminal's own screen, with the run's
  // output, comes back whole when the program ends.
  present();
  return rc == 0 ? 0 : dos_error_number(rc);
}

int DOSEXITCODE() { return last_exit_code; }

void console_write(const std::string& text) { backend().console_write(text); }

std::string console_read_line() {
  return backend().console_read_line([] { return running_job != nullptr && running_job->ending_signal() != 0; });
}

}  // namespace tk
