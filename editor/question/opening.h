#pragma once
// How quill begins: asking for a new question's name, with a question library file loaded, or
// with a new question named on the command line.

#include <optional>
#include <stdexcept>
#include <string>

#include "editor/question/items.h"

namespace KUPROCS {

struct OPENING {
  enum class KIND { ASK_NAME, LOADED, NEW_NAMED };
  KIND kind = KIND::ASK_NAME;
  std::optional<ITEMLIST> items;  // LOADED: the question read from `file`
  std::string file;               // LOADED: the library file's full path
  std::string name;               // NEW_NAMED: the new question's name
  std::string directory;          // NEW_NAMED: where its files go, with the closing separator
};

// A question file named on the command line that is there but cannot be loaded.
class OPENING_ERROR : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest name a question takes, in characters.
inline constexpr std::size_t MAX_QUESTION_NAME = 8;

// The opening for the operand of `quill X`: X or X.LIB loaded when either is there, otherwise a
// new question named X (its directory part, when it has one, must be a directory). A name that
// does not fit is a tk::USAGE_ERROR; a file that does not load, an OPENING_ERROR.
OPENING opening_for(const std::string& operand);

}  // namespace KUPROCS
