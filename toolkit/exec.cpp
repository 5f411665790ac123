#include "toolkit/exec.h"

#include <vector>

#include "toolkit/crt.h"
#include "toolkit/system/command_processor.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/foreground_job.h"

namespace tk {

namespace {

int last_exit_code = 0;

}  // namespace

int EXECDOS(const std::string& command_line, const ExecProc& proc) {
  proc(EXECSAVESCREEN, 0);
  backend().suspend();
  std::string processor = command_processor(), dash_c = "-c", line = command_line;
  std::vector<char*> argv = {processor.data(), dash_c.data(), line.data(), nullptr};
  int rc = 0, ending = 0;
  {
    ForegroundJob job(backend().terminal_descriptor());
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

std::string console_read_line() { return backend().console_read_line(); }

}  // namespace tk
