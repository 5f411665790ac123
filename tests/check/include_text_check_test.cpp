// The check of an include text as it stands, as binder checks the .IN1 files of a test: drawn
// with the real compiler as the question's own check draws it, each problem named by its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check/include_text_drawings.h"
#include "check/question_drawing.h"
#include "question/include_text.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/temp_dir.h"

namespace {

// The text Write makes of the items with the default widths.
std::string written(const question::ItemList& items) {
  // The whole file builds its texts here, so line_of can look a statement up in the very text that
  // was drawn and no expected line number is written by hand.
  return question::include_text(items, question::default_widths());
}

// The number of the line of `text` that holds `part`, as regular expression text.
std::string line_of(const std::string& text, const std::string& part) {
  // Finds the first place only, so `part` must be text whose first occurrence is the line meant.
  const auto at = text.find(part);
  // The marker is no number, so the findings cannot match and the case fails, showing the report.
  if (at == std::string::npos) return "(not found)";
  // Counts the newlines before the place found and adds one: a part on the first line has none
  // before it and gives 1, a part after two newlines gives 3.
  return std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1);
}

// One question with its fault and what the report must say of it. The line is given by its text
// instead of its number, so a change in what precedes it in the written text leaves the case
// valid.
struct TextCase {
  const char* name;
  // A function, so that the list is built when the test runs; the test calls it twice, once for
  // the text and once for the items.
  question::ItemList (*question)();
  // Repeated inside some patterns, as in "20 of 20 draws", so the two change together.
  std::size_t draws;
  // The line the problem is on, and the findings as a regular expression in which @ stands for
  // its number.
  const char* line;
  // Must match the findings whole, so dots, brackets and stars of the text are escaped, and an
  // empty pattern demands that there are no findings.
  const char* expected;
  // Warnings do not count: the question without an answer has a finding and 0 problems.
  std::size_t problems;
};

class IncludeTextCheck : public ::testing::TestWithParam<TextCase> {
 protected:
  testing_support::TempDir dir_;
};

// Draws one question by two paths, as written text and as items, with the same number of draws
// from the same seed. The first outcome is judged by its report, then the two are compared draw by
// draw.
TEST_P(IncludeTextCheck, NamesTheFaultByItsLineAndDrawsAsTheQuestionsOwnCheck) {
  const TextCase& c = GetParam();
  const std::string text = written(c.question());
  const auto outcome = check::draw_include_text(text, check_questions::drawing(c.draws, 1));
  // A typo or a duplicate name ends in does_not_compile and is still a result to report on. Any
  // other status, such as a missing compiler, leaves nothing to compare, so the test stops with
  // its reason.
  ASSERT_TRUE(outcome.status == check::DrawStatus::ran || outcome.status == check::DrawStatus::does_not_compile)
      << outcome.message;
  const auto report = check::include_text_report("A.IN1", text, outcome);
  std::string expected = c.expected;
  // Cases without an @ keep their pattern as it is, and their empty line text is never looked up.
  // The number is digits only, so it needs no escaping in the pattern.
  if (const auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, line_of(text, c.line));
  EXPECT_TRUE(std::regex_match(report.findings, std::regex(expected))) << report.text;
  EXPECT_EQ(report.problems, c.problems) << report.text;

  // The same draws as the check of the question's items: the same failures in the same draws.
  const auto of_items = check::draw_question(c.question(), check_questions::drawing(c.draws, 1));
  // Stops here on a difference, since the loop indexes both lists by the same number. A question
  // that does not compile has no instances, and then the loop has nothing to compare.
  ASSERT_EQ(outcome.instances.size(), of_items.instances.size());
  for (std::size_t i = 0; i < outcome.instances.size(); ++i) {
    // Tells most for the divisor that is sometimes zero: both paths must fail in the very same
    // draws, which holds only if each draw starts from the same seed.
    EXPECT_EQ(outcome.instances[i].failed, of_items.instances[i].failed) << i;
    EXPECT_EQ(outcome.instances[i].question, of_items.instances[i].question) << i;
  }
}

// The last argument names each case by its first field, which googletest wants unique and made of
// letters, digits and underscores. For the divisor, [1-9][0-9]* demands at least one failing draw;
// it fails when I_APPLES is 5, as 10 div (5 - 5).
INSTANTIATE_TEST_SUITE_P(
    Faults, IncludeTextCheck,
    ::testing::Values(
        TextCase{"FormulaTypo", check_questions::formula_typo, 5, "R_TOTAL := I_APPLES*;",
                 "A\\.IN1: line @ \\(R_TOTAL := I_APPLES\\*;\\): does not compile: Illegal expression\n", 1},
        TextCase{"WrongAnswerIsTheAnswerWrittenAnotherWay", check_questions::wrong_answer_is_the_answer, 20,
                 "TempPtr^.value := I_APPLES/4;",
                 "A\\.IN1: line @ \\(TempPtr\\^\\.value := I_APPLES/4;\\): equals the answer in 20 of 20 draws\n", 1},
        TextCase{"DivisorSometimesZero", check_questions::divisor_sometimes_zero, 200, "I_SHARE := 10 div",
                 "A\\.IN1: line @ \\(I_SHARE := 10 div \\(I_APPLES - 5\\);\\): run-time error \"Division by zero\" in "
                 "[1-9][0-9]* of 200 draws \\(first in draw [0-9]+, seed [0-9]+\\)\n",
                 1},
        TextCase{"NoAnswer", check_questions::no_answer, 5, "",
                 "A\\.IN1: warning: there is no answer: the test cannot tell a right reply\n", 0},
        TextCase{"DuplicateNameOnItsSecondDeclaration", check_questions::duplicate_name, 5, "  ,A_N",
                 "A\\.IN1: line @ \\( *,A_N\\): does not compile: Duplicate identifier \"A_N\"\n", 1},
        TextCase{"TwoAnswers", check_questions::two_answers, 5, "",
                 "A\\.IN1: warning: line [0-9]+ \\(true_answer := R_TOTAL;\\) and line [0-9]+ \\(true_answer := "
                 "R_TOTAL;\\) are both answers: the test takes the last\n",
                 0},
        TextCase{"Sound", check_questions::apples, 50, "", "", 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The wrong answer is set by a statement of another form, so there is no line of Write's form to
// point at, and the report falls back on the wrong answer's number.
TEST(IncludeTextCheckByHand, AWrongAnswerMadeOtherwiseThanWriteMakesItIsNamedByItsNumber) {
  testing_support::TempDir dir;
  std::string text = written(check_questions::wrong_answer_is_the_answer());
  const std::string line = "TempPtr^.value := I_APPLES/4;";
  // The `with` statement assigns the same field the same value, so only the form differs. If the
  // line were missing, find would give npos and replace would throw, failing the test at once.
  text.replace(text.find(line), line.size(), "with TempPtr^ do value := I_APPLES/4;");
  const auto outcome = check::draw_include_text(text, check_questions::drawing(10, 1));
  ASSERT_EQ(outcome.status, check::DrawStatus::ran) << outcome.message;
  const auto report = check::include_text_report("A.IN1", text, outcome);
  EXPECT_EQ(report.findings, "A.IN1: wrong answer 1 equals the answer in 10 of 10 draws\n") << report.text;
}

// Each text is first drawn alone, then the four together, and the findings must agree text by
// text.
TEST(IncludeTextDrawings, TextsDrawnAtOnceEachGiveTheOutcomeOfTheirOwnDrawingFromTheirOwnSeedInTheirOrder) {
  testing_support::TempDir dir;
  // The first and last texts are the same and differ only in their seeds, so a mixed-up seed
  // shows. The one that does not compile stands between others that do, which must be unaffected.
  const std::vector<std::string> texts = {written(check_questions::divisor_sometimes_zero()),
                                          written(check_questions::apples()), written(check_questions::formula_typo()),
                                          written(check_questions::divisor_sometimes_zero())};
  // Draws take consecutive seeds, so 100 draws from 7 use 7 to 106. Starts a million apart keep
  // the texts' draws from overlapping.
  const std::vector<std::uint32_t> seeds = {7, 1000007, 2000007, 3000007};
  std::vector<std::string> alone;
  for (std::size_t i = 0; i < texts.size(); ++i)
    alone.push_back(check::include_text_report(
                        "A.IN1", texts[i], check::draw_include_text(texts[i], check_questions::drawing(100, seeds[i])))
                        .findings);
  // The settings hold seed 7 as well, but each outcome must carry its own seed from the list.
  check::IncludeTextDrawings drawings(texts, seeds, check_questions::drawing(100, 7));
  // Asks for the last outcome first, so an outcome must belong to its index and not to the order
  // of asking. The test comes before the decrement, so the unsigned i runs 3, 2, 1, 0 and stops.
  for (std::size_t i = texts.size(); i-- > 0;) {
    SCOPED_TRACE(i);
    const check::DrawOutcome& outcome = drawings.outcome(i);
    EXPECT_EQ(outcome.seed, seeds[i]);
    EXPECT_EQ(check::include_text_report("A.IN1", texts[i], outcome).findings, alone[i]);
  }
  // Makes sure the comparisons above had something to compare: a faulty text has findings and the
  // sound one has none.
  EXPECT_NE(alone[0], "");
  EXPECT_EQ(alone[1], "");
  // The same text from another seed fails in other draws.
  EXPECT_NE(alone[3], alone[0]);
}

}  // namespace
