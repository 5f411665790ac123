#pragma once
// F1: a window with the keys of the screen it is pressed on (a menu, an entry field, a pick
// list, a file list, the browser), closed by Esc.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KUUTILS {

// One row of the help: the keys, as a comma-separated list of their names, and what they do.
struct KeyRow {
  std::string_view keys;
  std::string_view does;
};

// The rows of the help window for a help index of the toolkit's (tk::HELP_MENU ...), with the
// rows of a menu's keys of the program's own (`program_keys`) after the menu's.
std::vector<std::string> KEYHELPLINES(std::uint16_t HELPINDEX, std::span<const KeyRow> program_keys = {});

// Shows the keys of the screen HELPINDEX names over it until Esc or the right mouse button;
// the screen beneath comes back as it was.
void SHOWKEYHELP(std::uint16_t HELPINDEX, std::span<const KeyRow> program_keys = {});

// Makes F1 show the keys in every menu, field, pick list, file list and browser. The terminal
// session starts the key sets afresh, so each program's main routine calls it once the session
// is there.
void INSTALLKEYHELP();

}  // namespace KUUTILS
