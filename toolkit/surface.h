#pragma once
// What widgets draw on: a virtual screen, the display that shows it, and the windows drawn on it,
// the last on top. The terminal session has one for the programs; a widget drawn on one of its
// own, with a screen and a display of its own, needs no session.

#include <vector>

#include "toolkit/platform/display.h"
#include "toolkit/platform/screen.h"

namespace tk {

class RAWWINDOW;

class Surface {
 public:
  // Colours are those the display has when the surface is made.
  Surface(Screen& screen, Display& display) : screen_(screen), display_(display), mono_(!display.has_colors()) {}
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  Screen& screen() const { return screen_; }
  Display& display() const { return display_; }
  // Whether colour sets give their monochrome attributes here.
  bool mono() const { return mono_; }
  void present() const { display_.present(screen_); }

  void push_window(RAWWINDOW* w) { windows_.push_back(w); }
  void remove_window(RAWWINDOW* w) { std::erase(windows_, w); }
  RAWWINDOW* current_window() const { return windows_.empty() ? nullptr : windows_.back(); }

 private:
  Screen& screen_;
  Display& display_;
  bool mono_;
  std::vector<RAWWINDOW*> windows_;
};

}  // namespace tk
