#pragma once
// binder -n: the same build as on the screen, for scripts. No dialog, no confirmation, no pause
// and no terminal: progress goes to standard output, make's output after it, errors to
// standard error.

#include "builder/command_line.h"

namespace KUTEST {

// Checks the required files, writes one unit per question and runs make; the exit status.
int bind_without_dialogs(const BinderCommand& command);

}  // namespace KUTEST
