#pragma once
// The bank made of a question's draws: the first draws that can stand in it, their CP437 texts in
// UTF-8, and a line for each reason draws had to be left out on the way.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "export/question_bank.h"
#include "question/items.h"

namespace exporting {

// Why a draw cannot be a version of the bank, and the item that says where (0: none).
struct LeftOutDraw {
  std::size_t item = 0;
  std::string reason;  // CP437
};

// None when the draw can stand in the bank: it ran, set a finite answer, and a student's reply
// would meet one value alone, since the test program (the kit's Same_Value, as the check judges)
// can tell every wrong answer from the answer and from each other wrong answer.
std::optional<LeftOutDraw> left_out_draw(const question::ItemList& items, const check::DrawnInstance& instance);

struct DrawnBank {
  QuestionBank bank;
  // One line for each place and reason that draws were left out for, in the order first met, as
  // the check reports draws that failed: where, why, in how many draws, and the first of them.
  std::vector<std::string> left_out;
  std::size_t left_out_draws = 0;
  // How many of the draws the bank was made from: up to its last version, or all of them.
  std::size_t draws = 0;
};

// `name` is the question's name in UTF-8; `location` starts each line of `left_out` (the file's
// name and a colon). The first `versions` draws of an outcome that ran that can stand in the
// bank, numbered from 1 in the order drawn.
DrawnBank drawn_bank(const std::string& name, const std::string& location, const question::ItemList& items,
                     const check::DrawOutcome& outcome, std::size_t versions);

// An item named as the check names it: "item 5 (E:I_APPLES)", in UTF-8.
std::string item_location(const question::ItemList& items, std::size_t position);

}  // namespace exporting
