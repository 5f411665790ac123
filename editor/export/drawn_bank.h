#pragma once
// The bank made of a question's draws: every draw that ran, its CP437 texts in UTF-8, and a word
// for each draw that had to be left out.

#include <cstddef>
#include <string>
#include <vector>

#include "editor/check/question_drawing.h"
#include "editor/export/question_bank.h"
#include "editor/question/items.h"

namespace KUPROCS {

struct DrawnBank {
  QuestionBank bank;
  // One line per draw left out: where, which draw, why.
  std::vector<std::string> left_out;
  // How many draws were made.
  std::size_t draws = 0;
};

// `name` is the question's name in UTF-8; `location` starts each line of `left_out` (the file's
// name and a colon). The draws of an outcome whose status is ran.
DrawnBank drawn_bank(const std::string& name, const std::string& location, const ItemList& items,
                     const DrawOutcome& outcome);

// The question text as the test program shows it: its words, one blank between them.
std::string shown_question(const std::string& question);

// An item named as the check names it: "item 5 (E:I_APPLES)", in UTF-8.
std::string item_location(const ItemList& items, std::size_t position);

}  // namespace KUPROCS
