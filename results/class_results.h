#pragma once
// What a class answered: for each question given, every student's last record of it in the logs,
// judged as right, as one of the wrong answers the teacher foresaw (worked out by the check's
// harness for that student's values, as the test program worked them out), as explained by an
// expression no wrong answer foresaw, or as none of these; and the counts of each. Records of
// questions not given are counted by their unit and the names they list.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "results/given_question.h"
#include "results/student_log.h"

namespace results {

// How a question is drawn (check::draw_question for the real thing): here from the values a
// student's test was given, its settings' saved_files.
using DrawFunction = std::function<check::DrawOutcome(const question::ItemList&, const check::DrawSettings&)>;

struct ReadLog {
  // As given on the command line, or the STUDENT.LOG of a directory given.
  std::string file;
  StudentLog log;
};

enum class Judgement {
  right,
  foreseen,   // a wrong answer the teacher listed
  explained,  // an expression explains it
  other,      // a number nothing explains
  no_number,  // the student gave none
};

struct StudentAnswer {
  std::string log;
  LogRecord record;
  Judgement judgement = Judgement::other;
  // foreseen: the wrong answer's number among the question's wrong answers, from 1.
  std::size_t wrong_answer = 0;
  // explained: the expression, as a formula.
  std::string explanation;
};

struct ForeseenAnswer {
  // The wrong answer item's formula and remark (CP437).
  std::string formula;
  std::string remark;
  std::size_t students = 0;
};

// An expression that explains the replies of two or more students.
struct ExplainedGroup {
  std::string formula;
  // Positions in the question's answers.
  std::vector<std::size_t> answers;
};

struct QuestionResults {
  std::string file;
  // The units its records were logged under, in the order met.
  std::vector<std::string> units;
  // One a student, the student's last record of the question, in the order the logs hold them.
  std::vector<StudentAnswer> answers;
  std::size_t right = 0, explained = 0, other = 0, no_number = 0;
  std::vector<ForeseenAnswer> foreseen;
  // Worth a wrong answer with a remark: most students first.
  std::vector<ExplainedGroup> groups;
  // The other wrong replies no wrong answer foresaw, by value: positions in `answers`.
  std::vector<std::size_t> singles;
  // Earlier records of students who took the question again, whose last record counts.
  std::size_t retaken = 0;
  // The wrong answers could not be worked out (the question does not compile, Free Pascal is
  // missing): no reply is taken for one, and the problems say why.
  bool foreseen_unknown = false;
};

struct NotGiven {
  std::string unit;
  std::vector<std::string> traced;
  std::size_t records = 0;
  std::vector<std::string> logs;
};

struct ClassResults {
  std::vector<QuestionResults> questions;
  std::vector<NotGiven> not_given;
  // What could not be worked out, a line each for standard error ("Q1.LIB: ...").
  std::vector<std::string> problems;
};

ClassResults class_results(const std::vector<GivenQuestion>& questions, const std::vector<ReadLog>& logs,
                           const DrawFunction& draw);

}  // namespace results
