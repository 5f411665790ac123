// The check of whole questions with the real compiler: each question with one fault gives the
// report lines that fault must give, and the worked apples question checks clean.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "check/check_report.h"
#include "check/question_drawing.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// The report's lines before its drawn instance: the problems and the warnings.
std::string findings(const std::string& report) {
  // Two newlines in a row are the end of a line and an empty line after it. Keeping one of them,
  // by blank + 1, leaves the last finding with its own newline, as the patterns expect: "a\n\nb"
  // gives "a\n".
  const auto blank = report.find("\n\n");
  // Without an empty line the result is empty and no pattern of the cases matches. For a report
  // with no findings the first empty line comes after the drawn instance, so the clean question
  // below is matched on its whole text instead.
  return blank == std::string::npos ? std::string() : report.substr(0, blank + 1);
}

// One question with one fault, and the item the report must blame for it. Items are counted from
// 1, so "item 2" is the second in the list.
struct FaultCase {
  const char* name;
  // Called when the test runs, so each test has a list of its own.
  question::ItemList (*question)();
  // Small where the fault shows in any draw or at compiling, 200 where only some values bring it
  // out.
  std::size_t draws;
  // The findings, as a regular expression.
  const char* expected;
  // Problems only: a missing answer is a warning and leaves this at 0.
  std::size_t problems;
};

// googletest makes a new fixture for each case, so each has a new temporary directory that lasts
// until its test is over.
class QuestionCheck : public ::testing::TestWithParam<FaultCase> {
 protected:
  testing_support::TempDir dir_;
};

// The items go to the drawing and again to the report, which needs them to give an item's number,
// kind and text beside the fault found.
TEST_P(QuestionCheck, ReportsTheFaultOnItsItem) {
  const FaultCase& c = GetParam();
  const question::ItemList items = c.question();
  // The fixed seed makes a case give the same draws in each run, so the divisor's failures do not
  // come and go.
  const auto outcome = check::draw_question(items, check_questions::drawing(c.draws, 1));
  // Not compiling is what the typo case is about, so it passes here. Other statuses stop the test
  // with their message.
  ASSERT_TRUE(outcome.status == check::DrawStatus::ran || outcome.status == check::DrawStatus::does_not_compile)
      << outcome.message;
  const auto report = check::check_report("Q1.LIB", items, outcome);
  // The whole of the findings must match, so a second finding beside the expected one fails the
  // case too.
  EXPECT_TRUE(std::regex_match(findings(report.text), std::regex(c.expected))) << report.text;
  EXPECT_EQ(report.problems, c.problems) << report.text;
}

// The wrong answer I_APPLES/4 is the same number as a quarter of the apples written as a product:
// 7/4 and 7*0.25 are both 1.75. It therefore equals the answer in each of the 20 draws, and the
// pattern can give the count exactly.
INSTANTIATE_TEST_SUITE_P(
    Faults, QuestionCheck,
    ::testing::Values(
        FaultCase{"FormulaTypo", check_questions::formula_typo, 5,
                  "Q1\\.LIB: item 2 \\(R:R_TOTAL\\): does not compile: Illegal expression\n", 1},
        FaultCase{"WrongAnswerIsTheAnswerWrittenAnotherWay", check_questions::wrong_answer_is_the_answer, 20,
                  "Q1\\.LIB: item 5 \\(E:I_APPLES/4\\): equals the answer in 20 of 20 draws\n", 1},
        FaultCase{"DivisorSometimesZero", check_questions::divisor_sometimes_zero, 200,
                  "Q1\\.LIB: item 2 \\(I:I_SHARE\\): run-time error \"Division by zero\" in [1-9][0-9]* of 200 draws "
                  "\\(first in draw [0-9]+, seed [0-9]+\\)\n",
                  1},
        FaultCase{"NoAnswer", check_questions::no_answer, 5,
                  "Q1\\.LIB: warning: there is no answer item: the test cannot tell a right reply\n", 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(QuestionCheckClean, TheWorkedApplesQuestionChecksCleanOverTheDefaultDraws) {
  testing_support::TempDir dir;
  const question::ItemList items = check_questions::apples();
  // No settings are given, so the number of draws is the default and the seed is the drawing's own
  // choice. The question must be sound from whatever seed, and the pattern below takes any number
  // for it.
  const auto outcome = check::draw_question(items);
  ASSERT_EQ(outcome.status, check::DrawStatus::ran) << outcome.message;
  // The pattern below writes this number out as 1000, so a new default has to be changed there
  // too.
  ASSERT_EQ(outcome.instances.size(), check::kDefaultDraws);
  const auto report = check::check_report("Q1.LIB", items, outcome);
  EXPECT_EQ(report.problems, 0u) << report.text;
  EXPECT_EQ(report.warnings, 0u) << report.text;
  // The back reference \1 ties three places to one draw: if the text asks about 7 apples, the
  // wrong answer and I_APPLES must both be 7. The match is of the whole report, so a finding
  // before the drawn instance would fail it.
  EXPECT_TRUE(
      std::regex_match(report.text, std::regex("Drawn instance \\(draw 1, seed [0-9]+\\):\n"
                                               "  What do ([0-9]+) apples at 0\\.25 each cost\\?\n"
                                               "  Answer: [0-9.]+\n"
                                               "  Wrong answer: \\1  That is the number of apples\n"
                                               "  Values: I_APPLES = \\1, R_TOTAL = [0-9.]+, FRUIT = apples\n"
                                               "\n"
                                               "Q1\\.LIB: 1000 draws from seed [0-9]+: 0 problems, 0 warnings\n")))
      << report.text;
}

}  // namespace
