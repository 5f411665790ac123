#pragma once
// The frame of each program's main: a real terminal for the run, and the closing line and exit
// code of ProgramExit once the terminal is restored.

#include <functional>

namespace tk {

int run_program(const std::function<void()>& body);

}  // namespace tk
