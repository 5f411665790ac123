#pragma once
// The back end for a real terminal, through ncurses. It restores the terminal on every way out:
// normal return, exceptions, exit() and the fatal signals.

#include <cstdio>
#include <memory>

#include "toolkit/platform/backend.h"

namespace tk {

// The terminal a back end works on: the program's own unless another is given, as a pseudo
// terminal is in measurements of what goes to the screen.
struct Terminal {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  // The terminal's type as TERM names it; TERM itself when null.
  const char* type = nullptr;
};

class NcursesBackend : public Backend {
 public:
  // Throws std::runtime_error when the terminal's input and output are not a usable terminal.
  explicit NcursesBackend(const Terminal& terminal = {});
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  int width() const override;
  int height() const override;
  bool has_colors() const override;
  bool has_mouse() const override;
  void present(const Screen& screen) override;
  void repaint(const Screen& screen) override;
  Event read_event() override;
  std::optional<Event> poll_event() override;
  void bell() override;
  void delay(int milliseconds) override;
  void suspend() override;
  void resume() override;
  int terminal_descriptor() const override;
  void console_write(std::string_view text) override;
  std::string console_read_line(const std::function<bool()>& ending) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tk
