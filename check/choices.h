#pragma once
// A draw offered as choices: its answer and its wrong answers are the options a student picks one
// of, each shown as a number rounded to the places a reply must come within. Two options that show
// the same cannot be told apart, so a draw that has them cannot be offered.

#include <cstddef>
#include <string>
#include <vector>

#include "check/drawn_instance.h"

namespace check {

// A finite number for a reader who compares it with a reply: a whole number as an integer (3, -12),
// any other rounded to `decimals` places and shown with all of them (23.67, 2.50, 0.00), never
// as "-0".
std::string shown_number(double value, std::size_t decimals);

// How the options of a draw offered as choices are shown: rounded to `decimals` places.
struct Choices {
  std::size_t decimals = 2;
};

// Whether two numbers show as one option: the same number once shown (2.50 and 2.5, 3 and 3.00),
// not 2.50 and 2.51.
bool shown_alike(double a, double b, const Choices& choices);

// Where a wrong answer's option shows the same as an option before it.
struct ChoiceClash {
  bool with_answer = false;
  // The number (from 1, among the wrong answers) of the first earlier wrong answer; 0 for none.
  std::size_t with_wrong_answer = 0;
};

// For each wrong answer of a draw that ran, in order, whether its option shows as the answer's or
// as an earlier wrong answer's.
std::vector<ChoiceClash> choice_clashes(const DrawnInstance& draw, const Choices& choices);

}  // namespace check
