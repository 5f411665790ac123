#pragma once
// The files quill --results is given, each told by its content: question library files, and
// students' logs, each a STUDENT.LOG or a directory that holds one.

#include <string>
#include <vector>

#include "results/class_results.h"
#include "results/given_question.h"

namespace results {

inline constexpr const char* kLogName = "STUDENT.LOG";

struct ResultInputs {
  std::vector<GivenQuestion> questions;
  std::vector<ReadLog> logs;
  // A line each for standard error: a file that could not be read or is neither kind, a part of
  // a log left out ("a/STUDENT.LOG:12-20: a record cut short").
  std::vector<std::string> problems;

  // Whether anything could be read: a question, or a record of a log.
  bool anything_read() const;
};

// The files in the order given; a log given twice (as itself and by its directory) is read once.
ResultInputs read_result_inputs(const std::vector<std::string>& paths);

}  // namespace results
