#pragma once
// `quill --results FILE... [--csv FILE]`: what a class answered, from question library files and
// the students' logs, on standard output, with no terminal needed.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "results/class_results.h"

namespace KUPROCS {

struct ResultsOptions {
  // Question library files, students' logs and directories holding one, in the order given.
  std::vector<std::string> files;
  // Where the rows for a spreadsheet go, besides the report.
  std::optional<std::string> csv;
};

// Exit statuses of the results.
inline constexpr int kResultsDone = 0;
inline constexpr int kResultsIncomplete = 1;  // a part of a log or a file left out, or not worked out
inline constexpr int kResultsNothing = 2;     // nothing readable at all, or the report not written

// Reports as `options` say, drawing with `draw` (check::draw_question for the real thing): the
// report goes to `out`, each part left out to `err`, a line each. The exit status; 128 + the
// signal's number when a signal that ends the program (tk::ending_signals) ended it, its temporary
// files removed.
int report_results(const ResultsOptions& options, const results::DrawFunction& draw, std::ostream& out,
                   std::ostream& err);

}  // namespace KUPROCS
