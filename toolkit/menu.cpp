/*
 * Builds a tree of menu levels and runs it from the keyboard and the mouse until an item is chosen
 * or the user leaves. Items go into the level on top of the building_ stack, which starts as the
 * bar. Each level owns its items and an item owns its submenu, so building_ and open_ are plain
 * pointers into that tree. PROCESS redraws, reads a key, turns it into an Action through key_table
 * and lets a handler act on the active level: the open submenu if there is one, otherwise the bar.
 * A handler that returns true ends the loop.
 */
#include "toolkit/menu.h"

#include <algorithm>

#include "toolkit/crt.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/string_helpers.h"

namespace tk {

// One level of the menu, the bar or a submenu. current is an index into items, or -1 when no item
// can be highlighted, and code that uses it must allow for that.
struct MenuLevel {
  ORIENTATION orient = HORIZONTAL;
  std::unique_ptr<RAWWINDOW> window;  // submenus only; the bar is the menu itself
  std::vector<std::unique_ptr<MENUITEMNODE>> items;
  int current = -1;

  // display_pos counts from 1 and both ends of the result are inclusive: with in.x1 = 5, a
  // horizontal item of four letters at display_pos 3 covers columns 7 to 10. Drawing and clicks
  // both use this, so they agree on where an item is.
  Rect span(const RAWWINDOW& w, const MENUITEMNODE& item) const {
    const Rect in = w.interior();
    const int len = static_cast<int>(item.text.size());
    if (orient == HORIZONTAL) return Rect{in.x1 + item.display_pos - 1, in.y1, in.x1 + item.display_pos + len - 2, in.y1};
    return Rect{in.x1, in.y1 + item.display_pos - 1, in.x1 + len - 1, in.y1 + item.display_pos - 1};
  }

  int first_selectable() const {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (!items[i]->is_protected) return static_cast<int>(i);
    return -1;
  }

  // Goes round the level past protected items and stops at the first free one. Adding n keeps the
  // index from going negative: from item 0 of 4, a step of -1 gives (-1 + 4) % 4 = 3. As k runs up
  // to n, a lone free item finds itself again.
  void step(int direction) {
    const int n = static_cast<int>(items.size());
    if (n == 0 || current < 0) return;
    for (int k = 1; k <= n; ++k) {
      const int i = ((current + direction * k) % n + n) % n;
      if (!items[static_cast<std::size_t>(i)]->is_protected) {
        current = i;
        return;
      }
    }
  }

  MENUITEMNODE* current_item() const {
    return current >= 0 ? items[static_cast<std::size_t>(current)].get() : nullptr;
  }
};

char MENUITEMNODE::hot_char() const {
  // select_pos counts from 1; one outside the text gives '\0', which draw_level takes to mean that
  // no letter is picked out.
  if (select_pos < 1 || select_pos > static_cast<int>(text.size())) return '\0';
  return UPCASE(text[static_cast<std::size_t>(select_pos - 1)]);
}

MENU::MENU(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, ORIENTATION orient)
    : COMMANDWINDOW(x1, y1, x2, y2, colors, options, MENUCOMMANDS), bar_(std::make_unique<MenuLevel>()) {
  bar_->orient = orient;
  building_.push_back(bar_.get());
}

MENU::~MENU() {
  // Called from the destructor, this runs MENU's own ERASE, so an open submenu is taken off too
  // while its level still exists.
  if (is_drawn() && crt_active()) ERASE();
}

void MENU::ADDITEMHELP(std::string text, int display_pos, int select_pos, std::uint32_t code, std::string help) {
  if (building_.empty()) {
    record_error(ECBADMENUITEM);
    return;
  }
  MenuLevel& level = *building_.back();
  const RAWWINDOW& w = level.window ? *level.window : *this;
  const int len = static_cast<int>(text.size());
  // The last cell counts: in a width of 10, four letters fit at position 7 (7 + 4 - 1 = 10) but
  // not at 8. An item that fails the test is recorded as an error and still added.
  const bool fits = level.orient == HORIZONTAL
                        ? display_pos >= 1 && display_pos + len - 1 <= w.WIDTH()
                        : display_pos >= 1 && display_pos <= w.HEIGHT() && len <= w.WIDTH();
  if (!fits || select_pos < 1 || select_pos > len) record_error(ECBADMENUITEM);
  auto item = std::make_unique<MENUITEMNODE>();
  item->text = std::move(text);
  item->display_pos = display_pos;
  item->select_pos = select_pos;
  item->code = code;
  item->help = std::move(help);
  level.items.push_back(std::move(item));
}

void MENU::ADDFRAMEDSUBMENU(int x1, int y1, int x2, int y2, ORIENTATION orient, const FRAMEARRAY& frame) {
  if (building_.empty() || building_.back()->items.empty()) {
    record_error(ECBADMENUITEM);
    return;
  }
  auto sub = std::make_unique<MenuLevel>();
  sub->orient = orient;
  sub->window = std::make_unique<RAWWINDOW>(x1, y1, x2, y2, colors(), WBORDERED | WCLEAR);
  sub->window->WFRAME.SETFRAMETYPE(frame);
  if (sub->window->RAWERROR() != 0) record_error(sub->window->RAWERROR());
  // Taken before the move, which leaves sub empty. From then on the item owns the level and
  // building_ only points to it.
  MenuLevel* raw = sub.get();
  building_.back()->items.back()->submenu = std::move(sub);
  building_.push_back(raw);
}

// Goes back to the level that holds the submenu. Called for the bar itself it empties the stack,
// after which ADDITEMHELP and ADDFRAMEDSUBMENU record an error and add nothing.
void MENU::ITEMSDONE() {
  if (!building_.empty()) building_.pop_back();
}

// Goes through the items of a level before the submenus below them, so of two items with the same
// code the bar's is found first. An unknown code gives nullptr, which PROTECTITEM and
// UNPROTECTITEM ignore.
MENUITEMNODE* MENU::find(std::uint32_t code) {
  std::vector<MenuLevel*> todo{bar_.get()};
  while (!todo.empty()) {
    MenuLevel* level = todo.back();
    todo.pop_back();
    for (auto& item : level->items) {
      if (item->code == code) return item.get();
      if (item->submenu) todo.push_back(item->submenu.get());
    }
  }
  return nullptr;
}

void MENU::PROTECTITEM(std::uint32_t code) {
  if (MENUITEMNODE* item = find(code)) item->is_protected = true;
}

void MENU::UNPROTECTITEM(std::uint32_t code) {
  if (MENUITEMNODE* item = find(code)) item->is_protected = false;
}

MenuLevel& MENU::active_level() { return open_ ? *open_ : *bar_; }

void MENU::notify() {
  // The item passed is nullptr when the active level has no current one, so the procedure must
  // accept that. Callers set current and open_ first, since these decide which item it is told of.
  if (current_proc_) current_proc_(active_level().current_item(), this);
}

void MENU::draw_level(const MenuLevel& level, RAWWINDOW& window) {
  const COLORSET& c = colors();
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    const MENUITEMNODE& item = *level.items[i];
    const bool selected = static_cast<int>(i) == level.current;
    std::uint8_t attr = color(c.TEXTCOLOR, c.TEXTMONO), hot = color(c.HIGHITEMCOLOR, c.HIGHITEMMONO);
    // Tested before the selection: a protected item keeps its own colours even when it is current,
    // and its hot letter does not stand out.
    if (item.is_protected) {
      attr = hot = color(c.PROITEMCOLOR, c.PROITEMMONO);
    } else if (selected) {
      attr = color(c.SELITEMCOLOR, c.SELITEMMONO);
      hot = color(c.ALTSELITEMCOLOR, c.ALTSELITEMMONO);
    }
    const Rect r = level.span(window, item);
    surface().screen().write(r.x1, r.y1, item.text, attr);
    if (item.hot_char() != '\0') {
      const int off = item.select_pos - 1;
      const auto ch = static_cast<std::uint8_t>(item.text[static_cast<std::size_t>(off)]);
      surface().screen().put(r.x1 + off, r.y1, Cell{ch, hot});
    }
  }
}

void MENU::draw_contents() {
  RAWWINDOW::draw_contents();
  draw_level(*bar_, *this);
}

void MENU::redraw() {
  draw_level(*bar_, *this);
  // Drawn after the bar, so that the submenu stays on top where the two overlap.
  if (open_) draw_level(*open_, *open_->window);
}

// Works from the bar's current item, whichever level is active. open_ is set before notify so that
// the procedure hears of the submenu's item; each opening starts again at the first free one.
void MENU::open_submenu() {
  MENUITEMNODE* item = bar_->current_item();
  if (item == nullptr || !item->submenu || open_ == item->submenu.get()) return;
  open_ = item->submenu.get();
  open_->current = open_->first_selectable();
  open_->window->DRAW();
  draw_level(*open_, *open_->window);
  notify();
}

void MENU::close_submenu() {
  if (!open_) return;
  // The window is erased while open_ still leads to it, and open_ is cleared before notify so that
  // the procedure is told of the bar's item.
  open_->window->ERASE();
  open_ = nullptr;
  notify();
}

// Only a final item sets choice_. Opening a submenu or quitting leaves it alone, so MENUCHOICE can
// still hold the code of an earlier run unless the last command is CCSELECT.
bool MENU::choose(MENUITEMNODE& item) {
  if (item.submenu) {
    open_submenu();
    return false;
  }
  choice_ = item.code;
  last_command_ = CCSELECT;
  return true;
}

bool MENU::on_click(const KeyEvent& k) {
  std::vector<std::pair<MenuLevel*, RAWWINDOW*>> levels;
  // The open submenu is tried before the bar because it is drawn over it.
  if (open_) levels.emplace_back(open_, open_->window.get());
  levels.emplace_back(bar_.get(), this);
  for (auto [level, window] : levels) {
    for (std::size_t i = 0; i < level->items.size(); ++i) {
      MENUITEMNODE& item = *level->items[i];
      if (!level->span(*window, item).contains(k.x, k.y)) continue;
      const int index = static_cast<int>(i);
      if (item.is_protected) {
        report_error(0, ECPROTECTEDITEM, "protected item");
        return false;
      }
      if (level == bar_.get() && open_) {
        if (bar_->current == index) return false;  // its submenu is open already
        close_submenu();
      }
      // A first click only highlights the item and a second one chooses it, unless MNSELECTONCLICK
      // makes the first enough.
      const bool was_current = level->current == index;
      level->current = index;
      if (was_current || (mn_options_ & MNSELECTONCLICK)) return choose(item);
      notify();
      return false;
    }
  }
  return false;
}

bool MENU::on_letter(std::uint8_t ch) {
  MenuLevel& level = active_level();
  const char wanted = UPCASE(static_cast<char>(ch));
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    MENUITEMNODE& item = *level.items[i];
    // The first item with this letter decides, even if it is protected; a later one with the same
    // letter is not reached by typing.
    if (item.hot_char() != wanted) continue;
    if (item.is_protected) {
      report_error(0, ECPROTECTEDITEM, "protected item");
      return false;
    }
    level.current = static_cast<int>(i);
    notify();
    if (mn_options_ & MNSELECTONMATCH) return choose(item);
    return false;
  }
  report_error(0, ECBADMENUITEM, "no item for this letter");
  return false;
}

bool MENU::has_submenus() const {
  return std::any_of(bar_->items.begin(), bar_->items.end(), [](const auto& item) { return item->submenu != nullptr; });
}

bool MENU::has_protected_items() const {
  std::vector<const MenuLevel*> todo{bar_.get()};
  while (!todo.empty()) {
    const MenuLevel* level = todo.back();
    todo.pop_back();
    for (const auto& item : level->items) {
      if (item->is_protected) return true;
      if (item->submenu) todo.push_back(item->submenu.get());
    }
  }
  return false;
}

// The program's keys first: they act from anywhere in the menu. Along the active level, the arrows
// of its orientation; across the levels, those of the other, which open a submenu from the bar
// and close it again.
KeyTable<MENU::Action> MENU::key_table() const {
  KeyTable<Action> keys;
  for (const ProgramKey& k : program_keys()) keys.bind(k.key, Action::program_key);
  // The arrows along a level follow the orientation of the active one, while those that open and
  // close a submenu, below, follow the bar's: Down opens from a horizontal bar, Right from a
  // vertical one.
  const bool horizontal = active_level().orient == HORIZONTAL;
  keys.bind(horizontal ? kKeyLeft : kKeyUp, Action::previous)
      .bind(horizontal ? kKeyRight : kKeyDown, Action::next)
      .bind(kKeyHome, Action::first)
      .bind(kKeyEnd, Action::last);
  if (open_)
    keys.bind(bar_->orient == HORIZONTAL ? kKeyUp : kKeyLeft, Action::close_submenu);
  else if (has_submenus())
    keys.bind(bar_->orient == HORIZONTAL ? kKeyDown : kKeyRight, Action::open_submenu);
  keys.bind(kKeyEnter, Action::choose)
      .bind(kKeyEsc, Action::back)
      .bind(MOUSERT, Action::back)
      .bind(MOUSELFT, Action::click);
  if (mn_options_ & MNALPHAMATCH) keys.bind(kKeyTyped, Action::letter);
  return keys;
}

std::uint16_t MENU::help_index() const {
  std::uint16_t index = kHelpMenu;
  if (mn_options_ & MNALPHAMATCH) index |= kHelpSearch;
  if (has_submenus()) index |= kHelpSubmenus;
  if (open_) index |= kHelpInSubmenu;
  if (has_protected_items()) index |= kHelpProtected;
  if (!program_keys().empty()) index |= kHelpExitKeys;
  return index;
}

void MENU::PROCESS() {
  last_command_ = CCNONE;
  if (!is_drawn()) DRAW();
  // A choice made in a submenu leaves it open on the screen, so a new run closes it before
  // starting again on the bar.
  close_submenu();
  bar_->current = bar_->first_selectable();
  notify();
  const bool cursor_was_visible = screen().cursor_shown;
  show_cursor(false);
  for (bool done = false; !done;) {
    redraw();
    const KeyEvent k = commands_.CPGETKEY();
    if (commands_.handle_help(k, 0, help_id(), help_index())) continue;
    // The table is built anew for each key, since opening or closing a submenu changes which
    // arrows apply.
    const std::optional<Action> action = key_table().action_of(k.key);
    if (!action) continue;
    MenuLevel& level = active_level();
    switch (*action) {
      case Action::program_key: done = take_program_key(k.key); break;
      case Action::previous:
      case Action::next:
        level.step(*action == Action::next ? 1 : -1);
        notify();
        break;
      case Action::first:
      case Action::last:
        level.current = level.first_selectable();
        // One step back from the first free item wraps round to the last free one: with items 0
        // and 3 of 4 protected, it goes from 1 past 0 and 3 to 2.
        if (*action == Action::last) level.step(-1);
        notify();
        break;
      case Action::open_submenu: open_submenu(); break;
      case Action::close_submenu: close_submenu(); break;
      case Action::choose:
        if (MENUITEMNODE* item = level.current_item()) done = choose(*item);
        break;
      case Action::back:
        if (open_) {
          close_submenu();
        } else {
          last_command_ = CCQUIT;
          done = true;
        }
        break;
      case Action::click: done = on_click(k); break;
      case Action::letter: done = on_letter(key_char(k.key)); break;
    }
  }
  show_cursor(cursor_was_visible);
}

// Takes the submenu off before the bar and, unlike close_submenu, does not call the current-item
// procedure.
void MENU::ERASE() {
  if (open_) {
    open_->window->ERASE();
    open_ = nullptr;
  }
  COMMANDWINDOW::ERASE();
}

}  // namespace tk
