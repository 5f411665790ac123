/*
 * Writes text to the top window if there is one, otherwise cell by cell at the screen's cursor.
 */
#include "toolkit/console.h"

#include "toolkit/crt.h"
#include "toolkit/window.h"

namespace tk {
namespace {

constexpr std::uint8_t kScreenTextAttr = 0x07;

void screen_new_line() {
  Screen& sc = screen();
  sc.cursor_x = 1;
  if (sc.cursor_y < sc.height())
    ++sc.cursor_y;
  else
    sc.scroll_up(Rect{1, 1, sc.width(), sc.height()}, kScreenTextAttr);
}

}  // namespace

void WRITE(std::string_view text) {
  if (RAWWINDOW* w = current_window()) {
    w->write_text(text);
    return;
  }
  Screen& sc = screen();
  for (char ch : text) {
    // The wrap waits for the next character, so a row filled exactly leaves cursor_x at width + 1
    // and a following WRITELN adds no blank row.
    if (sc.cursor_x > sc.width()) screen_new_line();
    sc.put(sc.cursor_x, sc.cursor_y, Cell{static_cast<std::uint8_t>(ch), kScreenTextAttr});
    ++sc.cursor_x;
  }
}

void WRITELN(std::string_view text) {
  WRITE(text);
  if (RAWWINDOW* w = current_window())
    w->new_line();
  else
    screen_new_line();
}

}  // namespace tk
