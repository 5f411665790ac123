// The README's report of a class is what quill --results makes of it: the class of the block
// "<!-- results: week 3 -->", eight students who took the apples and the addition questions,
// worked out with the real harness.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "results/class_results.h"
#include "results/results_report.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"
#include "tests/support/readme_blocks.h"

namespace {

using results_testing::addition_record;
using results_testing::apples_record;

TEST(ReadmeReport, TheReportOfTheWeek3ClassIsWhatQuillMakesOfIt) {
  const struct {
    const char* name;
    int apples;
    const char* apples_reply;
    int a, b;
    const char* addition_reply;  // null: the input ended before it
  } students[] = {{"Ann Lee", 3, "1.5", 2, 5, "7"}, {"Bob", 4, "2", 6, 2, "4"},  {"Cy", 9, "4.5", 9, 1, "10"},
                  {"Dan", 6, "6", 3, 3, "0"},       {"Eve", 7, "1.75", 4, 4, ""}, {"Fay", 8, "2", 5, 2, "7"},
                  {"Gus", 5, "3.5", 8, 3, "5"},     {"Hal", 10, "5", 4, 7, "3"}};
  std::vector<results::ReadLog> logs;
  for (const auto& s : students) {
    const bool right = std::stod(s.apples_reply) == s.apples * 0.25;
    logs.push_back({std::string("class/") + s.name + "/STUDENT.LOG",
                    results::read_student_log(apples_record(s.name, s.apples, s.apples_reply, right) +
                                              addition_record(s.name, s.a, s.b, s.addition_reply))});
  }
  const std::vector<results::GivenQuestion> questions = {
      results::given_question("APPLES.LIB", check_questions::apples()),
      results::given_question("ADD.LIB", check_questions::addition())};
  const results::ClassResults results = results::class_results(questions, logs, check::draw_question);
  ASSERT_TRUE(results.problems.empty()) << results.problems.front();
  std::vector<std::string> rows;
  std::istringstream report(results::results_report(results, true));
  for (std::string line; std::getline(report, line);) rows.push_back(line);
  const auto blocks = testing_support::readme_blocks("results");
  ASSERT_EQ(blocks.count("week 3"), 1u) << "README.md has no block <!-- results: week 3 -->";
  EXPECT_EQ(blocks.at("week 3"), rows);
}

}  // namespace
