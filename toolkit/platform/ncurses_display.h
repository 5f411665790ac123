#pragma once
// The display of a real terminal, through ncurses: the virtual screen drawn in the terminal's
// colours (16, 8 or none) and glyphs, only what changed since the last frame sent.

#include <memory>

#include "toolkit/platform/display.h"
#include "toolkit/platform/ncurses_session.h"

namespace tk {

class NcursesDisplay : public Display {
 public:
  explicit NcursesDisplay(NcursesSession& session);
  ~NcursesDisplay() override;
  NcursesDisplay(const NcursesDisplay&) = delete;
  NcursesDisplay& operator=(const NcursesDisplay&) = delete;

  int width() const override;
  int height() const override;
  bool has_colors() const override;
  void present(const Screen& screen) override;
  void repaint(const Screen& screen) override;
  void ring_bell() override;
  void delay(int milliseconds) override;
  void suspend() override;
  void resume() override;
  void console_write(std::string_view text) override;

 private:
  struct Frames;
  NcursesSession& session_;
  std::unique_ptr<Frames> frames_;
};

}  // namespace tk
