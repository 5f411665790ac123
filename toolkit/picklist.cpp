/*
 * Shows a list of items in a window, in one column or snaking through several, and lets the user
 * move a highlight, mark items or choose one. Inside, current_, first_shown_ and marks_ count
 * items from 0; ITEMSTRING, choose and the selection sequence count from 1, so the code adds or
 * takes 1 wherever the two meet. PROCESS draws the rows, reads a key and acts on it, and nearly
 * every movement goes through move_to, which keeps the highlight on an item and in view. The wheel
 * is the exception: it moves the view and pulls the highlight along.
 */
#include "toolkit/picklist.h"

#include <algorithm>

#include "toolkit/crt.h"
#include "toolkit/system/string_helpers.h"

namespace tk {

PICKLIST::PICKLIST(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, int item_width,
                   std::size_t items, PICKORIENT orient, PICKCHOICE choice)
    : COMMANDWINDOW(x1, y1, x2, y2, colors, options, PICKCOMMANDS),
      item_width_(std::max(item_width, 1)),
      count_(items),
      orient_(orient),
      choice_(choice),
      marks_(choice == MULTIPLECHOICE ? items : 0, false) {}

void PICKLIST::SETSELECTMARKER(std::string first, std::string second) {
  marker_ = std::move(first);
  // Padded to the length of the first marker so that marked and unmarked rows line up; marker_
  // must therefore be set before this line.
  unmarker_ = PAD(second, marker_.size());
}

void PICKLIST::SETPADSIZE(int left, int right) {
  // A negative size would become a huge count when cell_text casts it to std::size_t.
  pad_left_ = std::max(left, 0);
  pad_right_ = std::max(right, 0);
}

int PICKLIST::column_count() const {
  if (orient_ == PICKVERTICAL) return 1;
  // Only whole columns count: a width of 40 with items of 12 gives 3 and leaves 4 cells over. An
  // item wider than the window still gets one column.
  return std::max(WIDTH() / item_width_, 1);
}

// Starts over with a new number of items and drops all marks. current counts from 1; 0 also means
// the first item, and a number past the end is brought back to the last by move_to.
void PICKLIST::set_items(std::size_t items, std::size_t current) {
  count_ = items;
  current_ = first_shown_ = 0;
  marks_.assign(choice_ == MULTIPLECHOICE ? items : 0, false);
  move_to(current > 0 ? current - 1 : 0);
}

char PICKLIST::first_char(std::size_t item) const {
  const std::string row = ITEMSTRING(item);
  return row.empty() ? '\0' : row.front();
}

std::string PICKLIST::cell_text(std::size_t index) const {
  std::string text;
  if (!marker_.empty()) text = marks_[index] ? marker_ : unmarker_;
  text += std::string(static_cast<std::size_t>(pad_left_), ' ') + ITEMSTRING(index + 1) +
          std::string(static_cast<std::size_t>(pad_right_), ' ');
  // A single column widens by the marker, up to the window's width. In a snaking list the columns
  // stand item_width_ apart, so there the marker takes its room from the text.
  const int width = orient_ == PICKVERTICAL ? std::min(item_width_ + static_cast<int>(marker_.size()), WIDTH()) : item_width_;
  return PAD(text.substr(0, static_cast<std::size_t>(std::max(width, 0))), static_cast<std::size_t>(std::max(width, 0)));
}

// Moves first_shown_ just far enough, by whole columns in a snaking list. With 10 rows and a page
// of 30, going from first_shown_ 0 to item 34 gives (34 / 10 + 1) * 10 - 30 = 10, so that items 10
// to 39 are in view.
void PICKLIST::scroll_into_view() {
  if (count_ == 0) return;
  const std::size_t step = orient_ == PICKVERTICAL ? 1 : static_cast<std::size_t>(rows());
  if (current_ < first_shown_)
    first_shown_ = current_ / step * step;
  else if (current_ >= first_shown_ + page())
    first_shown_ = (current_ / step + 1) * step - page();
}

void PICKLIST::move_to(std::size_t index) {
  // Without this, count_ - 1 would wrap round on an empty list. Callers may pass an index past the
  // end, as Down and PgDn do.
  if (count_ == 0) return;
  current_ = std::min(index, count_ - 1);
  scroll_into_view();
}

// The rows in view move, a column at a time in a snaking list; the highlight stays on its item
// unless that would take it out of view.
void PICKLIST::scroll_by_wheel(bool down) {
  if (count_ <= page()) return;
  const bool vertical = orient_ == PICKVERTICAL;
  const std::size_t step = vertical ? static_cast<std::size_t>(kWheelRows) : static_cast<std::size_t>(rows());
  // The furthest start that still fills the page, rounded up to a whole column when snaking: 45
  // items, a page of 30 and 10 rows give (15 + 9) / 10 * 10 = 20, leaving the last column half
  // full.
  const std::size_t last_first = vertical ? count_ - page() : (count_ - page() + step - 1) / step * step;
  first_shown_ = down ? std::min(first_shown_ + step, last_first) : (first_shown_ > step ? first_shown_ - step : 0);
  current_ = std::clamp(current_, first_shown_, std::min(first_shown_ + page(), count_) - 1);
}

void PICKLIST::draw_rows() {
  const COLORSET& c = colors();
  const Rect in = interior();
  // Clears the cells that no item covers, such as those after the end of the list.
  surface().screen().fill(in, Cell{' ', text_attr()});
  for (std::size_t k = 0; k < page() && first_shown_ + k < count_; ++k) {
    const std::size_t index = first_shown_ + k;
    const bool highlighted = index == current_;
    const bool marked = choice_ == MULTIPLECHOICE && marks_[index];
    std::uint8_t attr = color(c.TEXTCOLOR, c.TEXTMONO);
    if (highlighted && marked)
      attr = color(c.ALTSELITEMCOLOR, c.ALTSELITEMMONO);
    else if (highlighted)
      attr = color(c.SELITEMCOLOR, c.SELITEMMONO);
    else if (marked)
      attr = color(c.ALTITEMCOLOR, c.ALTITEMMONO);
    // Items run down a column before going on to the next: with 10 rows, k = 23 lands in column 2,
    // row 3, both counted from 0.
    const int col = static_cast<int>(k / static_cast<std::size_t>(rows()));
    const int row = static_cast<int>(k % static_cast<std::size_t>(rows()));
    WFASTWRITE(cell_text(index), row + 1, col * item_width_ + 1, attr);
  }
}

void PICKLIST::draw_contents() {
  scroll_into_view();
  draw_rows();
}

std::size_t PICKLIST::GETSELECTEDCOUNT() const {
  return static_cast<std::size_t>(std::count(marks_.begin(), marks_.end(), true));
}

// Must come before NEXTSELECTED to walk the marks from the top; it already returns the first
// marked item.
bool PICKLIST::INITSEQUENCE(std::size_t& item) {
  sequence_ = 0;
  return NEXTSELECTED(item);
}

bool PICKLIST::NEXTSELECTED(std::size_t& item) {
  while (sequence_ < marks_.size()) {
    // After the increment sequence_ is both the next index to test and the number, from 1, of the
    // item just tested: a mark at index 2 gives item 3. When no mark is left, item stays as it
    // was.
    if (marks_[sequence_++]) {
      item = sequence_;
      return true;
    }
  }
  return false;
}

bool PICKLIST::choose(std::size_t /*item*/) {
  last_command_ = CCSELECT;
  return true;
}

// Both ends are included and count from 1, which leaves 0 free to mean that nothing was found.
std::size_t PICKLIST::find_first_char(char wanted, std::size_t from, std::size_t to) const {
  for (std::size_t item = from; item <= to; ++item)
    if (UPCASE(first_char(item)) == wanted) return item;
  return 0;
}

// From the row after the highlight to the end, then from the top to the highlight itself.
void PICKLIST::search(char c) {
  if (count_ == 0) return;
  const char wanted = UPCASE(c);
  const std::size_t highlighted = current_ + 1;
  std::size_t found = highlighted < count_ ? find_first_char(wanted, highlighted + 1, count_) : 0;
  if (found == 0) found = find_first_char(wanted, 1, highlighted);
  if (found == 0) {
    RINGBELL();
    return;
  }
  move_to(found - 1);
}

bool PICKLIST::on_click(const KeyEvent& k) {
  const Rect in = interior();
  if (!in.contains(k.x, k.y)) {
    // The lines just above and below the interior act as page up and page down when PKMOUSEPAGE is
    // on.
    if ((pk_options_ & PKMOUSEPAGE) && k.x >= in.x1 && k.x <= in.x2) {
      if (k.y == in.y1 - 1) move_to(current_ >= page() ? current_ - page() : 0);
      if (k.y == in.y2 + 1) move_to(current_ + page());
    }
    return false;
  }
  const std::size_t col = static_cast<std::size_t>((k.x - in.x1) / item_width_);
  const std::size_t index = first_shown_ + col * static_cast<std::size_t>(rows()) + static_cast<std::size_t>(k.y - in.y1);
  // Refuses the cells left over beside the last whole column, which would otherwise count as items
  // of a column that is not drawn, and the blank places after the last item.
  if (col >= static_cast<std::size_t>(column_count()) || index >= count_) return false;
  if (index != current_) {
    move_to(index);
  } else if (choice_ == MULTIPLECHOICE) {
    marks_[index] = !marks_[index];  // where several are chosen, Enter ends the list
  } else {
    return choose(index + 1);
  }
  return false;
}

std::uint16_t PICKLIST::help_index() const {
  std::uint16_t index = kHelpPickList;
  if (choice_ == MULTIPLECHOICE) index |= kHelpMarks;
  if (search_ == PICKCHARSEARCH) index |= kHelpSearch;
  if (orient_ == PICKSNAKING) index |= kHelpColumns;
  if (!program_keys().empty()) index |= kHelpExitKeys;
  return index;
}

KeyTable<PICKLIST::Action> PICKLIST::key_table() const {
  KeyTable<Action> keys;
  for (const ProgramKey& k : program_keys()) keys.bind(k.key, Action::program_key);
  keys.bind(kKeyUp, Action::up).bind(kKeyDown, Action::down);
  // Only a snaking list has columns to cross; otherwise Left and Right are not bound here.
  if (orient_ == PICKSNAKING) keys.bind(kKeyLeft, Action::column_left).bind(kKeyRight, Action::column_right);
  keys.bind(kKeyPgUp, Action::page_up)
      .bind(kKeyPgDn, Action::page_down)
      .bind(kKeyHome, Action::first)
      .bind(kKeyEnd, Action::last)
      .bind(kMouseWheelUp, Action::wheel_up)
      .bind(kMouseWheelDown, Action::wheel_down)
      .bind(kKeyEnter, Action::choose)
      .bind(kKeyEsc, Action::leave)
      .bind(MOUSERT, Action::leave)
      .bind(MOUSELFT, Action::click);
  // Before the search, which would take the space bar too.
  if (choice_ == MULTIPLECHOICE) keys.bind(' ', Action::mark);
  if (search_ == PICKCHARSEARCH) keys.bind(kKeyTyped, Action::search);
  return keys;
}

void PICKLIST::PROCESS() {
  last_command_ = CCNONE;
  if (!is_drawn()) DRAW();
  const bool cursor_was_visible = screen().cursor_shown;
  show_cursor(false);
  // Built once for the whole run, so program keys added while it is going on count from the next
  // PROCESS.
  const KeyTable<Action> keys = key_table();
  for (bool done = false; !done;) {
    draw_rows();
    // Choosing may have reloaded the list on another number of rows.
    const std::size_t column = static_cast<std::size_t>(rows());
    const KeyEvent k = commands_.CPGETKEY();
    if (commands_.handle_help(k, 0, help_id(), help_index())) continue;
    const std::optional<Action> action = keys.action_of(k.key);
    if (!action) continue;
    switch (*action) {
      case Action::program_key: done = take_program_key(k.key); break;
      case Action::up: move_to(current_ > 0 ? current_ - 1 : 0); break;
      case Action::down: move_to(current_ + 1); break;
      case Action::column_left: move_to(current_ >= column ? current_ - column : 0); break;
      case Action::column_right:
        // Stays put when there is no item in the same row of the next column, whereas column_left
        // goes to the first item when there is no column before.
        if (current_ + column < count_) move_to(current_ + column);
        break;
      case Action::page_up: move_to(current_ >= page() ? current_ - page() : 0); break;
      case Action::page_down: move_to(current_ + page()); break;
      case Action::first: move_to(0); break;
      case Action::last: move_to(count_ > 0 ? count_ - 1 : 0); break;
      case Action::wheel_up:
      case Action::wheel_down: scroll_by_wheel(*action == Action::wheel_down); break;
      case Action::choose:
        // An empty list has no item to hand to choose, so Enter ends it here.
        if (count_ == 0) {
          last_command_ = CCSELECT;
          done = true;
        } else {
          done = choose(current_ + 1);
        }
        break;
      case Action::leave:
        last_command_ = CCQUIT;
        done = true;
        break;
      case Action::click: done = on_click(k); break;
      case Action::mark:
        if (count_ > 0) marks_[current_] = !marks_[current_];
        break;
      case Action::search: search(static_cast<char>(key_char(k.key))); break;
    }
  }
  show_cursor(cursor_was_visible);
}

}  // namespace tk
