#include "toolkit/platform/ncurses_session.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tk {
namespace {

volatile std::sig_atomic_t curses_on = 0;

// Where the terminal modes of the session are switched on and off.
std::FILE* terminal_out = stdout;

// The modes beyond curses' own, kept where the handler of a fatal signal can reach them.
struct Mode {
  const char* on = nullptr;
  const char* off = nullptr;
};
constexpr std::size_t kMostModes = 4;
std::array<Mode, kMostModes> modes;
volatile std::sig_atomic_t mode_count = 0;

void send_modes(bool on) {
  for (std::sig_atomic_t i = 0; i < mode_count; ++i) {
    const Mode& mode = modes[static_cast<std::size_t>(i)];
    std::fputs(on ? mode.on : mode.off, terminal_out);
  }
  std::fflush(terminal_out);
}

// At the end of the program the screen is cleared, in the terminal's own colours, and curses
// leaves with the cursor at the top: where the terminal has no alternate screen, or does not use
// it (tmux with alternate-screen off), no frame stays and the shell's prompt comes at the top;
// where it has one, the shell's own screen comes back as it was.
void end_screen_mode() {
  assume_default_colors(-1, -1);
  wattrset(stdscr, A_NORMAL);
  wbkgdset(stdscr, ' ');
  wclear(stdscr);
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
  // Curses leaves with the cursor on the last row: of one row, the top.
  resizeterm(1, COLS);
  endwin();
}

// Gives the terminal back as the shell had it: for a while, or at the end of the program.
void leave_curses(bool at_end) {
  if (!curses_on) return;
  curses_on = 0;
  send_modes(false);
  if (at_end)
    end_screen_mode();
  else
    endwin();
}

void restore_terminal() { leave_curses(true); }

void on_fatal_signal(int sig) {
  // After a crash, no more than it takes to give the terminal back.
  leave_curses(false);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_restorers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore_terminal);
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) std::signal(sig, on_fatal_signal);
}

enum class TerminalType { unknown, cannot_place_cursor, usable };

// What the terminal's description says, read before curses is given the terminal: a full screen
// needs cursor addressing, which TERM=dumb and the like lack. The description is read without a
// curses screen: newterm keeps memory it never gives back when it fails.
TerminalType examine_terminal_type(const char* type, int fd) {
  int status = 0;
  if (setupterm(type, fd, &status) != OK) return TerminalType::unknown;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return addressable ? TerminalType::usable : TerminalType::cannot_place_cursor;
}

}  // namespace

struct NcursesSession::Curses {
  SCREEN* screen = nullptr;
};

NcursesSession::NcursesSession(const Terminal& terminal) : terminal_(terminal), curses_(std::make_unique<Curses>()) {
  // Keys from a file would end in an endless wait on its end.
  if (!::isatty(::fileno(terminal.in)) || !::isatty(::fileno(terminal.out)))
    throw std::runtime_error("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");
  const char* type = terminal.type != nullptr ? terminal.type : std::getenv("TERM");
  if (type == nullptr || *type == '\0')
    throw std::runtime_error("TERM is not set; set it to this terminal's type, such as xterm-256color");
  terminal_out = terminal.out;
  mode_count = 0;
  switch (examine_terminal_type(type, ::fileno(terminal.out))) {
    case TerminalType::unknown:
      throw std::runtime_error("the terminal type \"" + std::string(type) +
                               "\" (TERM) is unknown; set TERM to this terminal's type, such as xterm-256color");
    case TerminalType::cannot_place_cursor:
      throw std::runtime_error("the terminal type \"" + std::string(type) +
                               "\" (TERM) cannot place the cursor; run this in one that can, such as xterm-256color");
    case TerminalType::usable: break;
  }
  curses_->screen = newterm(type, terminal.out, terminal.in);
  if (curses_->screen == nullptr) throw std::runtime_error("cannot open the terminal \"" + std::string(type) + "\"");
  set_term(curses_->screen);
  install_restorers();
  curses_on = 1;
  raw();
  noecho();
  nonl();
}

NcursesSession::~NcursesSession() {
  restore_terminal();
  if (curses_->screen) delscreen(curses_->screen);
}

void NcursesSession::add_mode(const char* on, const char* off) {
  if (mode_count == static_cast<std::sig_atomic_t>(kMostModes)) throw std::logic_error("too many terminal modes");
  modes[static_cast<std::size_t>(mode_count)] = Mode{on, off};
  mode_count = mode_count + 1;
  if (!curses_on) return;
  std::fputs(on, terminal_out);
  std::fflush(terminal_out);
}

void NcursesSession::hand_over() {
  def_prog_mode();
  leave_curses(false);
}

void NcursesSession::take_back() {
  reset_prog_mode();
  curses_on = 1;
  send_modes(true);
}

}  // namespace tk
