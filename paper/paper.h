#pragma once
// A paper test as it is to be printed: versions of the same questions, one for each student, and
// the answer key. Every text is UTF-8 and stands as it is to be read; numbers come already written.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paper {

enum class PaperSize { a4, letter };

// Room to work below each question's text, in lines of text, unless the paper says otherwise.
inline constexpr std::size_t kDefaultWorkingLines = 6;
inline constexpr std::size_t kMostWorkingLines = 30;

struct PaperWrongAnswer {
  std::string value;
  // Its remark, as the number (from 1) of one of its question's remarks (PaperKeyQuestion); 0
  // for a wrong answer without one.
  std::size_t remark = 0;
};

// An option of a question offered as choices.
struct PaperOption {
  std::string value;
  // 0 for the answer; else the number (from 1) of the wrong answer it is, which is also its
  // entry among its question's remarks (PaperKeyQuestion).
  std::size_t wrong_answer = 0;
};

// A question of one version.
struct PaperQuestion {
  std::string text;  // as the student reads it
  std::string answer;
  std::vector<PaperWrongAnswer> wrong_answers;
  // Offered as choices: its options in the order they are lettered, A, B ...; the student ticks
  // one where another would write the answer on its line.
  std::vector<PaperOption> options = {};
};

// One student's version: the questions in the order they are numbered, 1, 2, ...
struct PaperVersion {
  std::vector<PaperQuestion> questions;
};

// What the answer key says once of a question, whatever the version.
struct PaperKeyQuestion {
  // Where it comes from ("Q1, seed 2024"), so that it can be drawn again.
  std::string source;
  // The remarks of its wrong answers, each once, in the order they first come; of a question
  // offered as choices, whose wrong options' letters change from version to version, one entry
  // for each wrong answer in its order, its formula beside its remark.
  std::vector<std::string> remarks;
};

struct Paper {
  std::string title;
  PaperSize size = PaperSize::a4;
  // Lines of room to work below each question.
  std::size_t working_lines = kDefaultWorkingLines;
  // Printed on one side of each sheet: no blank page makes each version start on an odd page.
  bool single_sided = false;
  // The creation date the PDF states, in seconds since 1970 (UTC); none: the time it is made.
  std::optional<std::int64_t> created;
  // How close a reply must come to the answer to count, for the answer key's heading ("0.005"),
  // and the decimals the key's numbers are rounded to for it.
  std::string tolerance;
  std::size_t decimals = 2;
  // Where the versions come from ("seed 2024"), so that the paper can be made again.
  std::string drawn_from;
  // Every question is offered as choices (PaperQuestion::options).
  bool choices = false;
  // One for each question, in the order they are numbered.
  std::vector<PaperKeyQuestion> questions;
  // Every version holds a question for each of `questions`.
  std::vector<PaperVersion> versions;
};

}  // namespace paper
