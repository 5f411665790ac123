/*
 * Splits the given lines into rows, sizes a window to them and runs a loop of drawing, reading a
 * key and acting on it until a closing key arrives. The index of the first visible row is the
 * loop's only scrolling state; drawing reads it and the key actions keep it between zero and the
 * last full page. Keys become actions through a table built once per popup, so the loop never
 * compares scroll keys itself. The band's position and width are taken from the dialog settings on
 * each call.
 */
#include "dialogs/text_popup.h"

#include <algorithm>
#include <optional>

#include "dialogs/main_colors.h"
#include "dialogs/settings.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/key_table.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUUTILS {
namespace {

// The text stands a blank in from each side of the band.
constexpr int kMargin = 1;
// Under the text: a blank row, then the row of the keys.
constexpr int kRowsBelowText = 2;
const std::string kScrollKeys = "   Up, Down scroll";

enum class Action { up, down, page_up, page_down, top, bottom, wheel_up, wheel_down, close };

// The lines as rows of the popup: a line too wide goes on in the next row.
std::vector<std::string> rows_of(const std::vector<std::string>& lines, std::size_t width) {
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    std::size_t from = 0;
    // The body runs before the test so that an empty line still yields one blank row. With width
    // 10, a line of 25 gives rows of 10, 10 and 5, and one of 20 gives exactly two. The width must
    // not be zero, or the loop would not end.
    do {
      rows.push_back(line.substr(from, width));
      from += width;
    } while (from < line.size());
  }
  return rows;
}

tk::KeyTable<Action> key_table(bool scrolls, std::span<const tk::KeyCode> closing) {
  tk::KeyTable<Action> keys;
  for (const tk::KeyCode k : closing) keys.bind(k, Action::close);
  keys.bind(tk::kKeyEsc, Action::close).bind(tk::MOUSERT, Action::close);
  // When everything fits, the scroll keys stay unbound unless the caller closes with them, and the
  // loop ignores them.
  if (scrolls)
    keys.bind(tk::kKeyUp, Action::up)
        .bind(tk::kKeyDown, Action::down)
        .bind(tk::kKeyPgUp, Action::page_up)
        .bind(tk::kKeyPgDn, Action::page_down)
        .bind(tk::kKeyHome, Action::top)
        .bind(tk::kKeyEnd, Action::bottom)
        .bind(tk::kMouseWheelUp, Action::wheel_up)
        .bind(tk::kMouseWheelDown, Action::wheel_down);
  return keys;
}

}  // namespace

std::size_t text_popup_width() { return static_cast<std::size_t>(settings().band.width() - 2 * kMargin); }

tk::KeyCode text_popup(const std::string& HEADER, const std::vector<std::string>& lines, const std::string& keys,
                       std::span<const tk::KeyCode> closing) {
  const tk::Rect& band = settings().band;
  const std::vector<std::string> rows = rows_of(lines, text_popup_width());
  // The frame's last row is the last row of the smallest screen at most.
  const int last_row = std::min(tk::SCREENHEIGHT(), tk::kSmallestScreen.height) - 1;
  // With last_row 24 and the band starting on row 5, 24 - 5 + 1 - 2 leaves 18 text rows. A band
  // placed very low still gets one.
  const int room = std::max(last_row - band.y1 + 1 - kRowsBelowText, 1);
  const int shown = std::min(static_cast<int>(rows.size()), room);
  const bool scrolls = static_cast<int>(rows.size()) > shown;
  tk::RAWWINDOW popup(band.x1, band.y1, band.x2, band.y1 + shown + kRowsBelowText - 1, MAINCOLORS,
                      tk::WBORDERED | tk::WCLEAR);
  if (!HEADER.empty()) popup.WFRAME.ADDHEADER(" " + HEADER + " ", tk::HETC);
  popup.DRAW();
  // Leaves before the cursor is hidden, so there is nothing to restore; the caller gets the same
  // result as for Esc.
  if (popup.RAWERROR() != 0) {
    tk::RINGBELL();
    return tk::kKeyEsc;
  }
  const std::uint8_t text_attr = tk::COLORMONO(MAINCOLORS.TEXTCOLOR, MAINCOLORS.TEXTMONO);
  const std::uint8_t keys_attr = tk::COLORMONO(MAINCOLORS.HIGHLIGHTCOLOR, MAINCOLORS.HIGHLIGHTMONO);
  const int keys_row = shown + kRowsBelowText;
  const std::size_t page = static_cast<std::size_t>(shown);
  // Cannot wrap below zero, since the page is never larger than the row count. 30 rows with 18
  // shown give 12, whose view is rows 13-30.
  const std::size_t last_top = rows.size() - page;
  std::size_t top = 0;
  const auto draw = [&] {
    const bool mouse_was_shown = tk::HIDEMOUSEPRIM();
    // Padding to the full width overwrites what a longer row left there before scrolling.
    for (std::size_t r = 0; r < page; ++r)
      popup.WFASTWRITE(tk::PAD(rows[top + r], text_popup_width()), static_cast<int>(r) + 1, 1 + kMargin, text_attr);
    std::string named = keys;
    if (scrolls) {
      named += kScrollKeys;
      const std::string where = "rows " + std::to_string(top + 1) + "-" + std::to_string(top + page) + " of " +
                                std::to_string(rows.size());
      // The padding pushes the row count to the right edge of the text.
      named = tk::PAD(named, text_popup_width() - where.size()) + where;
    }
    popup.WFASTWRITE(named, keys_row, 1 + kMargin, keys_attr);
    tk::SHOWMOUSEPRIM(mouse_was_shown);
  };
  const bool cursor_was_visible = tk::screen().cursor_shown;
  tk::show_cursor(false);
  const tk::KeyTable<Action> table = key_table(scrolls, closing);
  constexpr std::size_t notch = tk::kWheelRows;
  tk::KeyCode closed_by = tk::kKeyEsc;
  for (bool done = false; !done;) {
    draw();
    const tk::KeyEvent k = tk::SIMPEDITCOMMANDS.CPGETKEY();
    const std::optional<Action> action = table.action_of(k.key);
    if (!action) continue;
    switch (*action) {
      case Action::up: top = top > 0 ? top - 1 : 0; break;
      case Action::down: top = std::min(top + 1, last_top); break;
      // Compared before subtracting because the index is unsigned and would wrap past zero.
      case Action::page_up: top = top > page ? top - page : 0; break;
      case Action::page_down: top = std::min(top + page, last_top); break;
      case Action::top: top = 0; break;
      case Action::bottom: top = last_top; break;
      case Action::wheel_up: top = top > notch ? top - notch : 0; break;
      case Action::wheel_down: top = std::min(top + notch, last_top); break;
      case Action::close:
        // Esc and the right button are merged into one code, so callers test for a single value.
        closed_by = k.key == tk::MOUSERT || tk::key_char(k.key) == 27 ? tk::kKeyEsc : k.key;
        done = true;
        break;
    }
  }
  tk::show_cursor(cursor_was_visible);
  return closed_by;
}

}  // namespace KUUTILS
