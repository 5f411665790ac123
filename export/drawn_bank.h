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
  // What the options showed, offered as choices: said of the first draw left out for the reason.
  std::string shown = {};
};

// None when the draw can stand in the bank: it ran, set a finite answer, and a student's reply
// would meet one value alone, since the test program (the kit's Same_Value, as the check judges)
// can tell every wrong answer from the answer and from each other wrong answer. Offered as
// `choices`, a reply is a choice: its options must show apart instead (check::choice_clashes).
std::optional<LeftOutDraw> left_out_draw(const question::ItemList& items, const check::DrawnInstance& instance,
                                         bool choices = false);

struct DrawnBank {
  QuestionBank bank;
  // One line for each place and reason that draws were left out for, in the order first met, as
  // the check reports draws that failed: where, why, in how many draws, and the first of them.
  std::vector<std::string> left_out;
  std::size_t left_out_draws = 0;
  // How many of the draws the bank was made from: up to its last version, or all of them.
  std::size_t draws = 0;
  // How many of its versions have a text that fills the test program's question or question2
  // (255 characters), so that a longer one was cut there, as the student reads it too.
  std::size_t cut_texts = 0;
  // What the export is to say of the bank that is no left-out draw: a line each, in UTF-8.
  std::vector<std::string> warnings;
  // The formulas of the question's wrong answers, in their order, in UTF-8: a key of versions
  // offered as choices names each wrong answer by its formula.
  std::vector<std::string> formulas;
};

// `name` is the question's name in UTF-8; `location` starts each line of `left_out` (the file's
// name and a colon). The first `versions` draws of an outcome that ran that can stand in the
// bank, numbered from 1 in the order drawn; offered as `choices`, each a question of choices.
DrawnBank drawn_bank(const std::string& name, const std::string& location, const question::ItemList& items,
                     const check::DrawOutcome& outcome, std::size_t versions, bool choices = false);

// An item named as the check names it: "item 5 (E:I_APPLES)", in UTF-8.
std::string item_location(const question::ItemList& items, std::size_t position);

}  // namespace exporting
