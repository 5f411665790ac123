#include "crt.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "command.h"
#include "program_exit.h"

namespace tk {
namespace {

struct Session {
  Backend* backend = nullptr;
  Screen screen;
  bool mono = false;
  std::vector<RAWWINDOW*> windows;
  TerminationHook on_termination;
};

std::unique_ptr<Session> active;

Session& session() {
  if (active == nullptr) throw std::logic_error("toolkit used without a terminal session");
  return *active;
}

}  // namespace

Crt::Crt(Backend& backend) {
  if (active != nullptr) throw std::logic_error("a terminal session is already active");
  active = std::make_unique<Session>();
  active->backend = &backend;
  active->mono = !backend.has_colors();
  active->screen.resize(backend.width(), backend.height());
  // Key sets start each session with their defaults, whatever an earlier session set.
  for (COMMANDPROCESSOR* cp : {&MENUCOMMANDS, &PICKCOMMANDS, &SIMPEDITCOMMANDS, &BROWSECOMMANDS}) *cp = COMMANDPROCESSOR{};
}

Crt::~Crt() { active.reset(); }

Screen& screen() { return session().screen; }
Backend& backend() { return *session().backend; }
bool crt_is_mono() { return active != nullptr && active->mono; }
bool crt_active() { return active != nullptr; }

void REINITCRT() {
  Session& s = session();
  if (s.screen.width() != s.backend->width() || s.screen.height() != s.backend->height()) {
    s.screen.resize(s.backend->width(), s.backend->height());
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

void RINGBELL() { backend().bell(); }

void GOTOXY(int x, int y) {
  screen().cursor_x = x;
  screen().cursor_y = y;
}

void FASTTEXT(std::string_view text, int row, int col) { screen().write_chars(col, row, text); }

void show_cursor(bool visible) { screen().cursor_visible = visible; }

void present() { backend().present(screen()); }

void delay(int milliseconds) { backend().delay(milliseconds); }

KeyEvent read_key() {
  Session& s = session();
  for (;;) {
    s.backend->present(s.screen);
    const Event e = s.backend->read_event();
    switch (e.kind) {
      case Event::Kind::resize:
        s.backend->repaint(s.screen);
        break;
      case Event::Kind::mouse_move:
        s.screen.mouse.x = e.key.x;
        s.screen.mouse.y = e.key.y;
        s.screen.mouse.placed = true;
        break;
      case Event::Kind::terminate: {
        const int sig = e.key.x;
        const std::string line = s.on_termination ? s.on_termination(sig) : std::string();
        throw ProgramExit(128 + sig, line, ProgramExit::Stream::err);
      }
      case Event::Kind::key:
        if (e.key.key == MOUSELFT || e.key.key == MOUSERT) {
          s.screen.mouse.x = e.key.x;
          s.screen.mouse.y = e.key.y;
          s.screen.mouse.placed = true;
        }
        return e.key;
    }
  }
}

void SAVEWINDOW(int x1, int y1, int x2, int y2, std::vector<Cell>& buffer) {
  buffer = screen().save(Rect{x1, y1, x2, y2});
}

void RESTOREWINDOW(int x1, int y1, int x2, int y2, const std::vector<Cell>& buffer) {
  screen().restore(Rect{x1, y1, x2, y2}, buffer);
}

OnTermination::OnTermination(TerminationHook hook) : previous_(std::move(session().on_termination)) {
  session().on_termination = std::move(hook);
}

OnTermination::~OnTermination() {
  if (crt_active()) session().on_termination = std::move(previous_);
}

bool MOUSEINSTALLED() { return backend().has_mouse(); }

void SOFTMOUSECURSOR(std::uint16_t /*screen_mask*/, std::uint16_t cursor_mask) {
  screen().mouse.ch = static_cast<std::uint8_t>(cursor_mask & 0xFF);
  screen().mouse.attr = static_cast<std::uint8_t>(cursor_mask >> 8);
}

void SHOWMOUSE() { screen().mouse.shown = MOUSEINSTALLED(); }
void HIDEMOUSE() { screen().mouse.shown = false; }

bool HIDEMOUSEPRIM() {
  const bool was = screen().mouse.shown;
  screen().mouse.shown = false;
  return was;
}

void SHOWMOUSEPRIM(bool was_shown) { screen().mouse.shown = was_shown; }

void push_window(RAWWINDOW* w) { session().windows.push_back(w); }

void remove_window(RAWWINDOW* w) {
  auto& ws = session().windows;
  ws.erase(std::remove(ws.begin(), ws.end(), w), ws.end());
}

RAWWINDOW* current_window() {
  auto& ws = session().windows;
  return ws.empty() ? nullptr : ws.back();
}

}  // namespace tk
