// The check's report from outcomes made by hand: the form and order of its lines, how draws are
// counted and which drawn instance it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "tests/support/check_questions.h"

namespace {

using check::check_report;
using check::DrawnInstance;
using check::DrawOutcome;
using check::DrawStatus;

// A draw of the apples question with `apples` apples.
DrawnInstance apples_draw(std::size_t draw, int apples) {
  // Seeds count up from 100, the seed ran() gives the outcome, so draw 4 has seed 103. The answer
  // follows the apples, 7 giving 1.75 and 4 giving 1, but R_TOTAL reads 1.75 whatever the count.
  DrawnInstance d;
  d.draw = draw;
  d.seed = static_cast<std::uint32_t>(100 + draw - 1);
  d.question = " What do " + std::to_string(apples) + " apples at 0.25 each cost? ";
  d.answer_set = true;
  d.answer = apples * 0.25;
  // The last two values say whether it equals the answer, and which earlier wrong answer it
  // equals, counted from 1, with 0 for none.
  d.wrong_answers = {{static_cast<double>(apples), "That is the number of apples", false, 0}};
  d.variables = {{"I_APPLES", std::to_string(apples)}, {"R_TOTAL", "1.75"}, {"FRUIT", "apples"}};
  return d;
}

// A draw that a run-time error ended; with no class, one that failed otherwise, `error` saying how.
DrawnInstance failed_draw(std::size_t draw, std::size_t item, const std::string& error,
                          const std::string& error_class = "ERunError") {
  DrawnInstance d;
  d.draw = draw;
  d.seed = static_cast<std::uint32_t>(100 + draw - 1);
  d.failed = true;
  d.error = error;
  d.error_class = error_class;
  // Item 0 stands for a failure tied to no item; the report then names the file alone.
  d.error_item = item;
  return d;
}

DrawOutcome ran(std::vector<DrawnInstance> instances) {
  DrawOutcome o;
  o.status = DrawStatus::ran;
  o.seed = 100;
  // Must come before the move below, which may leave the vector empty. Tests of unfinished runs
  // overwrite this count afterwards.
  o.draws = instances.size();
  o.instances = std::move(instances);
  return o;
}

TEST(CheckReport, ASoundQuestionGivesOnlyItsFirstDrawAndTheCount) {
  const auto report = check_report("Q1.LIB", check_questions::apples(), ran({apples_draw(1, 7), apples_draw(2, 3)}));
  // With no findings the text opens on the drawn instance. The question's outer blanks give way to
  // the report's indentation, and the second draw shows in the count alone.
  EXPECT_EQ(report.text,
            "Drawn instance (draw 1, seed 100):\n"
            "  What do 7 apples at 0.25 each cost?\n"
            "  Answer: 1.75\n"
            "  Wrong answer: 7  That is the number of apples\n"
            "  Values: I_APPLES = 7, R_TOTAL = 1.75, FRUIT = apples\n"
            "\n"
            "Q1.LIB: 2 draws from seed 100: 0 problems, 0 warnings\n");
  EXPECT_EQ(report.problems, 0u);
}

TEST(CheckReport, ProblemsComeBeforeWarningsEachOnTheItemItConcerns) {
  auto items = check_questions::apples();
  // The higher position goes first: deleting 4 before 6 would move the answer item to 5.
  items.DELETE(6);  // no answer
  items.DELETE(4);  // no question text
  auto a = apples_draw(2, 4), b = apples_draw(5, 5);
  for (auto* d : {&a, &b}) d->answer_set = false;
  // Item 1 fails later, in draw 4, than item 2 in draw 1, yet is reported first: findings follow
  // the items. Draw 2 is the first that ran, so it is the instance shown.
  auto o = ran({failed_draw(1, 2, "Division by zero"), a, failed_draw(3, 2, "Division by zero"),
                failed_draw(4, 1, "Range check error"), b});
  o.no_answer = true;
  const auto report = check_report("Q1.LIB", items, o);
  // Takes the findings up to the first blank line, with their last line end. Without a blank line,
  // npos + 1 wraps to 0 and the empty text fails the comparison.
  EXPECT_EQ(
      report.text.substr(0, report.text.find("\n\n") + 1),
      "Q1.LIB: item 1 (I:I_APPLES): run-time error \"Range check error\" in 1 of 5 draws (first in draw 4, seed 103)\n"
      "Q1.LIB: item 2 (R:R_TOTAL): run-time error \"Division by zero\" in 2 of 5 draws (first in draw 1, seed 100)\n"
      "Q1.LIB: warning: there is no answer item: the test cannot tell a right reply\n"
      "Q1.LIB: warning: there is no question text\n");
  EXPECT_NE(report.text.find("Drawn instance (draw 2, seed 101):\n"), std::string::npos) << report.text;
  EXPECT_NE(report.text.find("  No answer.\n"), std::string::npos) << report.text;
  EXPECT_EQ(report.problems, 2u);
  EXPECT_EQ(report.warnings, 2u);
}

TEST(CheckReport, WrongAnswersEqualToTheAnswerOrToEachOtherAreCountedInTheDrawsTheyAre) {
  auto items = check_questions::apples();
  items.APPEND({'E', "I_APPLES+0.001", "nearly the number of apples"});
  std::vector<DrawnInstance> draws;
  for (std::size_t n = 1; n <= 4; ++n) {
    auto d = apples_draw(n, 4);
    // The mark 1 points at the first wrong answer, item 5 of the list, in draws 1 to 3: hence "3
    // of 4 draws" for item 7.
    d.wrong_answers.push_back({4.001, "nearly", false, n <= 3 ? 1u : 0u});
    // The marks are what is counted, not the values: in draw 2 the wrong answer 4 is marked equal
    // to the answer 1, and the report says so.
    d.wrong_answers[0].equals_answer = n == 2;
    draws.push_back(d);
  }
  const auto report = check_report("Q1.LIB", items, ran(draws));
  // Four apples in each draw make the answer 1 throughout, which brings the warning. It stands
  // after the problem of item 7, although it concerns item 6.
  EXPECT_EQ(report.text.substr(0, report.text.find("\n\n") + 1),
            "Q1.LIB: item 5 (E:I_APPLES): equals the answer in 1 of 4 draws\n"
            "Q1.LIB: item 7 (E:I_APPLES+0.001): equals the wrong answer of item 5 in 3 of 4 draws\n"
            "Q1.LIB: item 6 (A:R_TOTAL): warning: the answer is 1 in every draw\n");
}

TEST(CheckReport, AnAnswerWithMoreThanTwoDecimalsInSomeDrawsIsAWarningWithTheFirstSuchAnswer) {
  const struct {
    const char* what;
    // No row repeats one answer in all its draws, which would add the warning of an answer that
    // never changes. 0.1 * 3 is slightly more than 0.3 as a double, so the test for two decimals
    // must allow for rounding errors; 0.125 is a true third decimal.
    std::vector<double> answers;
    std::string warning;  // empty: none
  } cases[] = {
      {"whole numbers, halves and hundredths", {2, 1.5, 1.75, -0.25, 1234.56}, ""},
      {"what a double's arithmetic leaves", {0.1 * 3, 1.1 * 3, 267.0 / 100, 1e6 / 100}, ""},
      {"thirds in some draws", {1.75, 340.0 / 3, 2, 1.0 / 3},
       "Q1.LIB: item 6 (A:R_TOTAL): warning: the answer has more than two decimals in 2 of 4 draws (first "
       "113.333333333333): a reply within 0.005 is right, so the text should say how to round\n"},
      {"a third decimal", {0.125, 1.5}, "Q1.LIB: item 6 (A:R_TOTAL): warning: the answer has more than two decimals "
                                        "in 1 of 2 draws (first 0.125): a reply within 0.005 is right, so the text "
                                        "should say how to round\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawnInstance> draws;
    for (const double answer : c.answers) {
      DrawnInstance d = apples_draw(draws.size() + 1, 4);
      d.answer = answer;
      draws.push_back(d);
    }
    const auto report = check_report("Q1.LIB", check_questions::apples(), ran(draws));
    EXPECT_EQ(report.findings, c.warning);
    EXPECT_EQ(report.problems, 0u) << "a warning alone";
  }
}

// Offered as choices, a wrong answer is a problem where its option shows as another's, with the
// first such draw, and no longer where the test program could not tell the replies apart.
TEST(CheckReport, OfferedAsChoicesWrongAnswersThatShowAsAnotherOptionAreProblemsWithTheFirstDraw) {
  auto items = check_questions::apples();
  items.APPEND({'E', "I_APPLES+0.001", "nearly the number of apples"});
  std::vector<DrawnInstance> draws;
  for (std::size_t n = 1; n <= 5; ++n) {
    auto d = apples_draw(n, 4);
    // 4 and 4.001 show alike in draw 1; so do the answer 1 and 1.004 in draws 3 and 5; 1.006 is 1.01.
    d.wrong_answers.push_back({n == 4 ? 9.0 : 4.001, "nearly", false, n == 4 ? 0u : 1u});
    // The first wrong answer is 4, 1.006, 1.004, 4, 1.004 in draws 1 to 5, against the answer 1.
    // At two decimals 1.004 shows as the answer in draws 3 and 5, while 1.006 does not in draw 2,
    // although it is marked equal on the next line.
    d.wrong_answers[0].value = n == 3 || n == 5 ? 1.004 : n == 2 ? 1.006 : 4;
    d.wrong_answers[0].equals_answer = n == 2 || n == 3 || n == 5;
    draws.push_back(d);
  }
  // A failed draw counts in "of 6 draws", but does not keep the answer of the other five from
  // being "1 in every draw".
  draws.push_back(failed_draw(6, 2, "Division by zero"));
  const auto report = check_report("Q1.LIB", items, ran(draws), check::Choices{2});
  // Item 7 is marked equal to item 5 in draws 1, 2, 3 and 5, but 4.001 shows like its value in
  // draw 1 alone, so among choices the marks do not decide.
  EXPECT_EQ(report.text.substr(0, report.text.find("\n\n") + 1),
            "Q1.LIB: item 2 (R:R_TOTAL): run-time error \"Division by zero\" in 1 of 6 draws (first in draw 6, seed "
            "105)\n"
            "Q1.LIB: item 5 (E:I_APPLES): shows as the answer among the choices in 2 of 6 draws (first in draw 3, seed "
            "102)\n"
            "Q1.LIB: item 7 (E:I_APPLES+0.001): shows as the wrong answer of item 5 among the choices in 1 of 6 draws "
            "(first in draw 1, seed 100)\n"
            "Q1.LIB: item 6 (A:R_TOTAL): warning: the answer is 1 in every draw\n");
  EXPECT_EQ(report.problems, 3u);
  // Without choices, the same draws are judged by the test program's rule.
  const auto numbers = check_report("Q1.LIB", items, ran(draws));
  // Here the marks count again: draws 2, 3 and 5 make three.
  EXPECT_NE(numbers.text.find("Q1.LIB: item 5 (E:I_APPLES): equals the answer in 3 of 6 draws\n"), std::string::npos)
      << numbers.text;
}

TEST(CheckReport, ACompileErrorNamesItsItemAndNoDrawIsShown) {
  // No draws are set, so the closing line leaves out their number and the seed. The file name
  // keeps its directory as given.
  DrawOutcome o;
  o.status = DrawStatus::does_not_compile;
  o.message = "Illegal expression";
  o.error_item = 2;
  const auto report = check_report("lib/Q1.LIB", check_questions::apples(), o);
  EXPECT_EQ(report.text,
            "lib/Q1.LIB: item 2 (R:R_TOTAL): does not compile: Illegal expression\n"
            "\n"
            "lib/Q1.LIB: 1 problem, 0 warnings\n");
}

TEST(CheckReport, ALongFirstLineIsCutInTheLocationAndAFailureOfEveryDrawShowsNoInstance) {
  const auto report = check_report("Q1.LIB", check_questions::apples(), ran({failed_draw(1, 4, "Range check error")}));
  // The formula is cut after 37 characters, and the three dots make it 40.
  EXPECT_NE(report.text.find("Q1.LIB: item 4 (Q:' What do ' + A_I_APPLES+' apples at ...): run-time error"),
            std::string::npos)
      << report.text;
  EXPECT_NE(report.text.find("\nNo draw ran to its end.\n"), std::string::npos) << report.text;
}

TEST(CheckReport, ADrawThatFailedWithoutARunTimeErrorIsSaidInWordsAndDrawsNotRunAreAProblem) {
  // The empty class keeps the words "run-time error" and the quotation marks out of the line. The
  // same time-out with item 0 and with item 1 makes two findings; those without an item come
  // first, and among them "calls Halt" of draw 5 precedes the time-out of draw 3.
  auto o = ran({apples_draw(1, 7), failed_draw(2, 1, "does not finish within 2 s", ""),
                failed_draw(3, 0, "does not finish within 2 s", ""),
                failed_draw(4, 1, "does not finish within 2 s", ""), failed_draw(5, 0, "calls Halt", "")});
  // Five instances and 45 not run make the 50 planned. Findings are counted against the 5 that
  // ran, and the closing line gives both numbers.
  o.draws = 50;
  o.not_run = 45;
  const auto report = check_report("Q1.LIB", check_questions::apples(), o);
  EXPECT_EQ(report.text.substr(0, report.text.find("\n\n") + 1),
            "Q1.LIB: calls Halt in 1 of 5 draws (first in draw 5, seed 104)\n"
            "Q1.LIB: does not finish within 2 s in 1 of 5 draws (first in draw 3, seed 102)\n"
            "Q1.LIB: item 1 (I:I_APPLES): does not finish within 2 s in 2 of 5 draws (first in draw 2, seed 101)\n"
            "Q1.LIB: 45 of 50 draws not run after 3 time-outs\n");
  // Three kinds of failure, and the draws not run as the fourth.
  EXPECT_EQ(report.problems, 4u);
  EXPECT_NE(report.text.find("\nQ1.LIB: 5 of 50 draws from seed 100: 4 problems, 0 warnings\n"), std::string::npos)
      << report.text;
}

TEST(CheckReport, TwoAnswerItemsAreAWarningThatNamesBoth) {
  const auto report =
      check_report("Q1.LIB", check_questions::two_answers(), ran({apples_draw(1, 7), apples_draw(2, 3)}));
  // Findings holds these lines alone, without the drawn instance and the closing count that text
  // goes on with.
  EXPECT_EQ(report.findings,
            "Q1.LIB: warning: item 6 (A:R_TOTAL) and item 7 (A:R_TOTAL) are both answers: the test takes the last\n");
  EXPECT_EQ(report.warnings, 1u);
}

TEST(CheckReport, AFileNameIsShownAsTheExportsShowItNeverRaw) {
  // ESC [2J clears a terminal's screen and 07 rings its bell, so shown raw the name would act on
  // the terminal. Code page 437 has a left arrow and a bullet at these two codes, the signs
  // expected below.
  const std::string name = "e\x1B[2J\x07.LIB";
  auto draw = apples_draw(1, 7);
  draw.variables.back().value = "\x1B[2J";  // a drawn string with control characters in it too
  const auto report = check_report(name, check_questions::apples(), ran({draw}));
  const std::string shown = check::report_in_utf8(report.text, name);
  EXPECT_EQ(shown.find_first_of("\x1B\x07"), std::string::npos) << shown;
  EXPECT_NE(shown.find("FRUIT = \u2190[2J\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\ne\u2190[2J\u2022.LIB: 1 draw from seed 100: "), std::string::npos) << shown;
}

TEST(CheckReport, AStoppedCheckSaysHowManyDrawsRan) {
  auto o = ran({apples_draw(1, 7), apples_draw(2, 3)});
  // Set after ran(), which put 2 here. Unlike draws lost to time-outs, a stopped check adds no
  // problem.
  o.draws = 1000;
  o.stopped = true;
  const auto report = check_report("Q1.LIB", check_questions::apples(), o);
  EXPECT_NE(report.text.find("\nQ1.LIB: 2 of 1000 draws from seed 100, stopped: 0 problems, 0 warnings\n"),
            std::string::npos)
      << report.text;
  EXPECT_EQ(report.problems, 0u);
}

TEST(CheckReport, AQuestionTextThatFillsItsVariableIsAWarningOnTheFirstQuestionItem) {
  auto cut = apples_draw(2, 3);
  // Marked on the second draw alone, which gives "1 of 2 draws".
  cut.text_cut = true;
  // A lower-case q item is no part of the question text: the warning passes over it.
  question::ItemList noted = check_questions::list_of({{'q', "' a note of the teacher '", ""}});
  // Positions run from 1 to SIZE(). The q item in front moves the first Q item from 4 to 5, the
  // number the second case expects.
  for (std::size_t p = 1; p <= check_questions::apples().SIZE(); ++p) noted.APPEND(*check_questions::apples().at(p));
  const struct {
    question::ItemList items;
    std::string item;
  } cases[] = {{check_questions::apples(), "item 4"}, {noted, "item 5"}};
  for (const auto& c : cases) {
    const auto report = check_report("Q1.LIB", c.items, ran({apples_draw(1, 7), cut}));
    EXPECT_EQ(report.text.substr(0, report.text.find("\n\n") + 1),
              "Q1.LIB: " + c.item +
                  " (Q:' What do ' + A_I_APPLES+' apples at ...): warning: the question text may be "
                  "cut at 255 characters in 1 of 2 draws\n");
    EXPECT_EQ(report.problems, 0u);
    EXPECT_EQ(report.warnings, 1u);
  }
}

}  // namespace

namespace {

// Has no line end of its own; the users of a whole line add it.
const std::string kLongProblem =
    "AREA.LIB: item 3 (I:I_AREA): does not compile: Incompatible types: got \"ShortString\" expected \"SmallInt\"";

// The four columns are added to the line's own indentation, so a line indented by two goes on at
// column six. At width 12 that leaves 8 columns, and a word of 30 letters is split into 8, 8, 8
// and 6. Ten letters, a blank and one more are exactly 12 and stay on one line.
TEST(WrappedReport, LinesBreakBetweenWordsWithinTheWidthAndGoOnFourColumnsFurtherIn) {
  const struct {
    const char* what;
    std::string text;
    std::size_t width;
    std::string wrapped;
  } cases[] = {
      {"a line that fits", "Q1.LIB: 1000 draws\n", 20, "Q1.LIB: 1000 draws\n"},
      {"a problem", kLongProblem + "\n", 40,
       "AREA.LIB: item 3 (I:I_AREA): does not\n"
       "    compile: Incompatible types: got\n"
       "    \"ShortString\" expected \"SmallInt\"\n"},
      {"an indented line and the blank lines", "\n  Wrong answer: 8  That is the number of apples\n\n", 24,
       "\n"
       "  Wrong answer: 8  That\n"
       "      is the number of\n"
       "      apples\n"
       "\n"},
      {"a word longer than the room", "x " + std::string(30, 'w') + "\n", 12,
       "x\n    wwwwwwww\n    wwwwwwww\n    wwwwwwww\n    wwwwww\n"},
      {"a line exactly as wide", std::string(10, 'a') + " b\n", 12, std::string(10, 'a') + " b\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string wrapped = check::wrapped_report(c.text, c.width);
    EXPECT_EQ(wrapped, c.wrapped);
    std::istringstream lines(wrapped);
    // getline drops the line end, so the width is measured without it.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), c.width) << line;
  }
}

TEST(WrappedReport, AWholeReportKeepsEveryWordInOrder) {
  const DrawOutcome outcome = [] {
    DrawOutcome o;
    o.status = DrawStatus::does_not_compile;
    o.error_item = 3;
    o.message = "Incompatible types: got \"ShortString\" expected \"SmallInt\" in the formula of the area";
    return o;
  }();
  const std::string text = check_report("AREA.LIB", check_questions::apples(), outcome).text;
  const std::string wrapped = check::wrapped_report(text, 76);
  // Splits at any white space, so changed line ends and indentation do not count. The comparison
  // needs words that fit the room, as a longer one would be split and come out as two.
  const auto words = [](const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> all;
    for (std::string w; in >> w;) all.push_back(w);
    return all;
  };
  EXPECT_EQ(words(wrapped), words(text));
  // Makes sure that something was wrapped: a text handed back unchanged would pass the comparison
  // of words too.
  EXPECT_GT(std::count(wrapped.begin(), wrapped.end(), '\n'), std::count(text.begin(), text.end(), '\n'));
}

}  // namespace
