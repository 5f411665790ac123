#pragma once
// What the toolkit needs of a terminal's screen: its size and colours, a way to show the virtual
// screen on it, the bell, and plain lines while the screen is handed to another program.

#include <string_view>

#include "toolkit/platform/screen.h"

namespace tk {

class Display {
 public:
  virtual ~Display() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual bool has_colors() const = 0;
  // Shows the screen; only what changed since the last call needs to reach the terminal.
  virtual void present(const Screen& screen) = 0;
  // Shows every cell again, as after a resize.
  virtual void repaint(const Screen& screen) = 0;
  virtual void ring_bell() = 0;
  // The pause between two frames shown, as between the stages of a window that opens.
  virtual void delay(int milliseconds) = 0;
  // Hands the terminal to a child program and takes it back; the next present shows every cell.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Plain text on the terminal while it is handed over.
  virtual void console_write(std::string_view text) = 0;
};

}  // namespace tk
