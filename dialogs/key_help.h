#pragma once
// F1: a window with the keys of the screen it is pressed on (a menu, an entry field, a pick
// list, a file list, the browser), closed by Esc.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KUUTILS {

// The rows of the help window for a help index of the toolkit's (tk::HELP_MENU ...), with the
// rows screens of its kind add while they are shown (KeyHelpAddition).
std::vector<std::string> KEYHELPLINES(std::uint16_t HELPINDEX);

// A row of the help window: the keys, then, in a column of its own, what they do.
std::string key_help_row(std::string_view keys, std::string_view does);

// Rows that a screen adds after the keys of its kind of screen (tk::HELP_MENU, tk::HELP_FIELD
// ...) while the object lives: keys of its own, or a word on what is typed there.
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
void SHOWKEYHELP(std::uint16_t HELPINDEX);

// Makes F1 show the keys in every menu, field, pick list, file list and browser. The terminal
// session starts the key sets afresh, so each program's main routine calls it once the session
// is there.
void INSTALLKEYHELP();

}  // namespace KUUTILS
