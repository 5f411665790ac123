#pragma once
// How quill begins: asking for a new question's name, with a question library file loaded, or
// with a new question named on the command line.

#include <optional>
#include <stdexcept>
#include <string>

#include "question/items.h"

namespace question {

struct Opening {
  enum class Kind { ask_name, loaded, new_named };
  Kind kind = Kind::ask_name;
  std::optional<ItemList> items;  // loaded: the question read from `file`
  std::string file;               // loaded: the library file's full path
  std::string name;               // new_named: the new question's name
  std::string directory;          // new_named: where its files go, with the closing separator
};

// A question file named on the command line that is there but cannot be loaded.
class OpeningError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest name a question takes, in characters.
inline constexpr std::size_t kMaxQuestionName = 8;

// The opening for the operand of `quill X`: X or X.LIB loaded when either is there, otherwise a
// new question named X (its directory part, when it has one, must be a directory). A name that
// does not fit is a tk::UsageError; a file that does not load, an OpeningError.
Opening opening_for(const std::string& operand);

}  // namespace question
