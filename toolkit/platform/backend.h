#pragma once
// What the toolkit needs of a terminal: its size, a way to show the virtual screen, and the
// keys and mouse events the user gives.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/platform/keys.h"
#include "toolkit/platform/screen.h"

namespace tk {

struct Event {
  // `terminate`: the program was asked from outside to end; key.x holds the signal number.
  enum class Kind { key, mouse_move, resize, terminate };
  Kind kind = Kind::key;
  KeyEvent key;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool has_colors() const = 0;
  virtual bool has_mouse() const = 0;
  // Shows the screen; only what changed since the last call needs to reach the terminal.
  virtual void present(const Screen& screen) = 0;
  // Shows every cell again, as after a resize.
  virtual void repaint(const Screen& screen) = 0;
  virtual Event read_event() = 0;
  // The next event that has come by now, without waiting for one; none when nothing has.
  virtual std::optional<Event> poll_event() = 0;
  virtual void bell() = 0;
  virtual void delay(int milliseconds) = 0;
  // Hands the terminal to a child program and takes it back; the next present shows every cell.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // The descriptor of the terminal a child can be given, as its foreground job; -1 without one.
  virtual int terminal_descriptor() const { return -1; }
  // Plain line output and input on the terminal while it is handed over. A line is read up to
  // Enter: a signal that comes meanwhile ends the wait only when it asks the program to end,
  // as the back end's own requests to end do and as `ending` tells of others; a resize never does.
  virtual void console_write(std::string_view text) = 0;
  virtual std::string console_read_line(const std::function<bool()>& ending) = 0;
};

}  // namespace tk
