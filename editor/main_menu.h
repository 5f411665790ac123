#pragma once
// quill's main menu and the help line under it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/colors.h"
#include "toolkit/frame.h"
#include "toolkit/menu.h"
#include "toolkit/platform/keys.h"
#include "toolkit/platform/screen.h"
#include "toolkit/window.h"

namespace KUPROCS {

inline constexpr std::uint32_t MIFILE0 = 0;
inline constexpr std::uint32_t MICREATE1 = 1;
inline constexpr std::uint32_t MIEDIT2 = 2;
inline constexpr std::uint32_t MIDELETE3 = 3;
inline constexpr std::uint32_t MILIST4 = 4;
inline constexpr std::uint32_t MILOAD5 = 5;
inline constexpr std::uint32_t MISAVE6 = 6;
inline constexpr std::uint32_t MISAVE7 = 7;
inline constexpr std::uint32_t MIWRITE8 = 8;
inline constexpr std::uint32_t MIDIRECTORY9 = 9;
inline constexpr std::uint32_t MICHANGE10 = 10;
inline constexpr std::uint32_t MIQUIT11 = 11;
inline constexpr std::uint32_t MINEW12 = 12;
inline constexpr std::uint32_t MIEXCHANGE13 = 13;
// Commands reached by a key of their own rather than an item of the menu.
inline constexpr std::uint32_t MICHECK14 = 14;

// The main menu's exit keys: the key, the last command it ends the menu with, the command the
// menu cycle runs for it, and the key's name and what it does for the menu's F1 help.
struct MenuKey {
  tk::KeyCode key;
  std::uint16_t command;
  std::uint32_t code;
  const char* name;
  const char* does;
};
inline constexpr MenuKey kMenuKeys[] = {
    {tk::function_key(9), tk::CCUSER0, MICHECK14, "F9", "check the question in memory"}};

// The item commands, protected in the first menu cycle after start-up and after New.
inline constexpr std::uint32_t kProtectedItems[] = {MISAVE6, MISAVE7, MIWRITE8, MICREATE1,
                                                     MIEDIT2, MIDELETE3, MILIST4, MIEXCHANGE13};

extern const tk::COLORSET MENUCOLORS;
inline constexpr std::uint8_t MOUSECHAR = 4;
inline constexpr tk::FRAMEARRAY FRAME1 = {213, 212, 184, 190, 205, 205, 179, 179};

// Builds the main menu; 0 when it is ready, otherwise the toolkit's error code.
std::uint16_t INITMENU2(std::unique_ptr<tk::MENU>& M);
// Builds the help line on row 24; 0 when it is ready.
std::uint16_t INITHELPLINE(std::unique_ptr<tk::RAWWINDOW>& help_line);
// Shows the help text of the highlighted item, padded over the whole help line.
void UPDATEHELPLINE(tk::RAWWINDOW& help_line, tk::MENUITEMNODE* CURRENTITEM, tk::MENU* MPTR);
void ERRORHANDLER(std::uint8_t UNITCODE, std::uint16_t& ERRCODE, const std::string& MSG);
void DISPLAYHELP(std::uint8_t UNITCODE, const void* IDPTR, std::uint16_t HELPINDEX);

// The keys row 25 of the main screen names, those the menu itself does not show.
inline constexpr const char* kKeysRowEntries[] = {"F1 Help", "F9 Check"};
// And under Edit's list of the items.
inline constexpr const char* kEditKeysRowEntries[] = {"F1 Help", "F9 Preview"};
// The keys row of these entries: two blanks apart from column 2, over the screen's width.
std::string keys_row_text(std::span<const char* const> entries);
inline constexpr int kKeysRow = 25;

// The main screen's keys row while the menu takes keys, in the help line's colours. It is taken
// off before the command chosen runs, whose screens name their own keys there or none: F9 checks
// only in the menu. On a screen without row 25 nothing is shown (F1's help of the menu names its
// keys all the same).
class MainKeysRow {
 public:
  void show();
  // What the row covered comes back.
  void take_off();

 private:
  tk::Rect area_{};
  std::vector<tk::Cell> under_;
};

// Text that names keys at a place of the screen, in the keys row's colours, while the object
// lives; what it covered comes back afterwards. Nothing is shown where the screen has no room
// for it (row 25 of a screen of 24 rows).
class KeyLabel {
 public:
  KeyLabel(int x, int y, std::string_view text);
  ~KeyLabel();
  KeyLabel(const KeyLabel&) = delete;
  KeyLabel& operator=(const KeyLabel&) = delete;

 private:
  tk::Rect area_;
  std::vector<tk::Cell> under_;
  bool shown_ = false;
};
// Shows a word for the teacher in place of the keys row until the next key; on a screen without
// row 25, in place of the help line.
void show_on_keys_row(const std::string& text);
// The same on row `y`, where a screen leaves that row free.
void show_on_row(int y, const std::string& text);
// What a protected item chosen in a first menu cycle shows there.
inline constexpr const char* kFirstMenuNote = "Press Esc to leave this first menu; then every command is offered.";

// Sets the soft mouse cursor of the menus and lets their key set take the mouse.
void show_menu_mouse();

}  // namespace KUPROCS
