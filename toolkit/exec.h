#pragma once
// Running another program through the command processor while this one waits, with the screen
// handed over for the run and given back afterwards.

#include <cstdint>
#include <functional>
#include <string>

namespace tk {

enum class ACTIONCODETYPE : std::uint8_t { EXECSAVESCREEN = 0, EXECSHOWMEMORY = 1, EXECPAUSEAFTERRUN = 2, EXECRESTORESCREEN = 3 };
using enum ACTIONCODETYPE;

using ExecProc = std::function<void(ACTIONCODETYPE action, std::uint16_t param)>;

// Runs `command_line` with the command processor ($COMSPEC when set, else /bin/sh, given -c and
// the line) in the current directory and waits for it. The callback hears EXECSAVESCREEN before the
// run, then EXECPAUSEAFTERRUN while the terminal is still out of screen mode, then
// EXECRESTORESCREEN. The result is 0 when the processor was started, otherwise the DOS number of
// the system's error (2 for a missing program, 5 for one that may not be run); the processor's own
// exit status is DOSEXITCODE's.
int EXECDOS(const std::string& command_line, const ExecProc& proc);

// The status the processor of the last EXECDOS that started one ended with, as a shell reports a
// command's: its exit code, or 128 + the number of the signal that ended it.
int DOSEXITCODE();

// Console input and output for a callback while the terminal is out of screen mode.
void console_write(const std::string& text);
std::string console_read_line();

}  // namespace tk
