#pragma once
// quill's command line: what the program is asked to do, read from its options and operands.

#include <optional>
#include <string>
#include <vector>

#include "check/choices.h"
#include "check/question_drawing.h"
#include "editor/results_command.h"
#include "export/export_options.h"

namespace KUPROCS {

enum class QuillMode { edit, help, version, check, export_bank, results };

struct QuillCommand {
  QuillMode mode = QuillMode::edit;
  std::optional<std::string> question;  // edit: the question named on the command line
  std::vector<std::string> libraries;   // check: the question library files, in the order given
  check::DrawSettings checking;         // check
  std::optional<check::Choices> choices;  // check: the answers and wrong answers offered as choices
  exporting::ExportOptions exporting;   // export_bank
  ResultsOptions results;               // results
};

// Throws tk::UsageError for a command line quill cannot take.
QuillCommand read_quill_command_line(int argc, char* argv[]);

// What --help prints.
extern const char* const kQuillUsage;

}  // namespace KUPROCS
