/*
 * Runs a program's body inside a terminal session and turns the way it ended into an exit code: 0
 * when the body returns, the code a ProgramExit carries, or 1 for another std::exception, whether
 * from the body or from setting up the terminal.
 */
#include "toolkit/program_main.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "toolkit/crt.h"
#include "toolkit/platform/ncurses_display.h"
#include "toolkit/platform/ncurses_input.h"
#include "toolkit/platform/ncurses_session.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/program_exit.h"

namespace tk {

int run_program(std::string_view program, const std::function<void()>& body) {
  std::optional<ProgramExit> ending;
  try {
    NcursesSession session;
    NcursesDisplay display(session);
    NcursesInput input(session);
    Crt crt(display, input, kSmallestScreen, kDosScreen);
    try {
      body();
    } catch (const ProgramExit& e) {
      // Copied out, because the line is printed only after the outer block has destroyed crt,
      // input, display and session, in that order.
      ending = e;
    }
  } catch (const std::exception& e) {
    show_on_standard_error(program, e.what());
    return 1;
  }
  if (!ending) return 0;
  if (!ending->line().empty()) {
    // Ended from the background, the line still reaches the terminal, whatever stty tostop says.
    std::signal(SIGTTOU, SIG_IGN);
    if (ending->stream() == ProgramExit::Stream::out)
      std::printf("%s\n", ending->line().c_str());
    else
      show_on_standard_error(program, ending->line());
  }
  return ending->code();
}

}  // namespace tk
