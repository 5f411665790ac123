#include "toolkit/line_editor.h"

#include <algorithm>

#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace tk {

KeyTable<SIMPLELINEEDITOR::Action> SIMPLELINEEDITOR::key_table() {
  KeyTable<Action> keys;
  keys.bind(kKeyLeft, Action::left)
      .bind(kKeyRight, Action::right)
      .bind(kKeyHome, Action::home)
      .bind(kKeyEnd, Action::end)
      .bind(kKeyBackspace, Action::erase_before)
      .bind(kKeyDel, Action::erase_at)
      .bind(kKeyEnter, Action::accept)
      .bind(MOUSELFT, Action::accept)
      .bind(kKeyEsc, Action::give_back)
      .bind(MOUSERT, Action::give_back)
      .bind(kKeyTyped, Action::type);
  return keys;
}

void SIMPLELINEEDITOR::READSTRING(std::string_view prompt, int row, int col, int max_len, int width,
                                  std::string& s) {
  Screen& sc = screen();
  int x = col, y = row, right = sc.width();
  if (RAWWINDOW* w = current_window(); w && (options_ & SEWINDOWRELATIVE)) {
    x = w->interior().x1 + col - 1;
    y = w->interior().y1 + row - 1;
    right = w->interior().x2;
  }
  const std::size_t prompt_room = static_cast<std::size_t>(std::max(right - x + 1, 0));
  sc.write(x, y, prompt.substr(0, std::min(prompt.size(), prompt_room)), COLORMONO(colors_.PROMPTCOLOR, colors_.PROMPTMONO));
  const int fx = x + static_cast<int>(prompt.size());
  const int visible = std::max(std::min(width, right - fx + 1), 1);
  const std::uint8_t field_attr = COLORMONO(colors_.SELFIELDCOLOR, colors_.SELFIELDMONO);
  const std::size_t max = static_cast<std::size_t>(std::max(max_len, 0));

  const std::size_t cells = static_cast<std::size_t>(visible);
  // A cell for the cursor just past the field, inside the window.
  const bool cell_after_field = fx + visible <= right;
  const bool one_character = max == 1;

  const KeyTable<Action> keys = key_table();
  std::string buf = s;
  std::size_t cursor = buf.size();
  std::size_t first = 0;
  const bool cursor_was_visible = sc.cursor_shown;
  show_cursor(true);
  for (bool done = false; !done;) {
    const bool full = buf.size() >= max;
    // A one-character field that holds its character takes the next one typed in its place,
    // wherever the cursor was put, so the cursor stands on it.
    const bool replaces = one_character && buf.size() == 1;
    const std::size_t mark = replaces ? 0 : cursor;
    // After the text of a full field the cursor stands just past the field, which so ends in the
    // text's last character: there is no cell left to type in.
    const std::size_t reach = full && mark == buf.size() && cell_after_field ? cells + 1 : cells;
    // The view never leaves cells blank that text could fill, and always holds the cursor.
    first = std::min(first, buf.size() + 1 > reach ? buf.size() + 1 - reach : 0);
    if (mark < first) first = mark;
    if (mark >= first + reach) first = mark - reach + 1;
    for (int i = 0; i < visible && fx + i <= right; ++i) {
      const std::size_t at = first + static_cast<std::size_t>(i);
      sc.put(fx + i, y, Cell{at < buf.size() ? static_cast<std::uint8_t>(buf[at]) : std::uint8_t{' '}, field_attr});
    }
    GOTOXY(fx + static_cast<int>(mark - first), y);

    const KeyEvent k = SIMPEDITCOMMANDS.CPGETKEY(AltKeys::whole);
    if (SIMPEDITCOMMANDS.handle_help(k, 0, this, kHelpField)) continue;
    const std::optional<Action> action = keys.action_of(k.key);
    if (!action) {
      // A field has nothing to scroll; a key the terminal sent that no one knows, and Alt with a
      // letter, are no typing and leave the text as it is; any other key the field has no use
      // for rings the bell.
      if (!is_mouse_wheel(k.key) && k.key != kKeyUnknown && !is_alt_key(k.key)) RINGBELL();
      continue;
    }
    switch (*action) {
      case Action::accept:
        s = (options_ & SETRIMBLANKS) ? TRIMSPACES(buf) : buf;
        last_command_ = CCDONE;
        done = true;
        break;
      case Action::give_back:
        last_command_ = CCQUIT;
        done = true;
        break;
      case Action::left:
        if (cursor > 0) --cursor;
        break;
      case Action::right:
        if (cursor < buf.size()) ++cursor;
        break;
      case Action::home: cursor = 0; break;
      case Action::end: cursor = buf.size(); break;
      case Action::erase_before:
        if (cursor > 0) buf.erase(--cursor, 1);
        break;
      case Action::erase_at:
        if (cursor < buf.size()) buf.erase(cursor, 1);
        break;
      case Action::type: {
        const std::uint8_t ch = key_char(k.key);
        const char c = (options_ & SEFORCEUPPER) ? UPCASE(static_cast<char>(ch)) : static_cast<char>(ch);
        if (buf.size() < max) {
          buf.insert(cursor++, 1, c);
        } else if (replaces) {
          buf[0] = c;  // a one-letter answer is changed by typing the new one
          cursor = 1;
        } else {
          RINGBELL();  // a full field
          if (on_full_) on_full_(max_len);
        }
        break;
      }
    }
  }
  show_cursor(cursor_was_visible);
}

}  // namespace tk
