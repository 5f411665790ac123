#define NCURSES_WIDECHAR 1
#include "toolkit/platform/ncurses_backend.h"

#include "toolkit/platform/terminal_input.h"

#include <curses.h>

// The decoder of the terminal's input uses curses' numbers for what curses itself reports, under
// other names, which must be these.
static_assert(tk::curses_input::kMouse == KEY_MOUSE && tk::curses_input::kResize == KEY_RESIZE);

#include <array>
#include <bitset>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/platform/screen_glyphs.h"
#include "toolkit/system/job_stop.h"

namespace tk {
namespace {

// DOS colour numbers to the terminal's: DOS counts blue, green, cyan, red; curses red, green, yellow, blue.
constexpr std::array<short, 8> kDosToCurses = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Light grey on black, the colours of a cleared DOS screen, as background * 8 + foreground.
constexpr int kLightGreyOnBlack = 0 * 8 + 7;

constexpr const char* kMotionOn = "\033[?1003h";
constexpr const char* kMotionOff = "\033[?1003l";
// Bracketed paste: the terminal marks pasted text, so that a line end in it is not taken for Enter.
constexpr const char* kPasteMarksOn = "\033[?2004h";
constexpr const char* kPasteMarksOff = "\033[?2004l";
// How often the wait for a key wakes to see whether the program was asked to end: curses itself
// carries on reading when a signal interrupts it.
constexpr int kEndRequestPollMs = 200;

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
  extra_modes(false);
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

// A request to end is taken up by the key loop, which lets the program save what it must; the
// handler only notes it.
void on_end_request(int sig) { end_requested = sig; }

void install_restorers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(restore_terminal);
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) std::signal(sig, on_fatal_signal);
  struct sigaction sa {};
  sa.sa_handler = on_end_request;
  sigemptyset(&sa.sa_mask);
  // Ctrl-C in the terminal is a key (raw mode); an interrupt sent from outside is a request to
  // end, like every other signal whose default would end the program with the terminal as it is.
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU})
    sigaction(sig, &sa, nullptr);
}

enum class TerminalType { unknown, cannot_place_cursor, usable };
// What the terminal's description says, read before curses is given the terminal: a full screen
// needs cursor addressing, which TERM=dumb and the like lack.
TerminalType examine_terminal_type(const char* type, int fd);

// Ctrl-Z in raw mode arrives as a key: stop as the terminal itself would stop the job, the whole
// process group (a make that started the program too), with the terminal restored, and take the
// screen back when brought back to the foreground. False when the program was told to end while
// stopped, as kill does (with SIGCONT), and the terminal is the shell's: it stays as it is.
bool stop_for_shell(int terminal) {
  def_prog_mode();
  leave_curses(false);
  if (!stop_until_foreground(terminal, end_requested)) return false;
  reset_prog_mode();
  curses_on = 1;
  extra_modes(true);
  return true;
}

// How the 16 DOS colours reach the terminal's colour pairs.
enum class Palette {
  mono,     // no colours, or NO_COLOR: reverse video, bold and underline stand in
  eight,    // 8 colours: the bright foregrounds drawn bold
  sixteen,  // 16 colours and a pair for every foreground on every background
};

// Colour wherever the terminal has it and NO_COLOR does not ask for none: all 16 colours where
// the terminal has them and pairs for the 128 combinations, else 8, which take 64 pairs.
Palette palette_for_terminal() {
  const char* no_color = std::getenv("NO_COLOR");
  if (!::has_colors() || (no_color && *no_color)) return Palette::mono;
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS > 128) return Palette::sixteen;
  if (COLORS < 8 || COLOR_PAIRS < 64) return Palette::mono;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  return Palette::eight;
}

}  // namespace

struct NcursesBackend::Impl {
  Terminal terminal;
  SCREEN* term = nullptr;
  Palette palette = Palette::mono;
  bool mouse = false;
  std::bitset<129> pair_ready;
  std::vector<Cell> last;
  int last_w = 0, last_h = 0;
  MouseCursor last_mouse;
  bool force = true;
  InputDecoder decoder;
  std::deque<TerminalInput> pending;
  // When the last byte came, for a look at the input that does not wait.
  std::chrono::steady_clock::time_point last_input;

  void take(int value) {
    last_input = std::chrono::steady_clock::now();
    for (const TerminalInput& in : decoder.take(value)) pending.push_back(in);
  }
  std::array<Glyph, 256> glyphs;

  attr_t attributes(std::uint8_t attr, short& pair) {
    pair = 0;
    if (palette == Palette::mono) {
      attr_t a = A_NORMAL;
      if ((attr & 0x70) == 0x70) a |= A_REVERSE;
      if (attr & 0x08) a |= A_BOLD;
      if ((attr & 0x77) == 0x01) a |= A_UNDERLINE;
      return a;
    }
    // The blink bit of the background is no colour.
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    attr_t a = A_NORMAL;
    short cfg = kDosToCurses[static_cast<std::size_t>(fg & 7)];
    if (palette == Palette::sixteen) {
      if (fg & 8) cfg = static_cast<short>(cfg + 8);
      pair = static_cast<short>(1 + bg * 16 + fg);
    } else {
      if (fg & 8) a |= A_BOLD;
      // 64 pairs with pair 0 among them, which cannot be changed: it is light grey on black
      // (assume_default_colors, whatever NCURSES_ASSUMED_COLORS says), and black on black
      // takes its number.
      const int both = bg * 8 + (fg & 7);
      pair = static_cast<short>(both == kLightGreyOnBlack ? 0 : both == 0 ? kLightGreyOnBlack : both);
    }
    if (pair != 0 && !pair_ready[static_cast<std::size_t>(pair)]) {
      init_pair(pair, cfg, kDosToCurses[static_cast<std::size_t>(bg)]);
      pair_ready.set(static_cast<std::size_t>(pair));
    }
    return a;
  }

  void draw_cell(int x, int y, Cell c) {
    short pair = 0;
    const attr_t a = attributes(c.attr, pair);
    const Glyph& g = glyphs[c.ch];
    if (g.kind == Glyph::Kind::line_drawing) {
      mvaddch(y - 1, x - 1, NCURSES_ACS(static_cast<unsigned char>(g.ch)) | a | COLOR_PAIR(pair));
      return;
    }
    wchar_t wc[2] = {static_cast<wchar_t>(g.ch), L'\0'};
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
  impl_->glyphs = screen_glyphs();
  impl_->decoder = InputDecoder(InputDecoder::for_locale());
  const char* type = terminal.type != nullptr ? terminal.type : std::getenv("TERM");
  if (type == nullptr || *type == '\0')
    throw std::runtime_error("TERM is not set; set it to this terminal's type, such as xterm-256color");
  impl_->terminal = terminal;
  terminal_out = terminal.out;
  switch (examine_terminal_type(type, ::fileno(terminal.out))) {
    case TerminalType::unknown:
      throw std::runtime_error("the terminal type \"" + std::string(type) +
                               "\" (TERM) is unknown; set TERM to this terminal's type, such as xterm-256color");
    case TerminalType::cannot_place_cursor:
      throw std::runtime_error("the terminal type \"" + std::string(type) +
                               "\" (TERM) cannot place the cursor; run this in one that can, such as xterm-256color");
    case TerminalType::usable: break;
  }
  impl_->term = newterm(type, terminal.out, terminal.in);
  if (impl_->term == nullptr) throw std::runtime_error("cannot open the terminal \"" + std::string(type) + "\"");
  set_term(impl_->term);
  install_restorers();
  curses_on = 1;
  raw();
  noecho();
  nonl();
  // Curses' keypad stays off: the decoder reads every escape sequence itself, where curses knows
  // only those the terminal's description names and takes the others apart into Esc and letters.
  impl_->palette = palette_for_terminal();
  // Curses turns the terminal's mouse reports on; the decoder reads them (curses itself only
  // reports a mouse that is no part of the terminal, as on the Linux console).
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
bool NcursesBackend::has_colors() const { return impl_->palette != Palette::mono; }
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

namespace {

// What a decoded input gives the program, if anything; a refused one rings the bell, Ctrl-Z stops
// the program for the shell (and the screen is shown again afterwards, unless the program was
// told to end while stopped, which the next look at the input takes up).
std::optional<Event> event_of(const TerminalInput& in, int terminal) {
  switch (in.kind) {
    case TerminalInput::Kind::key: return Event{Event::Kind::key, {in.key, in.x, in.y}};
    case TerminalInput::Kind::mouse_move: return Event{Event::Kind::mouse_move, {0, in.x, in.y}};
    case TerminalInput::Kind::refused: beep(); return std::nullopt;
    case TerminalInput::Kind::resize: return Event{Event::Kind::resize, {}};
    case TerminalInput::Kind::stop:
      if (!stop_for_shell(terminal)) return std::nullopt;
      return Event{Event::Kind::resize, {}};
    case TerminalInput::Kind::mouse: {
      MEVENT me;
      if (getmouse(&me) != OK) return std::nullopt;
      const int x = me.x + 1, y = me.y + 1;
      if (me.bstate & BUTTON1_PRESSED) return Event{Event::Kind::key, {MOUSELFT, x, y}};
      if (me.bstate & BUTTON3_PRESSED) return Event{Event::Kind::key, {MOUSERT, x, y}};
      if (me.bstate & BUTTON4_PRESSED) return Event{Event::Kind::key, {kMouseWheelUp, x, y}};
      if (me.bstate & BUTTON5_PRESSED) return Event{Event::Kind::key, {kMouseWheelDown, x, y}};
      if (me.bstate & REPORT_MOUSE_POSITION) return Event{Event::Kind::mouse_move, {0, x, y}};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

Event NcursesBackend::read_event() {
  Impl& m = *impl_;
  for (;;) {
    if (end_requested) return Event{Event::Kind::terminate, {0, static_cast<int>(end_requested), 0}};
    if (m.pending.empty()) {
      // Bytes one at a time: the decoder, not curses, decides what they become, and a read that
      // times out tells it that the input was quiet for as long as it wanted to wait. What it
      // waits for that has not come with the rest is waited for after telling it so.
      const int quiet = m.decoder.pause_due();
      int value = ERR;
      if (quiet > 0) {
        wtimeout(stdscr, 0);
        value = wgetch(stdscr);
        if (value == ERR) m.decoder.caught_up();
      }
      if (value == ERR) {
        wtimeout(stdscr, quiet > 0 ? quiet : kEndRequestPollMs);
        value = wgetch(stdscr);
      }
      if (value != ERR)
        m.take(value);
      else if (quiet > 0)
        for (const TerminalInput& in : m.decoder.pause()) m.pending.push_back(in);
      continue;
    }
    const TerminalInput in = m.pending.front();
    m.pending.pop_front();
    if (const std::optional<Event> e = event_of(in, terminal_descriptor())) return *e;
  }
}

std::optional<Event> NcursesBackend::poll_event() {
  Impl& m = *impl_;
  for (;;) {
    if (end_requested) return Event{Event::Kind::terminate, {0, static_cast<int>(end_requested), 0}};
    if (m.pending.empty()) {
      wtimeout(stdscr, 0);
      int value = ERR;
      while ((value = wgetch(stdscr)) != ERR) m.take(value);
      // What waits for more bytes waits from here on, and is taken as it stands once the input
      // has been quiet long enough.
      const int quiet = m.decoder.pause_due();
      if (m.pending.empty() && quiet > 0) {
        m.decoder.caught_up();
        if (std::chrono::steady_clock::now() - m.last_input >= std::chrono::milliseconds(quiet))
          for (const TerminalInput& in : m.decoder.pause()) m.pending.push_back(in);
      }
      if (m.pending.empty()) return std::nullopt;
    }
    const TerminalInput in = m.pending.front();
    m.pending.pop_front();
    if (const std::optional<Event> e = event_of(in, terminal_descriptor())) return e;
  }
}

void NcursesBackend::bell() { beep(); }

void NcursesBackend::delay(int milliseconds) { napms(milliseconds); }

void NcursesBackend::suspend() {
  def_prog_mode();
  leave_curses(false);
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

std::string NcursesBackend::console_read_line(const std::function<bool()>& ending) {
  std::FILE* in = impl_->terminal.in;
  std::string line;
  for (;;) {
    const int c = std::fgetc(in);
    if (c == '\n') break;
    if (c != EOF) {
      line += static_cast<char>(c);
      continue;
    }
    // A signal broke off the read: a resize is no answer, a request to end is.
    if (!std::ferror(in) || errno != EINTR || end_requested || ending()) break;
    std::clearerr(in);
  }
  return line;
}

}  // namespace tk

// The terminal description's own header comes last, as it names every capability with a macro.
#include <term.h>

namespace tk {
namespace {

// The description is read without a curses screen: newterm keeps memory it never gives back
// when it fails.
TerminalType examine_terminal_type(const char* type, int fd) {
  int status = 0;
  if (setupterm(type, fd, &status) != OK) return TerminalType::unknown;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return addressable ? TerminalType::usable : TerminalType::cannot_place_cursor;
}

}  // namespace
}  // namespace tk
