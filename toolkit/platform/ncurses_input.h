#pragma once
// The input of a real terminal, through ncurses: its bytes, read one at a time and decoded into
// keys by the toolkit's own decoder, its mouse, Ctrl-Z, and the signals that ask the program to
// end, which become events for the key loop.

#include <memory>

#include "toolkit/platform/input.h"
#include "toolkit/platform/ncurses_session.h"

namespace tk {

class NcursesInput : public Input {
 public:
  explicit NcursesInput(NcursesSession& session);
  ~NcursesInput() override;
  NcursesInput(const NcursesInput&) = delete;
  NcursesInput& operator=(const NcursesInput&) = delete;

  bool has_mouse() const override;
  Event read_event() override;
  std::optional<Event> poll_event() override;
  int terminal_descriptor() const override;
  std::string console_read_line(const std::function<bool()>& ending) override;

 private:
  struct Reading;
  NcursesSession& session_;
  std::unique_ptr<Reading> reading_;
};

}  // namespace tk
