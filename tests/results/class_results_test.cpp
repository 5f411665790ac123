// What a class answered, worked out with the real harness: each student's last record judged as
// right, as a foreseen wrong answer (for that student's values), as explained by an expression
// (two or more students: a group worth a wrong answer), or as other; and records of questions not
// given counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "results/class_results.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"

namespace {

using check_questions::addition;
using results::Judgement;
using results_testing::addition_record;
using results_testing::apples_record;

results::ReadLog log_of(const std::string& file, const std::string& text) {
  return {file, results::read_student_log(text)};
}

const results::StudentAnswer* answer_of(const results::QuestionResults& q, const std::string& student) {
  for (const results::StudentAnswer& a : q.answers)
    if (a.record.student == student) return &a;
  return nullptr;
}

TEST(ClassResults, EachStudentsLastRecordIsJudgedAndCounted) {
  const std::vector<results::GivenQuestion> questions = {
      results::given_question("APPLES.LIB", check_questions::apples()), results::given_question("ADD.LIB", addition())};
  // Three students doubled the total, which no wrong answer foresaw; Dan gave the number of
  // apples, foreseen; Eve was right the second time; Fay gave no number; Gus something else.
  const std::vector<results::ReadLog> logs = {
      log_of("ann/STUDENT.LOG", apples_record("Ann", 3, "1.5", false) + addition_record("Ann", 2, 5, "7")),
      log_of("bob/STUDENT.LOG", apples_record("Bob", 4, "2", false) + addition_record("Bob", 6, 2, "4")),
      log_of("cy/STUDENT.LOG", apples_record("Cy", 9, "4.5", false) + addition_record("Cy", 9, 1, "4")),
      log_of("dan/STUDENT.LOG", apples_record("Dan", 6, "6", false)),
      log_of("eve/STUDENT.LOG", apples_record("Eve", 7, "3", false) + apples_record("Eve", 7, "1.75", true)),
      log_of("fay/STUDENT.LOG", apples_record("Fay", 8, "", false)),
      log_of("gus/STUDENT.LOG", apples_record("Gus", 5, "987654", false) +
                                    // Another test's question, with names no question given lists.
                                    "2027-01-04 10:17:00\nHow far?\nR_SPEED =  2.0000000000000000E+000\nanswer =  "
                                    "2.0000000000000000E+000\nquestion unit = Q3\nstudent name = Gus\nsaved value = 2\n"
                                    "student answer = 2\nright\nR_SPEED = 2.00\nR_SPEED = 2.00\n"),
  };
  const results::ClassResults results = results::class_results(questions, logs, check::draw_question);
  EXPECT_TRUE(results.problems.empty()) << results.problems.front();
  ASSERT_EQ(results.questions.size(), 2u);

  const results::QuestionResults& apples = results.questions[0];
  EXPECT_EQ(apples.file, "APPLES.LIB");
  EXPECT_EQ(apples.units, std::vector<std::string>{"Q1"});
  EXPECT_EQ(apples.answers.size(), 7u);
  EXPECT_EQ(apples.retaken, 1u);
  EXPECT_EQ(apples.right, 1u);
  EXPECT_EQ(apples.no_number, 1u);
  EXPECT_EQ(apples.explained, 3u);
  EXPECT_EQ(apples.other, 1u);
  ASSERT_EQ(apples.foreseen.size(), 1u);
  EXPECT_EQ(apples.foreseen[0].formula, "I_APPLES");
  EXPECT_EQ(apples.foreseen[0].remark, "That is the number of apples");
  EXPECT_EQ(apples.foreseen[0].students, 1u);
  EXPECT_EQ(answer_of(apples, "Dan")->judgement, Judgement::foreseen);
  EXPECT_EQ(answer_of(apples, "Dan")->wrong_answer, 1u);
  EXPECT_EQ(answer_of(apples, "Eve")->judgement, Judgement::right);
  EXPECT_EQ(answer_of(apples, "Eve")->record.reply, "1.75") << "the last record counts";
  EXPECT_EQ(answer_of(apples, "Fay")->judgement, Judgement::no_number);
  EXPECT_EQ(answer_of(apples, "Gus")->judgement, Judgement::other);
  ASSERT_EQ(apples.groups.size(), 1u);
  EXPECT_EQ(apples.groups[0].formula, "R_TOTAL*2");
  std::vector<std::string> doubled;
  for (const std::size_t a : apples.groups[0].answers) doubled.push_back(apples.answers[a].record.student);
  EXPECT_EQ(doubled, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  ASSERT_EQ(apples.singles.size(), 1u);
  EXPECT_EQ(apples.answers[apples.singles[0]].record.student, "Gus");

  // Bob and Cy both replied 4, the difference of Bob's values (6 - 2) but not of Cy's (9 - 1): the
  // wrong answers are worked out for each student's own values.
  const results::QuestionResults& add = results.questions[1];
  EXPECT_EQ(add.answers.size(), 3u);
  EXPECT_EQ(add.right, 1u);
  EXPECT_EQ(answer_of(add, "Bob")->judgement, Judgement::foreseen);
  EXPECT_NE(answer_of(add, "Cy")->judgement, Judgement::foreseen);
  EXPECT_EQ(add.foreseen[0].students, 1u);

  ASSERT_EQ(results.not_given.size(), 1u);
  EXPECT_EQ(results.not_given[0].unit, "Q3");
  EXPECT_EQ(results.not_given[0].traced, (std::vector<std::string>{"R_SPEED", "answer"}));
  EXPECT_EQ(results.not_given[0].records, 1u);
  EXPECT_EQ(results.not_given[0].logs, std::vector<std::string>{"gus/STUDENT.LOG"});
}

TEST(ClassResults, AQuestionWhoseWrongAnswersCannotBeWorkedOutSaysSoAndTakesNoReplyForOne) {
  question::ItemList broken = check_questions::apples();
  broken.at(5)->LINE = "I_APPLES*";
  const std::vector<results::GivenQuestion> questions = {results::given_question("BROKEN.LIB", broken)};
  const std::vector<results::ReadLog> logs = {log_of("STUDENT.LOG", apples_record("Dan", 6, "6", false))};
  const results::ClassResults results = results::class_results(questions, logs, check::draw_question);
  ASSERT_EQ(results.problems.size(), 1u);
  EXPECT_TRUE(results.problems[0].starts_with("BROKEN.LIB: the wrong answers cannot be worked out: "))
      << results.problems[0];
  EXPECT_TRUE(results.questions[0].foreseen_unknown);
  EXPECT_EQ(results.questions[0].foreseen[0].students, 0u);
  EXPECT_EQ(results.questions[0].answers[0].judgement, Judgement::explained);
  EXPECT_EQ(results.questions[0].answers[0].explanation, "I_APPLES");
}

}  // namespace
