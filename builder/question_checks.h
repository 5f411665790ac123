#pragma once
// The check of a test's questions before their units take their places: each include file a
// unit includes, read as it stands and drawn as quill's check draws a question (a thousand
// draws, under the check's limits and time per draw, compiled with the kit's unit that the check
// uses, never with the units of the working directory), several files at once, each from a seed
// of its own, as a run of several questions is drawn (check::question_seed); and compared with the
// question's library file where one stands beside it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "builder/question_units.h"
#include "check/include_text_drawings.h"

namespace KUTEST {

struct QuestionFile {
  int question = 0;
  // As the unit includes it.
  std::string path;
  // As the check names it.
  std::string name;
};

// The files the units include, question by question (`units[k]` for question k + 1), each file of
// a question once; `name` gives the name a file is called by.
std::vector<QuestionFile> question_files(const std::vector<UnitWritten>& units,
                                         const std::function<std::string(const std::string& path)>& name);

struct QuestionCheck {
  // The check ran: the problems, then the warnings, one a line, each beginning with the file's
  // name (CP437). A file that cannot be read is a problem, and so is one that the library file
  // beside it (the same name, .LIB) no longer writes.
  bool checked = false;
  std::string findings;
  std::size_t problems = 0;
  std::size_t warnings = 0;
  // Why the check could not run; `no_compiler` when Free Pascal is missing, which stops every
  // file's check alike.
  std::string not_checked;
  bool no_compiler = false;
  // The ending signal that stopped the check (tk::ending_signals).
  int signal = 0;
};

class QuestionChecks {
 public:
  // Starts checking every file.
  explicit QuestionChecks(std::vector<QuestionFile> files);
  // The check of file `i` (from 0), once it is done.
  QuestionCheck check(std::size_t i);
  // Once every check is done.
  void wait();

 private:
  std::vector<QuestionFile> files_;
  std::vector<std::string> texts_;
  std::vector<std::error_code> unread_;
  // The drawing of each file that could be read.
  std::vector<std::size_t> drawing_;
  std::optional<check::IncludeTextDrawings> drawings_;
};

// "question 2 has problems", "questions 2 and 5 have problems", "questions 1, 2 and 5 have problems".
std::string questions_with_problems(const std::vector<int>& questions);

}  // namespace KUTEST
