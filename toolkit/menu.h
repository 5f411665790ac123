#pragma once
// Menus: a bar of items, each with a hot letter, a help text and an optional framed submenu.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/command.h"
#include "toolkit/frame.h"
#include "toolkit/key_table.h"

namespace tk {

enum class ORIENTATION { HORIZONTAL, VERTICAL };
using enum ORIENTATION;

inline constexpr std::uint16_t MNALPHAMATCH = 0x0001;
inline constexpr std::uint16_t MNSELECTONMATCH = 0x0002;
inline constexpr std::uint16_t MNALLOWPENDING = 0x0004;
inline constexpr std::uint16_t MNARROWSELECT = 0x0008;
inline constexpr std::uint16_t MNPOPONSELECT = 0x0010;
inline constexpr std::uint16_t MNALLHOTSPOTS = 0x0020;
inline constexpr std::uint16_t MNUSEITEMFORTOPIC = 0x0040;
inline constexpr std::uint16_t MNSELECTONCLICK = 0x0080;
inline constexpr std::uint16_t MNALTMATCH = 0x0800;

class MENU;
struct MenuLevel;

class MENUITEMNODE {
 public:
  const std::string& HELPSTRING() const { return help; }

  std::string text;
  int display_pos;
  int select_pos;
  std::uint32_t code;
  std::string help;
  bool is_protected = false;
  std::unique_ptr<MenuLevel> submenu;

  char hot_char() const;
};

using CurrentItemProc = std::function<void(MENUITEMNODE* current, MENU* menu)>;

class MENU : public COMMANDWINDOW {
 public:
  MENU(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, ORIENTATION orient);
  ~MENU() override;

  void MNOPTIONSON(std::uint16_t options) { mn_options_ |= options; }
  void MNOPTIONSOFF(std::uint16_t options) { mn_options_ &= static_cast<std::uint16_t>(~options); }
  // Adds an item to the menu being built: its text, the column (or row) it stands at, the
  // position of its hot letter in the text, its code and its help text.
  void ADDITEMHELP(std::string text, int display_pos, int select_pos, std::uint32_t code, std::string help);
  // Gives the item added last a framed submenu; the items that follow go into it until ITEMSDONE.
  void ADDFRAMEDSUBMENU(int x1, int y1, int x2, int y2, ORIENTATION orient, const FRAMEARRAY& frame);
  void ITEMSDONE();
  void PROTECTITEM(std::uint32_t code);
  void UNPROTECTITEM(std::uint32_t code);
  void SETCURRENTITEMPROC(CurrentItemProc proc) { current_proc_ = std::move(proc); }
  // The program's keys (ADDEXITKEY, add_key_routine) act from the bar and from an open submenu;
  // an exit key chooses no item.

  void PROCESS() override;
  void ERASE() override;
  std::uint32_t MENUCHOICE() const { return choice_; }
  // The keys the menu takes as it stands: on its bar or in the open submenu.
  std::vector<KeyCode> taken_keys() const { return key_table().keys(); }

 protected:
  void draw_contents() override;

 private:
  enum class Action { program_key, previous, next, first, last, open_submenu, close_submenu, choose, back, click, letter };
  KeyTable<Action> key_table() const;
  std::uint16_t help_index() const;
  bool has_submenus() const;
  bool has_protected_items() const;
  MENUITEMNODE* find(std::uint32_t code);
  MenuLevel& active_level();
  const MenuLevel& active_level() const { return open_ ? *open_ : *bar_; }
  void notify();
  void draw_level(const MenuLevel& level, RAWWINDOW& window);
  void redraw();
  void open_submenu();
  void close_submenu();
  bool choose(MENUITEMNODE& item);
  bool on_click(const KeyEvent& k);
  bool on_letter(std::uint8_t ch);

  std::unique_ptr<MenuLevel> bar_;
  std::vector<MenuLevel*> building_;
  MenuLevel* open_ = nullptr;
  std::uint16_t mn_options_ = 0;
  std::uint32_t choice_ = 0;
  CurrentItemProc current_proc_;
};

}  // namespace tk
