#pragma once
// The curses screen on a real terminal, which the ncurses display and input share: opened in raw
// mode on a terminal that can place its cursor, handed to the shell and taken back, and restored
// on every way out: normal return, exceptions, exit() and the fatal signals. One is open at a time.

#include <cstdio>
#include <memory>

namespace tk {

// The terminal a back end works on: the program's own unless another is given, as a pseudo
// terminal is in measurements of what goes to the screen.
struct Terminal {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  // The terminal's type as TERM names it; TERM itself when null.
  const char* type = nullptr;
};

class NcursesSession {
 public:
  // Throws std::runtime_error when the terminal's input and output are not a usable terminal.
  explicit NcursesSession(const Terminal& terminal = {});
  ~NcursesSession();
  NcursesSession(const NcursesSession&) = delete;
  NcursesSession& operator=(const NcursesSession&) = delete;

  const Terminal& terminal() const { return terminal_; }
  // A mode of the terminal beyond what curses sets, such as its reports of mouse motion, for as
  // long as the screen is the program's: `on` is sent now and whenever the screen is taken back,
  // `off` whenever it is handed over or restored. The modes go on in the order they were added.
  void add_mode(const char* on, const char* off);
  // Hands the terminal to the shell as it had it, with the program's modes kept for take_back.
  void hand_over();
  void take_back();

 private:
  struct Curses;
  Terminal terminal_;
  std::unique_ptr<Curses> curses_;
};

}  // namespace tk
