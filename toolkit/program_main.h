#pragma once
// The frame of each program's main: a real terminal for the run, and the closing line and exit
// code of ProgramExit once the terminal is restored. What goes to standard error begins with the
// program's name, as every message of a command-line program does.

#include <functional>
#include <string_view>

namespace tk {

int run_program(std::string_view program, const std::function<void()>& body);

}  // namespace tk
