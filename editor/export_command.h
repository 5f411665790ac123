#pragma once
// quill --export: questions drawn many times, as the test program would draw them for many
// students, written as one question bank in a learning platform's import format, or as a paper.

#include <ostream>

#include "export/export_options.h"
#include "export/export_status.h"
#include "export/version_drawing.h"

namespace KUPROCS {

// Exports as `options` say, drawing with `draw` (draw_question for the real thing). The bank goes
// to `out` unless -o names a file; what went wrong goes to `err`, a line each. Returns the exit
// status; 128 + the signal's number when a signal that ends the program ended the export, its
// temporary files removed and nothing written.
int export_question(const exporting::ExportOptions& options, const exporting::DrawFunction& draw, std::ostream& out,
                    std::ostream& err);

}  // namespace KUPROCS
