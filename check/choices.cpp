#include "check/choices.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "check/check_report.h"

namespace check {
namespace {

// A shown number read back, in no locale's way but its own.
double read_back(const std::string& shown) {
  double value = 0;
  std::from_chars(shown.data(), shown.data() + shown.size(), value);
  return value;
}

}  // namespace

std::string shown_number(double value, std::size_t decimals) {
  // Integers as integers, as the test program's integer answers are written.
  const bool whole = value == std::trunc(value);
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                       whole ? 0 : static_cast<int>(decimals));
  if (ec != std::errc{}) return report_number(value);
  std::string text(buffer, end);
  // -0.001 rounds to 0.00, not to a negative zero.
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

bool shown_alike(double a, double b, const Choices& choices) {
  // Read back, the shown texts are equal numbers whether or not they show the same decimals.
  return read_back(shown_number(a, choices.decimals)) == read_back(shown_number(b, choices.decimals));
}

std::vector<ChoiceClash> choice_clashes(const DrawnInstance& draw, const Choices& choices) {
  std::vector<ChoiceClash> clashes(draw.wrong_answers.size());
  for (std::size_t w = 0; w < draw.wrong_answers.size(); ++w) {
    const double value = draw.wrong_answers[w].value;
    clashes[w].with_answer = draw.answer_set && shown_alike(value, draw.answer, choices);
    for (std::size_t earlier = 0; earlier < w && clashes[w].with_wrong_answer == 0; ++earlier)
      if (shown_alike(value, draw.wrong_answers[earlier].value, choices)) clashes[w].with_wrong_answer = earlier + 1;
  }
  return clashes;
}

}  // namespace check
