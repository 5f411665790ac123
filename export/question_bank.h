#pragma once
// A question bank for a learning platform: drawn versions of one question, each a numerical
// question with its answer and its wrong answers, or one whose answer and wrong answers are the
// choices offered, ready to be written in an import format.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace exporting {

struct BankWrongAnswer {
  double value = 0;
  std::string remark;  // UTF-8; empty for none
};

struct BankQuestion {
  std::size_t version = 0;  // counted from 1 in the order drawn; the question is named after it
  std::string text;         // UTF-8, as the student reads it
  double answer = 0;
  std::vector<BankWrongAnswer> wrong_answers;
  // The seed the version was drawn from, which the order of its choices is drawn from too.
  std::uint32_t seed = 0;
};

struct QuestionBank {
  std::string name;        // UTF-8; names the category and, with the version's number, each question
  std::uint32_t seed = 0;  // the seed the versions were drawn from, noted for the teacher
  std::vector<BankQuestion> questions;
  // Each version is offered as choices (choice_options) rather than answered with a number.
  bool choices = false;
};

// "20 drawn versions, seed 12345": what the bank holds, for the comment at its head.
std::string bank_summary(const QuestionBank& bank);

// "2 questions, seed 12345": what a bank of several questions holds and the first seed of their
// run (the first question's), for the comment at its head.
std::string test_summary(const std::vector<QuestionBank>& banks);

// The path of a category in a platform's question bank, from the top of the course's:
// $course$/top/Q1, or $course$/top/week3/Q1 for a question's category in a test's.
std::string category_path(std::initializer_list<std::string> names);

// A finite number in plain decimal notation, to 15 significant digits, without an exponent and
// without trailing zeros: 1.75, -3, 0.000000125, 100000000000000000000. Every reader of numbers
// takes this form, which no other form can be said of.
std::string bank_number(double value);

}  // namespace exporting
