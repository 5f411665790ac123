// The preview's text from outcomes made by hand: one draw as the student meets it, or the first
// problem, in lines that fit the width given.

#include "check/draw_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/check_questions.h"

namespace {

using check::DrawnInstance;
using check::DrawOutcome;
using check::DrawStatus;
using Lines = std::vector<std::string>;

// Wraps one draw as the outcome of a run that reached its end, so a test can set just the fields
// of the draw it is about.
DrawOutcome one_draw(DrawnInstance d) {
  DrawOutcome o;
  o.status = DrawStatus::ran;
  o.seed = 100;
  o.instances = {std::move(d)};
  return o;
}

// The sound draw the tests start from. The blanks around the question must not reach the preview,
// and 0.1 * 3 is held as slightly more than 0.3, so showing 0.3 needs rounding.
DrawnInstance apples_draw() {
  DrawnInstance d;
  d.draw = 1;
  d.seed = 100;
  d.question = " What do 7 apples at 0.25 each cost? ";
  d.answer_set = true;
  d.answer = 1.75;
  d.wrong_answers = {{7, "That is the number of apples", false, 0}, {0.1 * 3, "Too little", false, 0}};
  return d;
}

Lines preview(const DrawOutcome& o, std::size_t width) {
  return check::preview_lines("Q1.LIB", check_questions::apples(), o, width);
}

TEST(DrawPreview, ShowsTheQuestionAsTheStudentReadsItThenTheAnswerAndEachWrongAnswer) {
  EXPECT_EQ(preview(one_draw(apples_draw()), 75),
            (Lines{"What do 7 apples at 0.25 each cost?", "", "Answer: 1.75",
                   "Wrong answer: 7  That is the number of apples", "Wrong answer: 0.3  Too little"}));
}

TEST(DrawPreview, BreaksTheQuestionBetweenWordsAndLongAnswersWithTheirContinuationFurtherIn) {
  // At width 20 the first line holds 19 characters, and the next word would make it 24. "Wrong
  // answer: 7" breaks before its remark because two blanks and "That" would take it to 21; what
  // follows is indented by four.
  EXPECT_EQ(preview(one_draw(apples_draw()), 20),
            (Lines{"What do 7 apples at", "0.25 each cost?", "", "Answer: 1.75", "Wrong answer: 7", "    That is the",
                   "    number of apples", "Wrong answer: 0.3", "    Too little"}));
}

TEST(DrawPreview, ADrawWithoutTextOrAnswerSaysSo) {
  DrawnInstance d = apples_draw();
  d.question = "   ";
  d.answer_set = false;
  d.wrong_answers.clear();
  EXPECT_EQ(preview(one_draw(d), 75), (Lines{"(no question text)", "", "No answer."}));
}

TEST(DrawPreview, AFailedDrawOrAQuestionThatDoesNotCompileShowsItsProblemAndItsItem) {
  DrawnInstance failed;
  failed.draw = 1;
  failed.failed = true;
  failed.error = "Division by zero";
  failed.error_class = "ERunError";
  failed.error_item = 1;
  // With an error class the message is quoted as a run-time error; once the class is cleared
  // below, the same field is shown as plain words.
  EXPECT_EQ(preview(one_draw(failed), 75), (Lines{"Q1.LIB: item 1 (I:I_APPLES): run-time error \"Division by zero\""}));
  failed.error = "calls Halt";
  failed.error_class.clear();
  EXPECT_EQ(preview(one_draw(failed), 75), (Lines{"Q1.LIB: item 1 (I:I_APPLES): calls Halt"}))
      << "a failure that is no run-time error is said in words";

  DrawOutcome typo;
  typo.status = DrawStatus::does_not_compile;
  typo.message = "Illegal expression";
  typo.error_item = 2;
  // The first line is 36 characters long, and "compile:" would take it to 46, past the width of
  // 40.
  EXPECT_EQ(preview(typo, 40), (Lines{"Q1.LIB: item 2 (R:R_TOTAL): does not", "    compile: Illegal expression"}));

  // A run can have the status ran and still hold no draw, so the preview must not count on a first
  // instance.
  DrawOutcome none = one_draw({});
  none.instances.clear();
  EXPECT_EQ(preview(none, 75), (Lines{"No draw ran to its end."}));
}

}  // namespace
