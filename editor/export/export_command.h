#pragma once
// quill --export: questions drawn many times, as the test program would draw them for many
// students, written as one question bank in a learning platform's import format, or as a paper.

#include <ostream>

#include "editor/export/export_options.h"
#include "editor/export/version_drawing.h"

namespace KUPROCS {

// Exit statuses: every draw is in the bank; some draws were left out or versions are missing;
// nothing could be exported.
inline constexpr int kExportComplete = 0;
inline constexpr int kExportDrawsLeftOut = 1;
inline constexpr int kExportFailed = 2;

// Exports as `options` say, drawing with `draw` (draw_question for the real thing). The bank goes
// to `out` unless -o names a file; what went wrong goes to `err`, a line each. Returns the exit
// status; 128 + the signal's number when SIGINT, SIGQUIT, SIGTERM or SIGHUP ended the export, its
// temporary files removed and nothing written.
int export_question(const ExportOptions& options, const DrawFunction& draw, std::ostream& out, std::ostream& err);

}  // namespace KUPROCS
