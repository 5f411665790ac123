#define NCURSES_WIDECHAR 1
#include "ncurses_backend.h"

#include "terminal_input.h"

#include <curses.h>

// curses names its key codes like the toolkit does; the decoder of the terminal's input uses
// curses' numbers under other names, which must be these, and the macros are dropped so that the
// toolkit's constants can be used below.
static_assert(tk::curses_input::UP == KEY_UP && tk::curses_input::DOWN == KEY_DOWN &&
              tk::curses_input::LEFT == KEY_LEFT && tk::curses_input::RIGHT == KEY_RIGHT &&
              tk::curses_input::HOME == KEY_HOME && tk::curses_input::END == KEY_END &&
              tk::curses_input::PGUP == KEY_PPAGE && tk::curses_input::PGDN == KEY_NPAGE &&
              tk::curses_input::INS == KEY_IC && tk::curses_input::DEL == KEY_DC &&
              tk::curses_input::BACKSPACE == KEY_BACKSPACE && tk::curses_input::ENTER == KEY_ENTER &&
              tk::curses_input::BTAB == KEY_BTAB && tk::curses_input::F1 == KEY_F(1) &&
              tk::curses_input::F10 == KEY_F(10) && tk::curses_input::MOUSE == KEY_MOUSE &&
              tk::curses_input::RESIZE == KEY_RESIZE && tk::curses_input::PASTE_BEGIN > KEY_MAX &&
              tk::curses_input::PASTE_END > KEY_MAX);
#undef KEY_UP
#undef KEY_DOWN
#undef KEY_LEFT
#undef KEY_RIGHT
#undef KEY_HOME
#undef KEY_END
#undef KEY_ENTER
#undef KEY_BACKSPACE

#include <array>
#include <bitset>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <vector>

#include "cp437.h"

namespace tk {
namespace {

// DOS colour numbers to the terminal's: DOS counts blue, green, cyan, red; curses red, green, yellow, blue.
constexpr std::array<short, 8> kDosToCurses = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr const char* kMotionOn = "\033[?1003h";
constexpr const char* kMotionOff = "\033[?1003l";
// Bracketed paste: the terminal marks pasted text, so that a line end in it is not taken for Enter.
constexpr const char* kPasteMarksOn = "\033[?2004h";
constexpr const char* kPasteMarksOff = "\033[?2004l";
constexpr const char* kPasteBegins = "\033[200~";
constexpr const char* kPasteEnds = "\033[201~";

volatile std::sig_atomic_t curses_on = 0;
volatile std::sig_atomic_t end_requested = 0;
volatile std::sig_atomic_t motion_on = 0;

// The terminal modes this back end turns on beyond what curses does.
// Where the terminal modes of the back end are switched on and off.
std::FILE* terminal_out = stdout;

void extra_modes(bool on) {
  if (motion_on) std::fputs(on ? kMotionOn : kMotionOff, terminal_out);
  std::fputs(on ? kPasteMarksOn : kPasteMarksOff, terminal_out);
  std::fflush(terminal_out);
}

void restore_terminal() {
  if (!curses_on) return;
  curses_on = 0;
  extra_modes(false);
  endwin();
}

void on_fatal_signal(int sig) {
  restore_terminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// A request to end is taken up by the key loop, which lets the program save what it must; the
// handler only notes it.
void on_end_request(int sig) { end_requested = sig; }

void install_restorers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore_terminal);
  for (int sig : {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) std::signal(sig, on_fatal_signal);
  struct sigaction sa {};
  sa.sa_handler = on_end_request;
  sigemptyset(&sa.sa_mask);
  // Ctrl-C in the terminal is a key (raw mode); an interrupt sent from outside is a request to end.
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
}

// Ctrl-Z in raw mode arrives as a key: stop the way the shell expects, with the terminal restored,
// and take the screen back when continued.
void stop_for_shell() {
  def_prog_mode();
  restore_terminal();
  struct sigaction dfl {}, previous {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &previous);
  kill(getpid(), SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  reset_prog_mode();
  curses_on = 1;
  extra_modes(true);
}

}  // namespace

struct NcursesBackend::Impl {
  Terminal terminal;
  SCREEN* term = nullptr;
  bool colors = false;
  bool sixteen = false;
  bool wide_pairs = false;
  bool mouse = false;
  std::bitset<129> pair_ready;
  std::vector<Cell> last;
  int last_w = 0, last_h = 0;
  MouseCursor last_mouse;
  bool force = true;
  InputDecoder decoder;
  std::deque<TerminalInput> pending;

  attr_t attributes(std::uint8_t attr, short& pair) {
    pair = 0;
    if (!colors) {
      attr_t a = A_NORMAL;
      if ((attr & 0x70) == 0x70) a |= A_REVERSE;
      if (attr & 0x08) a |= A_BOLD;
      if ((attr & 0x77) == 0x01) a |= A_UNDERLINE;
      return a;
    }
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    attr_t a = A_NORMAL;
    short cfg = kDosToCurses[static_cast<std::size_t>(fg & 7)];
    if (fg & 8) {
      if (sixteen)
        cfg = static_cast<short>(cfg + 8);
      else
        a |= A_BOLD;
    }
    pair = static_cast<short>(wide_pairs ? 1 + bg * 16 + (sixteen ? fg : (fg & 7)) : 1 + bg * 8 + (fg & 7));
    if (!pair_ready[static_cast<std::size_t>(pair)]) {
      init_pair(pair, cfg, kDosToCurses[static_cast<std::size_t>(bg)]);
      pair_ready.set(static_cast<std::size_t>(pair));
    }
    return a;
  }

  void draw_cell(int x, int y, Cell c) {
    short pair = 0;
    const attr_t a = attributes(c.attr, pair);
    wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(c.ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, wc, a, pair, nullptr);
    mvadd_wch(y - 1, x - 1, &cc);
  }
};

NcursesBackend::NcursesBackend(const Terminal& terminal) : impl_(std::make_unique<Impl>()) {
  // Keys from a file would end in an endless wait on its end.
  if (!::isatty(::fileno(terminal.in)) || !::isatty(::fileno(terminal.out)))
    throw std::runtime_error("standard input and output must be a terminal");
  std::setlocale(LC_ALL, "");
  impl_->terminal = terminal;
  terminal_out = terminal.out;
  impl_->term = newterm(terminal.type, terminal.out, terminal.in);
  if (impl_->term == nullptr) throw std::runtime_error("cannot open the terminal (is TERM set?)");
  set_term(impl_->term);
  install_restorers();
  curses_on = 1;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  define_key(kPasteBegins, curses_input::PASTE_BEGIN);
  define_key(kPasteEnds, curses_input::PASTE_END);
  // The wait for a key wakes now and then to see whether the program was asked to end: curses
  // itself carries on reading when a signal interrupts it.
  wtimeout(stdscr, 200);
  const char* no_color = std::getenv("NO_COLOR");
  if (::has_colors() && !(no_color && *no_color)) {
    start_color();
    impl_->sixteen = COLORS >= 16;
    impl_->wide_pairs = COLOR_PAIRS > 128;
    impl_->colors = impl_->wide_pairs || COLOR_PAIRS > 64;
  }
  mouseinterval(0);
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;
  if (mousemask(wanted, nullptr) != 0 && ::has_mouse()) {
    impl_->mouse = true;
    motion_on = 1;
  }
  extra_modes(true);
}

NcursesBackend::~NcursesBackend() {
  restore_terminal();
  if (impl_->term) delscreen(impl_->term);
}

int NcursesBackend::width() const { return COLS; }
int NcursesBackend::height() const { return LINES; }
bool NcursesBackend::has_colors() const { return impl_->colors; }
bool NcursesBackend::has_mouse() const { return impl_->mouse; }

void NcursesBackend::present(const Screen& s) {
  Impl& m = *impl_;
  const int w = std::min(s.width(), COLS), h = std::min(s.height(), LINES);
  if (m.last_w != s.width() || m.last_h != s.height() || m.last.size() != s.cells().size()) m.force = true;
  if (m.force) erase();
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      const std::size_t i = static_cast<std::size_t>((y - 1) * s.width() + (x - 1));
      if (m.force || s.cells()[i] != m.last[i]) m.draw_cell(x, y, s.cells()[i]);
    }
  MouseCursor mc = s.mouse;
  mc.shown = mc.shown && mc.placed && mc.x <= w && mc.y <= h;
  if (m.last_mouse.shown && (m.force || !mc.shown || mc.x != m.last_mouse.x || mc.y != m.last_mouse.y))
    m.draw_cell(m.last_mouse.x, m.last_mouse.y, s.at(m.last_mouse.x, m.last_mouse.y));
  if (mc.shown) m.draw_cell(mc.x, mc.y, Cell{mc.ch, mc.attr});
  m.last = s.cells();
  m.last_w = s.width();
  m.last_h = s.height();
  m.last_mouse = mc;
  m.force = false;
  if (s.cursor_visible && s.cursor_x >= 1 && s.cursor_x <= w && s.cursor_y >= 1 && s.cursor_y <= h) {
    curs_set(1);
    move(s.cursor_y - 1, s.cursor_x - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

void NcursesBackend::repaint(const Screen& s) {
  impl_->force = true;
  clearok(stdscr, TRUE);
  present(s);
}

Event NcursesBackend::read_event() {
  Impl& m = *impl_;
  for (;;) {
    if (end_requested) return Event{Event::Kind::terminate, {0, static_cast<int>(end_requested), 0}};
    if (m.pending.empty()) {
      // Bytes one at a time: the decoder, not curses, decides what a broken character becomes.
      const int value = wgetch(stdscr);
      for (const TerminalInput& in : value == ERR ? m.decoder.pause() : m.decoder.take(value)) m.pending.push_back(in);
      continue;
    }
    const TerminalInput in = m.pending.front();
    m.pending.pop_front();
    switch (in.kind) {
      case TerminalInput::Kind::key: return Event{Event::Kind::key, {in.key}};
      case TerminalInput::Kind::refused: beep(); break;
      case TerminalInput::Kind::resize: return Event{Event::Kind::resize, {}};
      case TerminalInput::Kind::stop:
        stop_for_shell();
        return Event{Event::Kind::resize, {}};
      case TerminalInput::Kind::mouse: {
        MEVENT me;
        if (getmouse(&me) != OK) break;
        const int x = me.x + 1, y = me.y + 1;
        if (me.bstate & BUTTON1_PRESSED) return Event{Event::Kind::key, {MOUSELFT, x, y}};
        if (me.bstate & BUTTON3_PRESSED) return Event{Event::Kind::key, {MOUSERT, x, y}};
        // The wheel scrolls like the arrow keys.
        if (me.bstate & BUTTON4_PRESSED) return Event{Event::Kind::key, {KEY_UP}};
        if (me.bstate & BUTTON5_PRESSED) return Event{Event::Kind::key, {KEY_DOWN}};
        if (me.bstate & REPORT_MOUSE_POSITION) return Event{Event::Kind::mouse_move, {0, x, y}};
        break;
      }
    }
  }
}

void NcursesBackend::bell() { beep(); }

void NcursesBackend::delay(int milliseconds) { napms(milliseconds); }

void NcursesBackend::suspend() {
  def_prog_mode();
  extra_modes(false);
  endwin();
  curses_on = 0;
}

void NcursesBackend::resume() {
  reset_prog_mode();
  curses_on = 1;
  extra_modes(true);
  impl_->force = true;
  clearok(stdscr, TRUE);
}

int NcursesBackend::terminal_descriptor() const { return ::fileno(impl_->terminal.in); }

void NcursesBackend::console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), impl_->terminal.out);
  std::fflush(impl_->terminal.out);
}

std::string NcursesBackend::console_read_line() {
  std::string line;
  for (int c; (c = std::fgetc(impl_->terminal.in)) != EOF && c != '\n';) line += static_cast<char>(c);
  return line;
}

}  // namespace tk
