#pragma once
// What the toolkit needs of a terminal's input: the keys and mouse events the user gives, the
// terminal's resizes and the requests to end the program, and plain lines while the screen is
// handed to another program.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/platform/keys.h"

namespace tk {

struct Event {
  // `terminate`: the program was asked from outside to end; key.x holds the signal number.
  enum class Kind { key, mouse_move, resize, terminate };
  Kind kind = Kind::key;
  KeyEvent key;
};

class Input {
 public:
  virtual ~Input() = default;
  virtual bool has_mouse() const = 0;
  virtual Event read_event() = 0;
  // The next event that has come by now, without waiting for one; none when nothing has.
  virtual std::optional<Event> poll_event() = 0;
  // The descriptor of the terminal a child can be given, as its foreground job; -1 without one.
  virtual int terminal_descriptor() const { return -1; }
  // A plain line read up to Enter on the terminal while it is handed over: a signal that comes
  // meanwhile ends the wait only when it asks the program to end, as the input's own requests to
  // end do and as `ending` tells of others; a resize never does.
  virtual std::string console_read_line(const std::function<bool()>& ending) = 0;
};

}  // namespace tk
