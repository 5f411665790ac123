#pragma once
// A question bank for a learning platform: drawn versions of one question, each a numerical
// question with its answer and its wrong answers, ready to be written in an import format.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KUPROCS {

struct BankWrongAnswer {
  double value = 0;
  std::string remark;  // UTF-8; empty for none
};

struct BankQuestion {
  std::size_t version = 0;  // counted from 1 in the order drawn; the question is named after it
  std::string text;  // UTF-8, as the student reads it
  double answer = 0;
  std::vector<BankWrongAnswer> wrong_answers;
};

struct QuestionBank {
  std::string name;  // UTF-8; names the category and, with the version's number, each question
  std::uint32_t seed = 0;  // the seed the versions were drawn from, noted for the teacher
  std::vector<BankQuestion> questions;
};

// "20 drawn versions, seed 12345": what the bank holds, for the comment at its head.
std::string bank_summary(const QuestionBank& bank);

// A finite number in plain decimal notation, to 15 significant digits, without an exponent and
// without trailing zeros: 1.75, -3, 0.000000125, 100000000000000000000. Every reader of numbers
// takes this form, which no other form can be said of.
std::string bank_number(double value);

}  // namespace KUPROCS
