#pragma once
// The parts of an include text as it stands, such as a .IN1 file a test includes, found by the
// forms Write gives them: the lines of its question text, of its wrong answers and of its answer.
// A check of the text names each failure by its line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "question/include_text.h"

namespace check {

struct IncludeTextParts {
  // The place of each line, from the first: its own number, or 0 for a blank line, which no
  // failure is named by.
  question::IncludeLineMap places;
  // In order: the lines that add to the question text (question or question2), that give a wrong
  // answer its value, and that set the true answer.
  std::vector<std::size_t> texts;
  std::vector<std::size_t> wrong_answers;
  std::vector<std::size_t> answers;
};

IncludeTextParts include_text_parts(std::string_view text);

// Line `line` of the text (from 1) without its line end and outer blanks; empty past the end.
std::string include_text_line(std::string_view text, std::size_t line);

}  // namespace check
