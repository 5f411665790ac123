#pragma once
// Running a command line through the command processor without the screen: for the modes that
// need no terminal, the child's output goes where this program's goes.

#include <string>

namespace tk {

// $COMSPEC when set, else /bin/sh; it is given -c and the command line.
std::string command_processor();

struct COMMAND_RUN {
  int start_error = 0;  // the system's error number when the processor could not be started
  int exit_status = 0;  // its exit status when it ended normally
  int signal = 0;       // the signal that ended it, 0 when none did
};

// Runs `command_line` in the current directory and waits for it to end.
COMMAND_RUN run_command_line(const std::string& command_line);

}  // namespace tk
