// The report of what a class answered: its bars in the terminal's block characters or in ASCII,
// and the report's lines for a class worked out with the real harness.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "results/result_bar.h"
#include "results/results_report.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"

namespace {

using results::BarPart;
using results::result_bar;

// Each case is drawn in ASCII, and also in block characters where it lists them. No segments, or
// only segments of no students, give an empty string and not a bar padded to the width.
TEST(ResultBar, EachPartIsAsWideAsItsShareAndEveryPartWithAStudentShows) {
  const struct {
    std::vector<results::BarSegment> segments;
    std::size_t width;
    const char* ascii;
    // Null leaves the block characters of a case unchecked. The loop has to test for it, since
    // comparing a std::string with a null pointer is undefined.
    const char* utf8;
  } cases[] = {
      {{{BarPart::right, 1}, {BarPart::foreseen, 1}, {BarPart::explained, 1}, {BarPart::other, 1}}, 8, "##==--..",
       "\u2588\u2588\u2593\u2593\u2591\u2591\u2581\u2581"},
      // Remainders to the largest fractions: 10 * 2/3 = 6.67 and 10 * 1/3 = 3.33.
      {{{BarPart::right, 2}, {BarPart::other, 1}}, 10, "#######...", nullptr},
      // One student in a hundred still gets a character, taken from the widest part.
      {{{BarPart::right, 99}, {BarPart::explained, 1}}, 10, "#########-", nullptr},
      // Neighbouring wrong answers alternate.
      {{{BarPart::foreseen, 1}, {BarPart::foreseen, 1}, {BarPart::foreseen, 1}}, 6, "==++==",
       "\u2593\u2593\u2592\u2592\u2593\u2593"},
      {{{BarPart::right, 3}}, 5, "#####", nullptr},
      {{}, 10, "", ""},
      {{{BarPart::right, 0}}, 10, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(result_bar(c.segments, false, c.width), c.ascii);
    if (c.utf8) {
      EXPECT_EQ(result_bar(c.segments, true, c.width), c.utf8);
    }
  }
}

// The bar is 60 characters wide, so one student in eight is worth 7.5. Rounded down, the parts
// take 7 + 7 + 30 + 15 = 59; right and foreseen tie for the character left over, and the first of
// them gets it, which makes 8 and 7.
TEST(ResultsReport, GivesTheCountsTheBarTheWrongAnswersAndTheExplanationsOfEachQuestion) {
  using results_testing::apples_record;
  const std::vector<results::GivenQuestion> questions = {
      results::given_question("APPLES.LIB", check_questions::apples())};
  // One log holds all eight students, told apart by the name in each record. Ann, Bob and Cy give
  // twice the total, Dan the number of apples, which the question foresees, and Eve the right
  // 1.75. Fay's empty reply still counts in the bar, as other, with Gus. Hal's 1.25 + 1 = 2.25
  // counts as explained, but he is alone with it and is listed by value; his unit Q4 joins the
  // same question.
  const std::vector<results::ReadLog> logs = {
      {"a/STUDENT.LOG", results::read_student_log(apples_record("Ann", 3, "1.5", false) +
                                                  apples_record("Bob", 4, "2", false) +
                                                  apples_record("Cy", 9, "4.5", false) +
                                                  apples_record("Dan", 6, "6", false) +
                                                  apples_record("Eve", 7, "1.75", true) +
                                                  apples_record("Fay", 8, "", false) +
                                                  apples_record("Gus", 5, "987654", false) +
                                                  apples_record("Hal", 5, "2.25", false, "Q4"))}};
  const results::ClassResults results = results::class_results(questions, logs, check::draw_question);
  const std::string report = results::results_report(results, false);
  // One right of eight is 12.5%, shown as 13%.
  EXPECT_EQ(report,
            std::string("APPLES.LIB (units Q1, Q4): 8 students answered\n"
                        "  right 1 (13%), gave no number 1\n") +
            "  " + std::string(8, '#') + std::string(7, '=') + std::string(30, '-') + std::string(15, '.') + "\n" +
            "  # right 1  = I_APPLES 1  - explained 4  . other 2\n"
            "  Foreseen wrong answers:\n"
            "    I_APPLES: 1 student, remark \"That is the number of apples\"\n"
            "  Worth a wrong answer with a remark:\n"
            "    R_TOTAL*2: 3 students (Ann 1.5, Bob 2, Cy 4.5)\n"
            "  Other wrong answers, by value:\n"
            "    2.25: Hal, explained by R_TOTAL+1\n"
            "    987654: Gus\n");
  EXPECT_NE(results::results_report(results, true)
                .find("\u2588 right 1  \u2593 I_APPLES 1  \u2591 explained 4  \u2581 other 2"),
            std::string::npos);
}

}  // namespace
