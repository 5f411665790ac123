#include "dialogs/key_help.h"

#include <algorithm>
#include <string_view>

#include "dialogs/main_colors.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUUTILS {
namespace {

// The row the help window's frame starts on, unless it is too tall for that; it is centred
// across the screen.
constexpr int kTopRow = 8;
constexpr int kKeyColumn = 20;
const std::string kClosing = "Esc closes this help.";

// The additions in force, the latest last.
std::vector<const KeyHelpAddition*> additions;

// One row of the help: the keys, as a comma-separated list of their names, and what they do.
struct KeyRow {
  std::string_view keys;
  std::string_view does;
};

void add(std::vector<std::string>& lines, std::initializer_list<KeyRow> rows) {
  for (const KeyRow& k : rows) lines.push_back(tk::PAD(std::string(k.keys), kKeyColumn) + std::string(k.does));
}

std::string header(std::uint16_t kind) {
  switch (kind) {
    case tk::kHelpMenu:
      return " Keys of the menu ";
    case tk::kHelpField:
      return " Keys of the entry field ";
    case tk::kHelpPickList:
      return " Keys of the list ";
    case tk::kHelpFileList:
      return " Keys of the file list ";
    case tk::kHelpBrowser:
      return " Keys of the browser ";
    default: return " Keys ";
  }
}

void add_program_keys(std::vector<std::string>& lines, const std::vector<tk::ProgramKey>& program_keys) {
  for (const tk::ProgramKey& k : program_keys) add(lines, {{k.name, k.does}});
}

void menu_keys(std::vector<std::string>& lines, std::uint16_t index) {
  if (index & tk::kHelpInSubmenu) {
    add(lines, {{"Left, Right", "move along the submenu"},
                {"Home, End", "go to the first or the last item"},
                {"Up", "close the submenu"},
                {"Enter", "choose the highlighted item"}});
  } else {
    add(lines, {{"Left, Right", "move along the menu bar"}, {"Home, End", "go to the first or the last item"}});
    if (index & tk::kHelpSubmenus)
      add(lines, {{"Down", "open the highlighted item's submenu"},
                  {"Enter", "choose the highlighted item, or open its submenu"}});
    else
      add(lines, {{"Enter", "choose the highlighted item"}});
  }
  if (index & tk::kHelpSearch) add(lines, {{"a letter", "choose the item with that hot letter at once"}});
  add(lines, {{"left button", "highlight an item; on the highlighted one, choose it"},
              {"Esc, right button", (index & tk::kHelpInSubmenu) ? "close the submenu" : "leave the menu"}});
}

void list_keys(std::vector<std::string>& lines, std::uint16_t index) {
  add(lines, {{"Up, Down", "move the highlight a row"}});
  if (index & tk::kHelpColumns) add(lines, {{"Left, Right", "move the highlight a column"}});
  add(lines, {{"PgUp, PgDn", "move the highlight a page"},
              {"Home, End", "go to the first or the last row"},
              {"mouse wheel", (index & tk::kHelpColumns) ? "scroll the list a column at a notch"
                                                         : "scroll the rows, three at a notch"}});
  if (index & tk::kHelpSearch) add(lines, {{"a letter", "go to the next row that starts with it"}});
  if (index & tk::kHelpMarks) add(lines, {{"Space", "mark or unmark the highlighted row"}});
}

// The rows of the help window for a help index of the toolkit's (tk::kHelpMenu ...), with the
// rows of the screen's keys of the program's own after its kind's, then the rows that screens of
// its kind add while they are shown (KeyHelpAddition).
std::vector<std::string> KEYHELPLINES(std::uint16_t HELPINDEX, const std::vector<tk::ProgramKey>& program_keys) {
  std::vector<std::string> lines;
  const bool marks = HELPINDEX & tk::kHelpMarks;
  switch (HELPINDEX & tk::kHelpKind) {
    case tk::kHelpMenu:
      menu_keys(lines, HELPINDEX);
      add_program_keys(lines, program_keys);
      if (HELPINDEX & tk::kHelpProtected) add(lines, {{"", "Items shown in grey cannot be chosen yet."}});
      break;
    case tk::kHelpField:
      add(lines, {{"Left, Right", "move the cursor a character"},
                  {"Home, End", "go to the start or the end of the text"},
                  {"Backspace", "delete the character before the cursor"},
                  {"Delete", "delete the character at the cursor"},
                  {"a character", "insert it at the cursor"},
                  {"Enter, left button", "accept the text"},
                  {"Esc, right button", "give the text back as it was"}});
      break;
    case tk::kHelpPickList:
      list_keys(lines, HELPINDEX);
      add(lines, {{"Enter", marks ? "end the list with the rows marked" : "choose the highlighted row"},
                  {"left button", marks ? "highlight a row; a second click marks or unmarks it"
                                        : "highlight a row; on the highlighted one, choose it"},
                  {"Esc, right button", "leave the list without choosing"}});
      add_program_keys(lines, program_keys);
      break;
    case tk::kHelpFileList:
      list_keys(lines, HELPINDEX);
      add(lines, {{"Enter", "choose the file; on a directory (or ..) move into it"},
                  {"left button", "highlight an entry; on the highlighted one, as Enter"},
                  {"Esc, right button", "leave the list"}});
      add_program_keys(lines, program_keys);
      break;
    case tk::kHelpBrowser:
      add(lines, {{"Up, Down", "scroll a line"},
                  {"PgUp, PgDn", "scroll a page"},
                  {"Home, End", "go to the first or the last page"},
                  {"Left, Right", "scroll sideways"},
                  {"mouse wheel", "scroll three lines at a notch"},
                  {"Esc, right button", "leave the browser"}});
      break;
    default: break;
  }
  for (const KeyHelpAddition* addition : additions)
    if (addition->kind() == (HELPINDEX & tk::kHelpKind))
      lines.insert(lines.end(), addition->rows().begin(), addition->rows().end());
  return lines;
}

}  // namespace

KeyHelpAddition::KeyHelpAddition(std::uint16_t kind, std::vector<std::string> rows)
    : kind_(kind), rows_(std::move(rows)) {
  additions.push_back(this);
}

KeyHelpAddition::~KeyHelpAddition() { std::erase(additions, this); }

void SHOWSCREENHELP(const void* IDPTR, std::uint16_t HELPINDEX) {
  std::vector<std::string> lines = KEYHELPLINES(HELPINDEX, tk::program_keys_of(IDPTR, HELPINDEX));
  if (lines.empty()) return;
  lines.emplace_back();
  lines.push_back(kClosing);
  std::size_t widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, l.size());
  const int width = static_cast<int>(widest) + 2;
  const int height = static_cast<int>(lines.size());
  // Centred as the popups stand, across the screen they are laid out on, whatever the terminal's
  // width; a help too tall for its row moves up, so that it ends above the row the smallest
  // screen ends with.
  const int x1 = std::max((tk::kDosScreen.width - width) / 2 + 1, 2);
  const int last_row = std::min(tk::SCREENHEIGHT(), tk::kSmallestScreen.height);
  const int top = std::max(std::min(kTopRow, last_row - height - 1), 1);
  tk::RAWWINDOW help(x1, top + 1, x1 + width - 1, top + height, MAINCOLORS, tk::WBORDERED | tk::WCLEAR);
  help.WFRAME.ADDHEADER(header(HELPINDEX & tk::kHelpKind), tk::HETC);
  help.DRAW();
  const std::uint8_t attr = tk::COLORMONO(MAINCOLORS.TEXTCOLOR, MAINCOLORS.TEXTMONO);
  for (std::size_t i = 0; i < lines.size(); ++i) help.WFASTWRITE(lines[i], static_cast<int>(i) + 1, 2, attr);
  const bool cursor_was_visible = tk::screen().cursor_shown;
  tk::show_cursor(false);
  // Only Esc closes it: any other key would be taken for the screen beneath, which it is not.
  for (;;) {
    const tk::KeyEvent k = tk::SIMPEDITCOMMANDS.CPGETKEY();
    if (tk::key_char(k.key) == 27 || k.key == tk::MOUSERT) break;
  }
  tk::show_cursor(cursor_was_visible);
  help.ERASE();
}

void INSTALLKEYHELP() {
  for (tk::COMMANDPROCESSOR* commands : {&tk::MENUCOMMANDS, &tk::PICKCOMMANDS, &tk::SIMPEDITCOMMANDS, &tk::BROWSECOMMANDS})
    commands->SETHELPPROC(
        [](std::uint8_t, const void* IDPTR, std::uint16_t HELPINDEX) { SHOWSCREENHELP(IDPTR, HELPINDEX); });
}

}  // namespace KUUTILS
