// What the ncurses display sends to an 80 x 25 pseudo terminal: a full redraw of the screen with
// the item pick list open over the main menu, the highlight moving down one row, and a popup
// opening and closing.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bounds.h"
#include "dialogs/popups.h"
#include "editor/main_menu.h"
#include "editor/pick_lists.h"
#include "pseudo_terminal.h"
#include "questions.h"
#include "side_by_side.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/platform/key_script.h"
#include "toolkit/platform/ncurses_display.h"
#include "toolkit/platform/ncurses_input.h"
#include "toolkit/platform/ncurses_session.h"

namespace {

// The ncurses display and input on the pseudo terminal, with keys from a script. When a key is asked for,
// what the display sent since the last one is noted: what the previous key made it send.
class CountingBackend : public tk::Display, public tk::Input {
 public:
  explicit CountingBackend(bench::PseudoTerminal& pty)
      : pty_(pty), session_(pty.terminal()), ncurses_(session_), input_(session_) {
    pty_.take_bytes();
  }

  void type(std::string_view script) {
    for (const tk::KeyEvent& k : tk::parse_key_script(script)) keys_.push_back(k);
  }
  // Bytes sent since the last key was asked for or the last call.
  std::size_t take_bytes() { return pty_.take_bytes(); }
  // The bytes of showing every cell of the screen as last shown.
  std::size_t full_redraw() {
    pty_.take_bytes();
    ncurses_.repaint(*shown_);
    return pty_.take_bytes();
  }
  // What each key asked for was preceded by, in order.
  const std::vector<std::size_t>& sent_before_keys() const { return sent_; }

  int width() const override { return ncurses_.width(); }
  int height() const override { return ncurses_.height(); }
  bool has_colors() const override { return ncurses_.has_colors(); }
  void present(const tk::Screen& s) override {
    ncurses_.present(s);
    shown_ = &s;
  }
  void repaint(const tk::Screen& s) override {
    ncurses_.repaint(s);
    shown_ = &s;
  }
  // The bell and the pauses of exploding windows are not what is measured.
  void ring_bell() override {}
  void delay(int) override {}
  void suspend() override { ncurses_.suspend(); }
  void resume() override { ncurses_.resume(); }
  void console_write(std::string_view text) override { ncurses_.console_write(text); }

  bool has_mouse() const override { return input_.has_mouse(); }
  tk::Event read_event() override {
    sent_.push_back(pty_.take_bytes());
    if (keys_.empty()) throw tk::ScriptExhausted();
    const tk::KeyEvent k = keys_.front();
    keys_.pop_front();
    return tk::Event{tk::Event::Kind::key, k};
  }
  std::optional<tk::Event> poll_event() override { return std::nullopt; }
  std::string console_read_line(const std::function<bool()>& ending) override {
    return input_.console_read_line(ending);
  }

 private:
  bench::PseudoTerminal& pty_;
  tk::NcursesSession session_;
  tk::NcursesDisplay ncurses_;
  tk::NcursesInput input_;
  std::deque<tk::KeyEvent> keys_;
  const tk::Screen* shown_ = nullptr;
  std::vector<std::size_t> sent_;
};

constexpr int kMoves = 8;

struct Sent {
  double full = 0, highlight = 0, popup_open = 0, popup_close = 0;
};

Sent measure(const question::ItemList& items) {
  // The terminal's size comes from the pseudo terminal, not from the environment.
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  bench::PseudoTerminal pty(80, 25);
  CountingBackend backend(pty);
  tk::Crt crt(backend);
  Sent sent;

  // The screen as a command finds it: the main menu with its help line.
  tk::CLRSCR();
  std::unique_ptr<tk::MENU> menu;
  std::unique_ptr<tk::RAWWINDOW> help;
  if (KUPROCS::INITMENU2(menu) != 0 || KUPROCS::INITHELPLINE(help) != 0) throw std::runtime_error("no main menu");
  menu->DRAW();
  tk::present();

  std::string moves;
  for (int n = 0; n < kMoves; ++n) moves += "Down ";
  backend.type(moves + "Esc");
  const auto list = KUPROCS::open_pick_list(items, "PICK SOMETHING TO EDIT");
  list->PROCESS();
  // The first key was asked for with the list just opened; each later one after a move.
  const std::vector<std::size_t>& before = backend.sent_before_keys();
  std::vector<double> moved(before.end() - kMoves, before.end());
  sent.highlight = bench::median(moved);
  sent.full = static_cast<double>(backend.full_redraw());
  list->ERASE();
  tk::present();

  backend.take_bytes();
  backend.type("N");
  bool escaped = false;
  KUUTILS::POPUPYESNO("Warning message", "OK to save=> /home/teacher/QUESTION.LIB?", 'Y', escaped);
  sent.popup_open = static_cast<double>(backend.sent_before_keys().back());
  tk::present();
  sent.popup_close = static_cast<double>(backend.take_bytes());
  return sent;
}

void drawing(benchmark::State& state) {
  const question::ItemList items = bench::long_items(100);
  Sent sent;
  for (auto _ : state) sent = measure(items);
  state.counters["full_bytes"] = sent.full;
  state.counters["highlight_bytes"] = sent.highlight;
  state.counters["popup_open_bytes"] = sent.popup_open;
  state.counters["popup_close_bytes"] = sent.popup_close;
  state.counters["highlight_ratio"] = sent.highlight / sent.full;
  state.counters["popup_open_ratio"] = sent.popup_open / sent.full;
  state.counters["popup_close_ratio"] = sent.popup_close / sent.full;
}
BENCHMARK(drawing)->Unit(benchmark::kMillisecond)->Iterations(1);
const bool drawing_bound =
    bench::require({"drawing", "highlight_ratio", 0.10, "Highlight one row down: at most 10% of a full redraw"});

}  // namespace
