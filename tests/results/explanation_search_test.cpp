// The search for expressions that explain a wrong reply: the numbers it takes from the formulas,
// the simplest expressions first, and formulas that Free Pascal computes to the reply from the
// student's values, as the teacher would paste them into a wrong answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/kit_tolerance.h"
#include "check/question_drawing.h"
#include "results/explanation_search.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"

namespace {

using results::ExplanationSearch;
using results::numbers_in;

TEST(ExplanationSearch, TakesTheNumbersOfAFormulaAsWrittenAndNothingElse) {
  const struct {
    const char* formula;
    std::vector<std::string> numbers;
  } cases[] = {{"Random(10)+2", {"10", "2"}},
               {"I_APPLES*0.25", {"0.25"}},
               {"'3 apples for 5'+A_I_X", {}},
               {"X2+1e3-1.5E-2*2", {"1e3", "1.5E-2", "2"}},
               {"#65+$FF+3 {7 in a comment}", {"3"}},
               {"Trunc(I_A/100)*100+100.0", {"100", "100.0"}},
               {"Random(6)+1+Random(6)+1", {"6", "1"}}};
  for (const auto& c : cases) EXPECT_EQ(numbers_in(c.formula), c.numbers) << c.formula;
}

std::vector<std::string> formulas(const ExplanationSearch& search, const std::vector<double>& values, double reply) {
  std::vector<std::string> found;
  for (const results::ExpressionId id : search.explanations(values, reply)) found.push_back(search.formula(id));
  return found;
}

ExplanationSearch apples_search() {
  return ExplanationSearch({"I_APPLES", "R_TOTAL"}, {true, false}, check_questions::apples());
}

TEST(ExplanationSearch, TheSimplestExpressionComesFirst) {
  const ExplanationSearch search = apples_search();
  const struct {
    double apples, total, reply;
    const char* simplest;
  } cases[] = {{6, 1.5, 6, "I_APPLES"},          {6, 1.5, 3, "R_TOTAL*2"},    {7, 1.75, 2.75, "R_TOTAL+1"},
               {7, 1.75, 0.75, "R_TOTAL-1"},     {7, 1.75, 2, "Round(R_TOTAL)"}, {7, 1.75, 1, "Trunc(R_TOTAL)"},
               {6, 1.5, 7.5, "I_APPLES+R_TOTAL"}, {6, 1.5, 4.5, "I_APPLES-R_TOTAL"}, {6, 1.5, 1.504, "R_TOTAL"}};
  for (const auto& c : cases) {
    const auto found = formulas(search, {c.apples, c.total}, c.reply);
    ASSERT_FALSE(found.empty()) << c.reply;
    EXPECT_EQ(found.front(), c.simplest) << c.reply;
  }
  // A half rounds to the even neighbour, as Free Pascal's Round does: 2.5 to 2, not 3.
  const auto halves = formulas(search, {10, 2.5}, 3);
  EXPECT_EQ(std::count(halves.begin(), halves.end(), "Round(R_TOTAL)"), 0);
  const auto two = formulas(search, {10, 2.5}, 2);
  EXPECT_NE(std::find(two.begin(), two.end(), "Round(R_TOTAL)"), two.end());
}

TEST(ExplanationSearch, EveryExpressionHoldsAVariableAndNoneIsFoundForAReplyOutOfReach) {
  const ExplanationSearch search = apples_search();
  for (const double reply : {1000.0, 1.0, 12345.0}) {
    for (const std::string& f : formulas(search, {7, 1.75}, reply))
      EXPECT_TRUE(f.find("I_APPLES") != std::string::npos || f.find("R_TOTAL") != std::string::npos) << f;
  }
  EXPECT_TRUE(formulas(search, {7, 1.75}, 987654.321).empty());
}

// Each expression found, pasted as a wrong answer of the question and worked out by Free Pascal
// for the student's values, gives the reply: the formulas are written as Pascal reads them, their
// brackets and their rounding included.
TEST(ExplanationSearch, TheFormulasFoundGiveTheReplyInFreePascal) {
  const ExplanationSearch search = apples_search();
  const struct {
    double apples, total, reply;
    const char* among;
  } cases[] = {{7, 1.75, 2.25, "(I_APPLES+2)*0.25"}, {7, 1.75, 3, "10-I_APPLES"}, {9, 2.25, 2, "Round(R_TOTAL)"},
               {3, 0.75, 7.75, "10-(I_APPLES-R_TOTAL)"}, {6, 1.5, 0.5, "R_TOTAL/(I_APPLES/2)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    const auto found = formulas(search, {c.apples, c.total}, c.reply);
    EXPECT_NE(std::find(found.begin(), found.end(), c.among), found.end()) << c.among;
    question::ItemList items = check_questions::apples();
    for (const std::string& f : found) items.APPEND({'E', f, f});
    check::DrawSettings settings;
    settings.saved_files = {std::to_string(static_cast<int>(c.apples)) + "\n" +
                            results_testing::pascal_real(c.total) + "\napples\n"};
    const check::DrawOutcome outcome = check::draw_question(items, settings);
    ASSERT_EQ(outcome.status, check::DrawStatus::ran) << outcome.message;
    ASSERT_EQ(outcome.instances.size(), 1u);
    const check::DrawnInstance& drawn = outcome.instances.front();
    ASSERT_FALSE(drawn.failed) << drawn.error;
    ASSERT_EQ(drawn.wrong_answers.size(), found.size() + 1);
    for (std::size_t i = 1; i < drawn.wrong_answers.size(); ++i)
      EXPECT_TRUE(check::kit_takes_as(drawn.wrong_answers[i].value, c.reply)) << drawn.wrong_answers[i].remark;
  }
}

}  // namespace
