#pragma once
// A version offered as choices: its answer and its wrong answers are the options, shown as the
// paper shows numbers and lettered in an order drawn from the version's seed, so that the right
// option's letter varies from version to version and the same seed gives the same order, in a
// bank and on paper alike.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/choices.h"
#include "export/question_bank.h"

namespace exporting {

struct ChoiceOption {
  std::string value;  // as shown: "23.67", "19"
  // 0 for the answer; else the number (from 1) of the version's wrong answer it is.
  std::size_t wrong_answer = 0;
};

// The order in which `count` options are lettered, drawn from `seed`: each of 0 to count - 1
// once. The same on every system: it depends on no library's random numbers.
std::vector<std::size_t> choice_order(std::uint32_t seed, std::size_t count);

// The options of `question` in the order drawn from its seed, option 0 its answer and option
// w + 1 its wrong answer w, shown as `choices` say.
std::vector<ChoiceOption> choice_options(const BankQuestion& question, const check::Choices& choices);

}  // namespace exporting
