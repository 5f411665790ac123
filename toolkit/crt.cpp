/*
 * Keeps the one active terminal session in `active` and gives the toolkit free functions that act
 * on it. Widgets change the virtual screen, and read_key presents it before each wait for an
 * event, so drawing needs no flush of its own before a key is read. Output passes through
 * SessionDisplay, which may put the size notice or a noted row in place of the screen's content
 * without touching its cells. Requests to end the program become a ProgramExit exception, with a
 * line from the termination hook where one is set.
 */
#include "toolkit/crt.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/system/command_line.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"

namespace tk {
namespace {

// A row shown over the screen until the next key.
struct Note {
  int y = 0;
  std::string text;
  std::uint8_t attr = 0x07;
};

struct Session;

// The terminal's display as the session's widgets draw through it: while the terminal is too
// small for the screen, a notice asking for a larger one is shown in its place, and a row noted
// until the next key stands over it.
class SessionDisplay final : public Display {
 public:
  explicit SessionDisplay(Session& s) : s_(s) {}
  int width() const override;
  int height() const override;
  bool has_colors() const override;
  void present(const Screen& screen) override { show(screen, false); }
  void repaint(const Screen& screen) override { show(screen, true); }
  void ring_bell() override;
  void delay(int milliseconds) override;
  void suspend() override;
  void resume() override;
  void console_write(std::string_view text) override;

 private:
  void show(const Screen& screen, bool all);
  Session& s_;
};

// Member order matters: `surface` is built from `screen` and `display`, so both must come before
// it. The session is neither copied nor moved, because `display` keeps a reference to it.
struct Session {
  Session(Display& terminal_display, Input& terminal_input, ScreenSize minimum_size, ScreenSize laid_out_size)
      : terminal(terminal_display), input(terminal_input), minimum(minimum_size), laid_out(laid_out_size) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Display& terminal;
  Input& input;
  ScreenSize minimum;
  ScreenSize laid_out;
  Screen screen;
  SessionDisplay display{*this};
  Surface surface{screen, display};
  TerminationHook on_termination;
  std::optional<Note> note;
  // A request to end that came while work ran, for the next read_key.
  int ending_signal = 0;
  // The character of an Alt key handed on as Esc, for the next read.
  std::optional<KeyEvent> after_esc;
};

std::unique_ptr<Session> active;
// Never goes back when a session ends, so two sessions in one process cannot share a serial; 0
// means that none has begun.
std::uint64_t sessions_begun = 0;

Session& session() {
  if (active == nullptr) throw std::logic_error("toolkit used without a terminal session");
  return *active;
}

bool terminal_too_small(const Session& s) {
  return s.terminal.width() < s.minimum.width || s.terminal.height() < s.minimum.height;
}

// A terminal the programs work in gives the screen its size; one too small gets the screen they
// were laid out for, to be shown once it has grown.
ScreenSize wanted_size(const Session& s) {
  ScreenSize size{std::max(s.terminal.width(), s.minimum.width), std::max(s.terminal.height(), s.minimum.height)};
  // With a minimum of 80 x 24 and a layout of 80 x 25, a terminal of 80 x 24 gets a screen of 80 x
  // 24, while one of 100 x 20 is too small and gets 100 x 25.
  if (terminal_too_small(s)) size = {std::max(size.width, s.laid_out.width), std::max(size.height, s.laid_out.height)};
  return size;
}

void centre(Screen& sc, int y, const std::string& text) {
  // Columns count from 1: a text of 25 characters on a row of 60 starts at (60 - 25) / 2 + 1 = 18.
  // A text wider than the row starts at column 1.
  sc.write(std::max((sc.width() - static_cast<int>(text.size())) / 2 + 1, 1), y, text, 0x07);
}

// What a terminal too small for the screen shows instead.
Screen size_notice(const Session& s) {
  Screen notice;
  // A terminal that reports no width or height still gets a grid of one cell.
  notice.resize(std::max(s.terminal.width(), 1), std::max(s.terminal.height(), 1));
  notice.cursor_shown = false;
  // The three lines stand around the middle: in 20 rows, y is 9 and they take rows 9 to 11.
  const int y = std::max((notice.height() - 1) / 2, 1);
  centre(notice, y, "This terminal is " + std::to_string(s.terminal.width()) + " x " +
                        std::to_string(s.terminal.height()) + ".");
  centre(notice, y + 1, "Make it at least " + std::to_string(s.minimum.width) + " x " +
                            std::to_string(s.minimum.height) + " to go on.");
  centre(notice, y + 2, "q or Ctrl-C ends the program.");
  return notice;
}

// 3 is the character code of Ctrl-C.
bool ends_at_notice(KeyCode key) { return key == 'q' || key == 'Q' || key == 3; }

// Ends the program as a signal would, but with exit code 1: the user chose to give up.
[[noreturn]] void end_at_notice(const Session& s) {
  const std::string ending = "ended in a terminal of " + std::to_string(s.terminal.width()) + " x " +
                             std::to_string(s.terminal.height()) + ", smaller than " + std::to_string(s.minimum.width) +
                             " x " + std::to_string(s.minimum.height);
  throw ProgramExit(1, s.on_termination ? s.on_termination(ending) : std::string(), ProgramExit::Stream::err);
}

int SessionDisplay::width() const { return s_.terminal.width(); }
int SessionDisplay::height() const { return s_.terminal.height(); }
bool SessionDisplay::has_colors() const { return s_.terminal.has_colors(); }
void SessionDisplay::ring_bell() { s_.terminal.ring_bell(); }
void SessionDisplay::delay(int milliseconds) { s_.terminal.delay(milliseconds); }
void SessionDisplay::suspend() { s_.terminal.suspend(); }
void SessionDisplay::resume() { s_.terminal.resume(); }
void SessionDisplay::console_write(std::string_view text) { s_.terminal.console_write(text); }

// The size notice goes before a noted row, which stays set and appears once the terminal is large
// enough. `all` chooses a full repaint over sending the changes.
void SessionDisplay::show(const Screen& screen, bool all) {
  const auto to_terminal = [&](const Screen& shown) { all ? s_.terminal.repaint(shown) : s_.terminal.present(shown); };
  if (terminal_too_small(s_)) {
    to_terminal(size_notice(s_));
  } else if (s_.note) {
    // The note is written into a copy, so the cells beneath it come back as soon as it is cleared.
    Screen noted = screen;
    noted.write(1, s_.note->y, PAD(s_.note->text, static_cast<std::size_t>(noted.width())), s_.note->attr);
    to_terminal(noted);
  } else {
    to_terminal(screen);
  }
}

}  // namespace

// Throws when a session is already active, so the earlier Crt must be destroyed first. The display
// and input are kept by reference and must outlive this object.
Crt::Crt(Display& display, Input& input, ScreenSize minimum, ScreenSize laid_out) {
  if (active != nullptr) throw std::logic_error("a terminal session is already active");
  active = std::make_unique<Session>(display, input, minimum, laid_out);
  const ScreenSize size = wanted_size(*active);
  active->screen.resize(size.width, size.height);
  ++sessions_begun;
}

Crt::~Crt() { active.reset(); }

Screen& screen() { return session().screen; }
Display& display() { return session().display; }
Input& input() { return session().input; }
Surface& surface() { return session().surface; }
// Answers false without a session, where most functions here would throw.
bool crt_is_mono() { return active != nullptr && active->surface.mono(); }
bool crt_active() { return active != nullptr; }
std::uint64_t session_serial() { return sessions_begun; }

void REINITCRT() {
  Session& s = session();
  const ScreenSize size = wanted_size(s);
  // At an unchanged size neither the contents nor the cursor is touched.
  if (s.screen.width() != size.width || s.screen.height() != size.height) {
    s.screen.resize(size.width, size.height);
    s.screen.cursor_x = s.screen.cursor_y = 1;
  }
}

void CLRSCR() {
  Screen& sc = screen();
  sc.fill(Rect{1, 1, sc.width(), sc.height()}, Cell{' ', 0x07});
  sc.cursor_x = sc.cursor_y = 1;
}

int SCREENWIDTH() { return screen().width(); }
int SCREENHEIGHT() { return screen().height(); }
int CURRENTWIDTH() { return screen().width(); }

void RINGBELL() { display().ring_bell(); }

void GOTOXY(int x, int y) {
  screen().cursor_x = x;
  screen().cursor_y = y;
}

void FASTTEXT(std::string_view text, int row, int col) { screen().write_chars(col, row, text); }

void show_cursor(bool visible) { screen().cursor_shown = visible; }

void present() { session().surface.present(); }

// Only stores the row: it appears at the next present or read_key, and a later call replaces it.
void show_until_key(int y, std::string_view text, std::uint8_t attr) { session().note = Note{y, std::string(text), attr}; }

void delay(int milliseconds) { display().delay(milliseconds); }

KeyEvent read_key(AltKeys alt) {
  Session& s = session();
  // A request that escape_pressed came upon is carried out here, before another key is handed out.
  if (s.ending_signal != 0) end_by_signal(s.ending_signal);
  // The second half of a split Alt key is returned without waiting and whatever `alt` says, since
  // its Esc has already been delivered.
  if (s.after_esc) {
    const KeyEvent k = *s.after_esc;
    s.after_esc.reset();
    return k;
  }
  for (;;) {
    s.surface.present();
    const Event e = s.input.read_event();
    switch (e.kind) {
      case Event::Kind::resize:
        // The terminal's contents can no longer be relied on, so everything is sent again. The
        // virtual screen keeps its size until REINITCRT.
        s.display.repaint(s.screen);
        break;
      case Event::Kind::mouse_move:
        // The loop's next present shows the cursor at its new place.
        s.screen.mouse.x = e.key.x;
        s.screen.mouse.y = e.key.y;
        s.screen.mouse.placed = true;
        break;
      // Does not return, so control cannot fall into the key case.
      case Event::Kind::terminate: end_by_signal(e.key.x);
      case Event::Kind::key:
        // Nothing is taken that the user cannot see being taken.
        if (terminal_too_small(s)) {
          if (ends_at_notice(e.key.key)) end_at_notice(s);
          // Refused keys ring the bell; notches of the wheel are dropped silently.
          if (!is_mouse_wheel(e.key.key)) s.display.ring_bell();
          break;
        }
        if (e.key.key == MOUSELFT || e.key.key == MOUSERT) {
          // A click may come without a movement before it, so it places the mouse cursor too.
          s.screen.mouse.x = e.key.x;
          s.screen.mouse.y = e.key.y;
          s.screen.mouse.placed = true;
        }
        // Reached only by a key that is really taken: mouse movement, resizes and refused keys
        // leave the note standing.
        s.note.reset();
        if (is_alt_key(e.key.key) && alt == AltKeys::split) {
          // Alt and x, for example, gives Esc now and x at the next call.
          s.after_esc = KeyEvent{key_char(e.key.key)};
          return KeyEvent{kKeyEsc};
        }
        return e.key;
    }
  }
}

bool escape_pressed() {
  Session& s = session();
  // Takes waiting events until one asks to stop; those behind it stay queued for the next read.
  while (const std::optional<Event> e = s.input.poll_event()) {
    switch (e->kind) {
      // Stored instead of thrown, so that the running work can stop in its own way first.
      case Event::Kind::terminate: s.ending_signal = e->key.x; return true;
      case Event::Kind::resize: s.display.repaint(s.screen); break;
      case Event::Kind::mouse_move: break;
      case Event::Kind::key:
        // Esc and a key typed quickly after it arrive as one Alt key: Esc all the same.
        if (e->key.key == kKeyEsc || e->key.key == MOUSERT || is_alt_key(e->key.key)) return true;
        break;
    }
  }
  return false;
}

void SAVEWINDOW(int x1, int y1, int x2, int y2, std::vector<Cell>& buffer) {
  buffer = screen().save(Rect{x1, y1, x2, y2});
}

void RESTOREWINDOW(int x1, int y1, int x2, int y2, const std::vector<Cell>& buffer) {
  screen().restore(Rect{x1, y1, x2, y2}, buffer);
}

void end_by_signal(int signal) {
  const Session& s = session();
  const std::string line = s.on_termination ? s.on_termination(signal_ending(signal)) : std::string();
  // Signal 15 gives exit code 143. As this is an exception, destructors run on the way out if it
  // is caught further up.
  throw ProgramExit(128 + signal, line, ProgramExit::Stream::err);
}

// The hook in force is moved into previous_ before the new one takes its place. Nested guards must
// end in reverse order for each to put back the right hook.
OnTermination::OnTermination(TerminationHook hook) : previous_(std::move(session().on_termination)) {
  session().on_termination = std::move(hook);
}

OnTermination::~OnTermination() {
  // The guard may outlive its session; session() would then throw from a destructor.
  if (crt_active()) session().on_termination = std::move(previous_);
}

bool MOUSEINSTALLED() { return input().has_mouse(); }

void SOFTMOUSECURSOR(std::uint16_t /*screen_mask*/, std::uint16_t cursor_mask) {
  // A mask of 0x4F20 gives character 0x20 with attribute 0x4F.
  screen().mouse.ch = static_cast<std::uint8_t>(cursor_mask & 0xFF);
  screen().mouse.attr = static_cast<std::uint8_t>(cursor_mask >> 8);
}

// Without a mouse the cursor stays hidden.
void SHOWMOUSE() { screen().mouse.shown = MOUSEINSTALLED(); }
void HIDEMOUSE() { screen().mouse.shown = false; }

bool HIDEMOUSEPRIM() {
  const bool was = screen().mouse.shown;
  screen().mouse.shown = false;
  return was;
}

void SHOWMOUSEPRIM(bool was_shown) { screen().mouse.shown = was_shown; }

void push_window(RAWWINDOW* w) { session().surface.push_window(w); }
void remove_window(RAWWINDOW* w) { session().surface.remove_window(w); }
RAWWINDOW* current_window() { return session().surface.current_window(); }

}  // namespace tk
