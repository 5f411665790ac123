// A draw offered as choices: each option shown as the paper shows numbers, and the options that
// show alike, which a student could not tell apart.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check/choices.h"

namespace {

struct ShownCase {
  double value;
  std::size_t decimals;
  const char* text;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.text; }

class ShownNumber : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumber, IsWholeAsAnIntegerElseRoundedToItsDecimalsAllOfThemShown) {
  EXPECT_EQ(check::shown_number(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, ShownNumber,
                         ::testing::Values(ShownCase{71.0 / 3, 2, "23.67"}, ShownCase{2.5, 2, "2.50"},
                                           ShownCase{1.75, 2, "1.75"}, ShownCase{4, 2, "4"},
                                           ShownCase{-12, 2, "-12"}, ShownCase{0, 2, "0"},
                                           ShownCase{-0.0, 2, "0"}, ShownCase{0.1 + 0.2, 2, "0.30"},
                                           // a value that rounds to zero is no negative zero
                                           ShownCase{-0.001, 2, "0.00"}, ShownCase{-0.006, 2, "-0.01"},
                                           // rounding that carries; nearly whole is not whole
                                           ShownCase{1.999, 2, "2.00"}, ShownCase{-2.0 / 3, 2, "-0.67"},
                                           ShownCase{2.0 / 3, 4, "0.6667"}, ShownCase{2.0 / 3, 0, "1"},
                                           ShownCase{32767, 2, "32767"},
                                           ShownCase{1e20, 2, "100000000000000000000"}));

struct ClashCase {
  const char* name;
  double answer;
  std::vector<double> wrong;
  // For each wrong answer: whether it shows as the answer, and the first earlier wrong answer it
  // shows as (from 1; 0 none).
  std::vector<std::pair<bool, std::size_t>> clashes;
  bool answer_set = true;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class ChoiceClashes : public ::testing::TestWithParam<ClashCase> {};

TEST_P(ChoiceClashes, AWrongAnswerClashesWithTheFirstOptionBeforeItThatShowsTheSameNumber) {
  const ClashCase& c = GetParam();
  check::DrawnInstance draw;
  draw.answer_set = c.answer_set;
  draw.answer = c.answer;
  for (const double value : c.wrong) draw.wrong_answers.push_back({value, "remark"});
  const std::vector<check::ChoiceClash> clashes = check::choice_clashes(draw, check::Choices{2});
  ASSERT_EQ(clashes.size(), c.wrong.size());
  for (std::size_t w = 0; w < clashes.size(); ++w) {
    SCOPED_TRACE("wrong answer " + std::to_string(w + 1));
    EXPECT_EQ(clashes[w].with_answer, c.clashes[w].first);
    EXPECT_EQ(clashes[w].with_wrong_answer, c.clashes[w].second);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ChoiceClashes,
    ::testing::Values(ClashCase{"HalfShownWithItsZero", 2.5, {2.50}, {{true, 0}}},
                      ClashCase{"OneHundredthApart", 2.5, {2.51}, {{false, 0}}},
                      // whole, and shown with decimals: the same number to read
                      ClashCase{"WholeAndNearlyWhole", 3, {3.001, 2.996}, {{true, 0}, {true, 1}}},
                      // the test program takes them for one reply, a student reads two choices
                      ClashCase{"WithinTheToleranceButShownApart", 2.504, {2.506}, {{false, 0}}},
                      ClashCase{"ZeroAndARoundedZero", -0.001, {0}, {{true, 0}}},
                      ClashCase{"TheFirstEarlierWrongAnswer", 1.75, {7, 7.004, 6.996},
                                {{false, 0}, {false, 1}, {false, 1}}},
                      ClashCase{"NoneAlike", 1.75, {7, 0.25, -1.75}, {{false, 0}, {false, 0}, {false, 0}}},
                      ClashCase{"NoAnswerSet", 7, {7}, {{false, 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
