#pragma once
// Running another program through the command processor while this one waits, with the screen
// handed over for the run and given back afterwards.

#include <cstdint>
#include <functional>
#include <string>

namespace tk {

// EXECBEFORERUN: the terminal is handed over and the processor is about to start in its
// foreground; a word to the user about the keys goes here.
enum class ACTIONCODETYPE : std::uint8_t {
  EXECSAVESCREEN = 0,
  EXECSHOWMEMORY = 1,
  EXECPAUSEAFTERRUN = 2,
  EXECRESTORESCREEN = 3,
  EXECBEFORERUN = 4
};
using enum ACTIONCODETYPE;

using ExecProc = std::function<void(ACTIONCODETYPE action, std::uint16_t param)>;

// Runs `command_line` with the command processor ($COMSPEC when set, else /bin/sh, given -c and
// the line) in the current directory and waits for it; with a terminal the processor runs as its
// foreground job (child_process.h). The callback hears EXECSAVESCREEN before the run, with a
// terminal EXECBEFORERUN once it is handed over, then EXECPAUSEAFTERRUN while the terminal is
// still out of screen mode, then EXECRESTORESCREEN, after which the screen is shown again.
// A signal that ends the program (tk::ending_signals) during the run or the pause ends it
// (end_by_signal) with the terminal as the run left it, but an interrupt (Ctrl-C, Ctrl-\), which
// was the job's. The result is 0 when the processor was started, otherwise the DOS
// number of the system's error (2 for a missing program, 5 for one that may not be run); the
// processor's own exit status is DOSEXITCODE's.
int EXECDOS(const std::string& command_line, const ExecProc& proc);

// The status the processor of the last EXECDOS that started one ended with, as a shell reports a
// command's: its exit code, or 128 + the number of the signal that ended it.
int DOSEXITCODE();

// Console input and output for a callback while the terminal is out of screen mode. A line is
// read up to Enter; a resize meanwhile does not end it, a request to end the program does.
void console_write(const std::string& text);
std::string console_read_line();

}  // namespace tk
