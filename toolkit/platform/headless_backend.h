#pragma once
// The back end for tests, display and input in one: keys come from a script, the screen is kept
// for reading back, and the run ends with ScriptExhausted when a program asks for a key the script
// does not have. A resize in the script gives the display its new size.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform/display.h"
#include "toolkit/platform/input.h"

namespace tk {

class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

class HeadlessBackend : public Display, public Input {
 public:
  explicit HeadlessBackend(int width = 80, int height = 25, bool colors = true, bool mouse = true)
      : width_(width), height_(height), colors_(colors), mouse_(mouse) {}

  void type(std::string_view script);
  // Keys and events that come while the program works without waiting for one: only poll_event
  // takes them.
  void type_while_busy(std::string_view script);
  void push_while_busy(const Event& e) { busy_keys_.push_back(e); }
  void push(const KeyEvent& k) { keys_.push_back(Event{Event::Kind::key, k}); }
  void push_event(const Event& e) { keys_.push_back(e); }
  void set_size(int width, int height) {
    width_ = width;
    height_ = height;
  }

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool has_colors() const override { return colors_; }
  bool has_mouse() const override { return mouse_; }
  void present(const Screen& s) override { shown_ = s; }
  void repaint(const Screen& s) override { shown_ = s; }
  Event read_event() override;
  std::optional<Event> poll_event() override;
  void ring_bell() override { ++bells_; }
  void delay(int) override {}
  void suspend() override { ++suspensions_; }
  void resume() override {}
  void console_write(std::string_view text) override { console_output_ += text; }
  // The next scripted console line; an empty one when none is left, as at the end of input.
  std::string console_read_line(const std::function<bool()>& ending) override;
  void add_console_line(std::string line) { console_input_.push_back(std::move(line)); }
  const std::string& console_output() const { return console_output_; }

  // The screen as last shown.
  const Screen& shown() const { return shown_; }
  // The screen as it was shown when the program asked for each key, in order.
  const std::vector<Screen>& at_key() const { return at_key_; }
  // Whether at_key() keeps those screens (it does unless told otherwise): a long run that
  // nobody reads them back from can do without the copies.
  void keep_screens(bool keep) { keep_screens_ = keep; }
  int bells() const { return bells_; }
  int suspensions() const { return suspensions_; }
  std::size_t keys_left() const { return keys_.size(); }

 private:
  int width_, height_;
  bool colors_, mouse_;
  std::deque<Event> keys_;
  std::deque<Event> busy_keys_;
  Screen shown_;
  std::vector<Screen> at_key_;
  bool keep_screens_ = true;
  int bells_ = 0;
  int suspensions_ = 0;
  std::deque<std::string> console_input_;
  std::string console_output_;
};

}  // namespace tk
