#pragma once
// Running a command line through the command processor, the one place that names it.

#include <string>

#include "toolkit/system/child_process.h"

namespace tk {

// $COMSPEC when set, else /bin/sh; it is given -c and the command line.
std::string command_processor();

// Runs `command_line` with the command processor and waits for it (child_process.h).
ChildResult run_command_line(const std::string& command_line, const ChildOptions& options);

}  // namespace tk
