#pragma once
// quill's command line: what the program is asked to do, read from its options and operands.

#include <cstddef>
#include <optional>
#include <string>

#include "editor/check/question_drawing.h"
#include "editor/export/export_options.h"

namespace KUPROCS {

enum class QUILL_MODE { EDIT, HELP, VERSION, CHECK, EXPORT };

struct QUILL_COMMAND {
  QUILL_MODE mode = QUILL_MODE::EDIT;
  std::optional<std::string> question;  // EDIT: the question named on the command line
  std::string library;                  // CHECK: the question library file
  std::size_t draws = DEFAULT_DRAWS;    // CHECK
  ExportOptions exporting;              // EXPORT
};

// Throws tk::USAGE_ERROR for a command line quill cannot take.
QUILL_COMMAND read_quill_command_line(int argc, char* argv[]);

// What --help prints.
extern const char* const QUILL_USAGE;

}  // namespace KUPROCS
