#pragma once
// F1: a window with the keys of the screen it is pressed on (a menu, an entry field, a pick
// list, a file list, the browser), closed by Esc.

#include <cstdint>
#include <string>
#include <vector>

namespace KUUTILS {

// Rows that a screen adds after the keys of its kind of screen (tk::kHelpField ...) while the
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

// The help of the screen a help routine is called for (its id and help index): the keys of its
// kind and the program's keys its window carries, shown over the screen until Esc or the right
// mouse button; the screen beneath comes back as it was.
void SHOWSCREENHELP(const void* IDPTR, std::uint16_t HELPINDEX);

// Makes F1 show the keys in every menu, field, pick list, file list and browser. The terminal
// session starts the key sets afresh, so each program's main routine calls it once the session
// is there.
void INSTALLKEYHELP();

}  // namespace KUUTILS
