#pragma once
// A paper test as it is to be printed: versions of the same questions, one for each student, and
// the answer key. Every text is UTF-8 and stands as it is to be read; numbers come already written.

#include <string>
#include <vector>

namespace paper {

enum class PaperSize { a4, letter };

struct PaperWrongAnswer {
  std::string value;
  std::string remark;  // empty for none
};

struct PaperQuestion {
  std::string text;  // as the student reads it
  std::string answer;
  std::vector<PaperWrongAnswer> wrong_answers;
};

// One student's version: the questions in the order they are numbered, 1, 2, ...
struct PaperVersion {
  std::vector<PaperQuestion> questions;
};

struct Paper {
  std::string title;
  PaperSize size = PaperSize::a4;
  // How close a reply must come to the answer to count, for the answer key's heading ("0.005").
  std::string tolerance;
  // Where the versions come from ("seed 2024"), so that the paper can be made again.
  std::string drawn_from;
  // Every version holds the same number of questions.
  std::vector<PaperVersion> versions;
};

}  // namespace paper
