/*
 * Builds the main menu and draws what surrounds it: the help line on row 24, the keys row on row
 * 25, short labels and the mouse cursor. The menu cycle calls INITMENU2 and INITHELPLINE first,
 * then connects the two through UPDATEHELPLINE. The keys row and the labels are written straight
 * to the screen, so each saves the cells it covers and puts them back afterwards. The colours of
 * the menu, the help line and the mouse cursor come from MENUCOLORS.
 */
#include "editor/main_menu.h"

#include <algorithm>

#include "dialogs/key_help.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/platform/screen.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {
// The values are matched to the fields of tk::COLORSET by position alone, so a pair left out would
// shift the colours after it.
const tk::COLORSET MENUCOLORS = {
    0x1E, 0x07,  // text
    0x1E, 0x0F,  // control characters
    0x13, 0x07,  // frame
    0x3F, 0x70,  // header
    0x08, 0x0F,  // shadow
    0x4F, 0x70,  // highlight
    0x30, 0x07,  // prompt
    0x30, 0x07,  // selected prompt
    0x30, 0x07,  // protected prompt
    0x1E, 0x07,  // field
    0x31, 0x0F,  // selected field
    0x17, 0x07,  // protected field
    0x13, 0x07,  // scroll bar
    0x13, 0x0F,  // slider
    0x30, 0x70,  // hot spot
    0x3E, 0x0F,  // block
    0x5F, 0x70,  // marker
    0x31, 0x0F,  // delimiter
    0x31, 0x0F,  // selected delimiter
    0x31, 0x0F,  // protected delimiter
    0x3E, 0x70,  // selected item
    0x17, 0x07,  // protected item
    0x1F, 0x0F,  // hot letter of an item
    0x1F, 0x0F,  // alternate item
    0x3F, 0x70,  // alternate selected item
    0x1F, 0x0F,  // help A
    0x1F, 0x0F,  // help B
    0x1B, 0x70,  // help C
    0x1E, 0x09,  // unselected cross-reference
    0x5F, 0x70,  // selected cross-reference
    0x4F, 0x70,  // mouse cursor
};

// The window's own error is tested before anything is added to it; the items are then added
// without tests, and RAWERROR is asked once more at the end.
std::uint16_t INITMENU2(std::unique_ptr<tk::MENU>& M) {
  M = std::make_unique<tk::MENU>(2, 2, 56, 2, MENUCOLORS,
                                 tk::WBORDERED | tk::WCLEAR | tk::WUSERCONTENTS | tk::WCOVERSONDEMAND, tk::HORIZONTAL);
  if (M->RAWERROR() != 0) return M->RAWERROR();
  M->MNOPTIONSON(tk::MNALPHAMATCH | tk::MNSELECTONMATCH | tk::MNARROWSELECT | tk::MNALLHOTSPOTS);
  M->MNOPTIONSOFF(tk::MNALLOWPENDING | tk::MNPOPONSELECT | tk::MNUSEITEMFORTOPIC | tk::MNSELECTONCLICK | tk::MNALTMATCH);
  M->WFRAME.SETFRAMETYPE(FRAME1);
  M->ADDITEMHELP("File", 2, 1, MIFILE0, "Manipulation of disk based items.");
  // The submenu belongs to File, the item just added; the items that follow go into it until
  // ITEMSDONE.
  M->ADDFRAMEDSUBMENU(2, 4, 64, 4, tk::HORIZONTAL, FRAME1);
  M->ADDITEMHELP("Load", 1, 1, MILOAD5, "Load an existing question from disk.");
  M->ADDITEMHELP("New", 7, 1, MINEW12, "Clear system to start over again.");
  M->ADDITEMHELP("Save", 13, 1, MISAVE6, "Save the question now in memory to disk.");
  // The hot letter is the sixth character, the "a" of "as", because Save already has the "S". A
  // letter selects at once here, so two items of one menu should not share it.
  M->ADDITEMHELP("Save as", 22, 6, MISAVE7, "Save the question in memory under a new name on the disk.");
  M->ADDITEMHELP("Write", 31, 1, MIWRITE8, "Create the Pascal text file (.IN1) for testing and overlaying.");
  M->ADDITEMHELP("Directory", 40, 1, MIDIRECTORY9, "View a directory.");
  M->ADDITEMHELP("Change", 51, 1, MICHANGE10, "Change the current directory.");
  M->ADDITEMHELP("Quit", 59, 1, MIQUIT11, "Leave this program.");
  // Closes the File submenu, so that Create and the items after it stand beside File on the top
  // bar.
  M->ITEMSDONE();
  M->ADDITEMHELP("Create", 8, 1, MICREATE1, "Integer, Real, String, Errors, Questions and Answer generation.");
  M->ADDITEMHELP("Edit", 18, 1, MIEDIT2, "Edit existing (already [C]reated) items.");
  M->ADDITEMHELP("Delete", 28, 1, MIDELETE3, "Delete existing question items.");
  M->ADDITEMHELP("List", 38, 1, MILIST4, "On the screen, show the existing question's items (internal format).");
  // The second letter, "x", is the hot one, since "E" is Edit's.
  M->ADDITEMHELP("Exchange", 48, 2, MIEXCHANGE13, "Exchange two existing items in the current list");
  M->ITEMSDONE();
  // The menu cycle looks up the last command in this same table, so a key added there is both
  // offered and run.
  for (const MenuKey& k : kMenuKeys) M->ADDEXITKEY(k.key, k.command, k.name, k.does);
  M->SETERRORPROC(ERRORHANDLER);
  // Set on the key set MENUCOMMANDS, not on this menu alone.
  tk::MENUCOMMANDS.SETHELPPROC(DISPLAYHELP);
  return M->RAWERROR();
}

std::uint16_t INITHELPLINE(std::unique_ptr<tk::RAWWINDOW>& help_line) {
  constexpr int ROW = 24;
  help_line = std::make_unique<tk::RAWWINDOW>(1, ROW, tk::SCREENWIDTH(), ROW, MENUCOLORS, tk::WCLEAR);
  if (help_line->RAWERROR() != 0) return help_line->RAWERROR();
  help_line->SETTEXTATTR(0x1E, 0x07);
  return 0;
}

void UPDATEHELPLINE(tk::RAWWINDOW& help_line, tk::MENUITEMNODE* CURRENTITEM, tk::MENU* /*MPTR*/) {
  // With no current item the text is empty, and the padding blanks the line.
  const std::string text = CURRENTITEM ? CURRENTITEM->HELPSTRING() : std::string();
  help_line.WFASTTEXT(tk::PAD(text, static_cast<std::size_t>(help_line.WIDTH())), 1, 1);
}

// Leaves the error code as it is; the menu cycle's procedure still tests it after this call.
void ERRORHANDLER(std::uint8_t /*UNITCODE*/, std::uint16_t& /*ERRCODE*/, const std::string& /*MSG*/) { tk::RINGBELL(); }

// The keys of the menu, and where it has them (the main menu's F9, the composer's), its own keys
// after them, each in the words its menu gives it.
void DISPLAYHELP(std::uint8_t /*UNITCODE*/, const void* IDPTR, std::uint16_t HELPINDEX) {
  KUUTILS::SHOWSCREENHELP(IDPTR, HELPINDEX);
}

namespace {

// The same pair that INITHELPLINE sets; the two have to change together to keep the rows alike.
std::uint8_t keys_row_attr() { return tk::COLORMONO(0x1E, 0x07); }

}  // namespace

std::string keys_row_text(std::span<const char* const> entries) {
  std::string text = " ";
  // The text starts as one blank, so a size above 1 means an entry is already there. "F1 Help"
  // fills columns 2 to 8 and "F9 Check" starts at column 11.
  for (const char* entry : entries) text += (text.size() > 1 ? "  " : "") + std::string(entry);
  return tk::PAD(text, static_cast<std::size_t>(tk::SCREENWIDTH()));
}

void MainKeysRow::show() {
  // under_ then stays empty, which tells take_off that there is nothing to put back.
  if (tk::SCREENHEIGHT() < kKeysRow) return;
  area_ = tk::Rect{1, kKeysRow, tk::SCREENWIDTH(), kKeysRow};
  under_ = tk::screen().save(area_);
  tk::screen().write(1, kKeysRow, keys_row_text(kKeysRowEntries), keys_row_attr());
}

void MainKeysRow::take_off() {
  if (under_.empty()) return;
  tk::screen().restore(area_, under_);
  under_.clear();
}

KeyLabel::KeyLabel(int x, int y, std::string_view text)
    : area_{x, y, x + static_cast<int>(text.size()) - 1, y} {
  // An empty text would give an area ending left of its start. A text of 80 characters at column 1
  // ends at column 80 and still fits a screen of that width.
  if (text.empty() || x < 1 || y > tk::SCREENHEIGHT() || area_.x2 > tk::SCREENWIDTH()) return;
  under_ = tk::screen().save(area_);
  tk::screen().write(x, y, text, keys_row_attr());
  shown_ = true;
}

KeyLabel::~KeyLabel() {
  // A label that was never shown has no saved cells, and once the screen is no longer active
  // nothing may be written to it.
  if (shown_ && tk::crt_active()) tk::screen().restore(area_, under_);
}

void show_on_keys_row(const std::string& text) { show_on_row(std::min(kKeysRow, tk::SCREENHEIGHT()), text); }

// The blank in front starts the words at column 2, in line with the keys row.
void show_on_row(int y, const std::string& text) { tk::show_until_key(y, " " + text, keys_row_attr()); }

void show_menu_mouse() {
  if (!tk::MOUSEINSTALLED()) return;
  const std::uint8_t attr = tk::COLORMONO(MENUCOLORS.MOUSECOLOR, MENUCOLORS.MOUSEMONO);
  // The attribute goes in the high byte and the character in the low one: 0x4F with character 4
  // gives 0x4F04.
  tk::SOFTMOUSECURSOR(0, static_cast<std::uint16_t>(attr * 256 + MOUSECHAR));
  tk::SHOWMOUSE();
  tk::MENUCOMMANDS.CPOPTIONSON(tk::CPENABLEMOUSE);
}

}  // namespace KUPROCS
