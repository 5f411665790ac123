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
// rows of the screen's keys of the program's own (`program_keys`) after its kind's, then the
// rows that screens of its kind add while they are shown (KeyHelpAddition).
std::vector<std::string> KEYHELPLINES(std::uint16_t HELPINDEX, std::span<const KeyRow> program_keys = {});

// Rows that a screen adds after the keys of its kind of screen (tk::HELP_FIELD ...) while the
// object lives: a word on what is typed there.
class KeyHelpAddition {
 public:
  KeyHelpAddition(std::uint16_t kind, std::vector<std::string> rows);
  ~KeyHelpAddition();
  KeyHelpAddition(const KeyHelpAddition&) = delete;
  KeyHelpAddition& operator=(const KeyHelpAddition&) = delete;

  std::uint16_t kind() const { return kind_; }
  const std::vector<std::string>& rows() const { return rows_; }

 private:
  std::uint16_t kind_;
  std::vector<std::string> rows_;
};

// Shows the keys of the screen HELPINDEX names over it until Esc or the right mouse button;
// the screen beneath comes back as it was.
void SHOWKEYHELP(std::uint16_t HELPINDEX, std::span<const KeyRow> program_keys = {});

// The help of the screen a help routine is called for (its id and help index): the keys of its
// kind and the program's keys its window carries.
void SHOWSCREENHELP(const void* IDPTR, std::uint16_t HELPINDEX);

// Makes F1 show the keys in every menu, field, pick list, file list and browser. The terminal
// session starts the key sets afresh, so each program's main routine calls it once the session
// is there.
void INSTALLKEYHELP();

}  // namespace KUUTILS
