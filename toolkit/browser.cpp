/*
 * Shows a text as a scrolling, framed view that is driven by keys and the mouse wheel. Loading
 * splits the text into lines with tabs already expanded, so drawing can cut each line at the left
 * offset without further work. Loading does not draw; the command loop redraws from the stored
 * lines before it waits for each key. The movements change only the top line and left offset,
 * which drawing then reads. The status procedure runs at the end of each redraw and so sees the
 * current position.
 */
#include "toolkit/browser.h"

#include <algorithm>
#include <system_error>

#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/string_helpers.h"

namespace tk {

// The border is forced on whatever the caller passes, since BROWSESTATUS writes on its bottom row.
BROWSER::BROWSER(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options)
    : COMMANDWINDOW(x1, y1, x2, y2, colors, options | WBORDERED, BROWSECOMMANDS) {}

// The old text and position are dropped before reading, so a failed read leaves an empty view with
// the error number set. OPENTEXT resets the error to 0 and is therefore called only on success.
void BROWSER::OPENFILE(const std::string& file_name) {
  file_name_ = file_name;
  lines_.clear();
  top_ = left_ = widest_ = 0;
  std::error_code ec;
  const std::string text = read_regular_file(file_name, ec);
  last_error_ = static_cast<std::uint16_t>(dos_error_number(ec));
  if (!ec) OPENTEXT(file_name, text);
}

void BROWSER::OPENTEXT(const std::string& name, std::string_view text) {
  file_name_ = name;
  lines_.clear();
  top_ = left_ = widest_ = 0;
  last_error_ = 0;
  std::size_t start = 0;
  // A final line end adds no empty line: "a\n" gives one line and "a\n\n" gives two. Empty text
  // gives none.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string expanded;
    for (char c : line) {
      // Tabs fill up to the next multiple of 8, counted in the expanded line: after "ab" a tab
      // adds 6 blanks, and after 8 characters it adds 8.
      if (c == '\t')
        expanded.append(8 - expanded.size() % 8, ' ');
      else
        expanded += c;
    }
    widest_ = std::max(widest_, expanded.size());
    lines_.push_back(std::move(expanded));
    start = end + 1;
  }
}

// The highest top line that still fills the window: 100 lines in 20 rows give 80. The comparison
// keeps the unsigned subtraction from wrapping when the text is shorter than the window.
std::size_t BROWSER::last_top() const {
  const auto rows = static_cast<std::size_t>(HEIGHT());
  return lines_.size() > rows ? lines_.size() - rows : 0;
}

void BROWSER::draw_contents() {
  RAWWINDOW::draw_contents();
  draw_text();
}

void BROWSER::draw_text() {
  // Blanking the interior first removes what is left of longer lines and of rows now past the end
  // of the text.
  surface().screen().fill(interior(), Cell{' ', text_attr()});
  for (int row = 1; row <= HEIGHT(); ++row) {
    const std::size_t line = top_ + static_cast<std::size_t>(row - 1);
    if (line >= lines_.size()) break;
    const std::string& text = lines_[line];
    if (left_ < text.size()) WFASTTEXT(std::string_view(text).substr(left_), row, 1);
  }
  // The frame must be redrawn before the status is written, or it would cover the status and an
  // older, longer status could show through.
  draw_frame();
  if (status_) status_(*this);
}

// PROCESS and taken_keys both take their keys from this table, so a binding added here reaches
// both; a new action also needs a case in PROCESS.
KeyTable<BROWSER::Action> BROWSER::key_table() {
  KeyTable<Action> keys;
  keys.bind(kKeyUp, Action::up)
      .bind(kKeyDown, Action::down)
      .bind(kKeyPgUp, Action::page_up)
      .bind(kKeyPgDn, Action::page_down)
      .bind(kKeyHome, Action::top)
      .bind(kKeyEnd, Action::bottom)
      .bind(kKeyLeft, Action::left)
      .bind(kKeyRight, Action::right)
      .bind(kMouseWheelUp, Action::wheel_up)
      .bind(kMouseWheelDown, Action::wheel_down)
      .bind(kKeyEsc, Action::leave)
      .bind(MOUSERT, Action::leave);
  return keys;
}

void BROWSER::PROCESS() {
  last_command_ = CCNONE;
  if (!is_drawn()) DRAW();
  const bool cursor_was_visible = screen().cursor_shown;
  show_cursor(false);
  const auto page = static_cast<std::size_t>(HEIGHT());
  constexpr auto wheel = static_cast<std::size_t>(kWheelRows);
  const KeyTable<Action> keys = key_table();
  // A key used by help or bound to no action goes back to the redraw and leaves the position
  // unchanged.
  while (last_command_ == CCNONE) {
    draw_text();
    const KeyEvent k = commands_.CPGETKEY();
    if (commands_.handle_help(k, 0, help_id(), kHelpBrowser)) continue;
    const std::optional<Action> action = keys.action_of(k.key);
    if (!action) continue;
    switch (*action) {
      case Action::up: top_ = top_ > 0 ? top_ - 1 : 0; break;
      case Action::down: top_ = std::min(top_ + 1, last_top()); break;
      case Action::page_up: top_ = top_ > page ? top_ - page : 0; break;
      case Action::page_down: top_ = std::min(top_ + page, last_top()); break;
      case Action::top: top_ = 0; break;
      case Action::bottom: top_ = last_top(); break;
      case Action::left: left_ = left_ > 0 ? left_ - 1 : 0; break;
      // Sideways movement may go as far as the widest line's length, where no text is left in
      // view.
      case Action::right: left_ = std::min(left_ + 1, widest_); break;
      case Action::wheel_up: top_ = top_ > wheel ? top_ - wheel : 0; break;
      case Action::wheel_down: top_ = std::min(top_ + wheel, last_top()); break;
      case Action::leave: last_command_ = CCQUIT; break;
    }
  }
  show_cursor(cursor_was_visible);
}

void BROWSESTATUS(BROWSER& b) {
  const Rect o = b.outer();
  const std::string status = " " + shown_name(b.file_name()) + "  Line " + LONG2STR(static_cast<long>(b.top_line())) + " of " +
                             LONG2STR(static_cast<long>(b.line_count())) + "  Col " +
                             LONG2STR(static_cast<long>(b.first_column())) + "  Esc leaves ";
  const std::uint8_t attr = b.color(b.colors().HEADERCOLOR, b.colors().HEADERMONO);
  // Two columns stay free at each end of the border, so an 80-column frame has room for 76
  // characters. The check below also keeps a negative width from becoming a huge length in the
  // cast.
  const int room = o.width() - 4;
  if (room > 0) screen().write(o.x1 + 2, o.y2, std::string_view(status).substr(0, static_cast<std::size_t>(room)), attr);
}

}  // namespace tk
