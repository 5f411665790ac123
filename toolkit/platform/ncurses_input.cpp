#include "toolkit/platform/ncurses_input.h"

#include <curses.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>

#include "toolkit/platform/terminal_input.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/ending_signals.h"
#include "toolkit/system/job_stop.h"

// The decoder of the terminal's input uses curses' numbers for what curses itself reports, under
// other names, which must be these.
static_assert(tk::curses_input::kMouse == KEY_MOUSE && tk::curses_input::kResize == KEY_RESIZE);

namespace tk {
namespace {

constexpr const char* kMotionOn = "\033[?1003h";
constexpr const char* kMotionOff = "\033[?1003l";
// Bracketed paste: the terminal marks pasted text, so that a line end in it is not taken for Enter.
constexpr const char* kPasteMarksOn = "\033[?2004h";
constexpr const char* kPasteMarksOff = "\033[?2004l";
// How often the wait for a key wakes to see whether the program was asked to end: curses itself
// carries on reading when a signal interrupts it.
constexpr int kEndRequestPollMs = 200;

volatile std::sig_atomic_t end_requested = 0;

// A request to end is taken up by the key loop, which lets the program save what it must; the
// handler only notes it.
void on_end_request(int sig) { end_requested = sig; }

void install_end_requests() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction sa {};
  sa.sa_handler = on_end_request;
  sigemptyset(&sa.sa_mask);
  // Ctrl-C in the terminal is a key (raw mode); an interrupt sent from outside is a request to
  // end, like every other signal whose default would end the program with the terminal as it is.
  for (const int sig : ending_signals()) sigaction(sig, &sa, nullptr);
}

// Ctrl-Z in raw mode arrives as a key: stop as the terminal itself would stop the job, the whole
// process group (a make that started the program too), with the terminal restored, and take the
// screen back when brought back to the foreground. False when the program was told to end while
// stopped, as kill does (with SIGCONT), and the terminal is the shell's: it stays as it is.
bool stop_for_shell(NcursesSession& session, int terminal) {
  session.hand_over();
  if (!stop_until_foreground(terminal, end_requested)) return false;
  session.take_back();
  return true;
}

}  // namespace

// The bytes read and what the decoder has made of them so far.
struct NcursesInput::Reading {
  bool mouse = false;
  InputDecoder decoder{InputDecoder::for_locale()};
  std::deque<TerminalInput> pending;
  // When the last byte came, for a look at the input that does not wait.
  std::chrono::steady_clock::time_point last_input;

  void take(int value) {
    last_input = std::chrono::steady_clock::now();
    for (const TerminalInput& in : decoder.take(value)) pending.push_back(in);
  }
};

NcursesInput::NcursesInput(NcursesSession& session) : session_(session), reading_(std::make_unique<Reading>()) {
  install_end_requests();
  // Curses' keypad stays off: the decoder reads every escape sequence itself, where curses knows
  // only those the terminal's description names and takes the others apart into Esc and letters.
  // Curses turns the terminal's mouse reports on; the decoder reads them (curses itself only
  // reports a mouse that is no part of the terminal, as on the Linux console).
  mouseinterval(0);
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED | REPORT_MOUSE_POSITION;
  if (mousemask(wanted, nullptr) != 0 && ::has_mouse()) {
    reading_->mouse = true;
    session_.add_mode(kMotionOn, kMotionOff);
  }
  session_.add_mode(kPasteMarksOn, kPasteMarksOff);
}

NcursesInput::~NcursesInput() = default;

bool NcursesInput::has_mouse() const { return reading_->mouse; }

namespace {

// What a decoded input gives the program, if anything; a refused one rings the bell, Ctrl-Z stops
// the program for the shell (and the screen is shown again afterwards, unless the program was
// told to end while stopped, which the next look at the input takes up).
std::optional<Event> event_of(const TerminalInput& in, NcursesSession& session, int terminal) {
  switch (in.kind) {
    case TerminalInput::Kind::key: return Event{Event::Kind::key, {in.key, in.x, in.y}};
    case TerminalInput::Kind::mouse_move: return Event{Event::Kind::mouse_move, {0, in.x, in.y}};
    case TerminalInput::Kind::refused: beep(); return std::nullopt;
    case TerminalInput::Kind::resize: return Event{Event::Kind::resize, {}};
    case TerminalInput::Kind::stop:
      if (!stop_for_shell(session, terminal)) return std::nullopt;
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

Event NcursesInput::read_event() {
  Reading& m = *reading_;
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
    if (const std::optional<Event> e = event_of(in, session_, terminal_descriptor())) return *e;
  }
}

std::optional<Event> NcursesInput::poll_event() {
  Reading& m = *reading_;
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
    if (const std::optional<Event> e = event_of(in, session_, terminal_descriptor())) return e;
  }
}

int NcursesInput::terminal_descriptor() const { return ::fileno(session_.terminal().in); }

std::string NcursesInput::console_read_line(const std::function<bool()>& ending) {
  std::FILE* in = session_.terminal().in;
  std::string line;
  for (;;) {
    const int c = std::fgetc(in);
    if (c == '\n') break;
    if (c != EOF) {
      line += static_cast<char>(c);
      continue;
    }
    // A signal broke off the read: a resize is no answer, a request to end is.
    if (!std::ferror(in) || tk::last_system_error() != std::errc::interrupted || end_requested || ending()) break;
    std::clearerr(in);
  }
  return line;
}

}  // namespace tk
