#include "toolkit/program_main.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/crt.h"
#include "toolkit/ncurses_backend.h"
#include "toolkit/system/program_exit.h"

namespace tk {

int run_program(std::string_view program, const std::function<void()>& body) {
  const auto complain = [&](const std::string& line) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), line.c_str());
  };
  std::optional<ProgramExit> ending;
  try {
    NcursesBackend terminal;
    Crt crt(terminal, SMALLEST_SCREEN, DOS_SCREEN);
    try {
      body();
    } catch (const ProgramExit& e) {
      ending = e;
    }
  } catch (const std::exception& e) {
    complain(e.what());
    return 1;
  }
  if (!ending) return 0;
  if (!ending->line().empty()) {
    // Ended from the background, the line still reaches the terminal, whatever stty tostop says.
    std::signal(SIGTTOU, SIG_IGN);
    if (ending->stream() == ProgramExit::Stream::out)
      std::printf("%s\n", ending->line().c_str());
    else
      complain(ending->line());
  }
  return ending->code();
}

}  // namespace tk
