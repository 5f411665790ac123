#pragma once
// quill --export pdf: a paper test of drawn versions, one for each student, with the answer key.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "export/drawn_bank.h"
#include "export/export_options.h"
#include "export/export_status.h"
#include "export/version_drawing.h"
#include "paper/paper.h"
#include "toolkit/system/child_process.h"

namespace exporting {

// Exports a paper of the questions of options.libraries, in their order, as `options` say,
// drawing with `draw`, each question drawn as the other formats draw it (library_banks), the key
// after the versions or to options.key_output. Each PDF goes where write_bank puts a bank, but
// never to a terminal, and not at all once `interrupts` has noted a signal; its creation date is
// SOURCE_DATE_EPOCH's when that is set. What went wrong goes to `err`, a line each. Returns the
// exit status.
int export_paper(const ExportOptions& options, const exporting::DrawFunction& draw,
                 const tk::DeferredInterrupts& interrupts, std::ostream& out, std::ostream& err);

// The paper of `versions` versions as `options` ask for it, created at `created`: version k holds
// the k-th version of each bank, in the banks' order, its numbers rounded to the places the
// test program's tolerance needs, each question's remarks in the key once; offered as choices,
// each version's options in the order its bank offers them, and in the key each wrong answer's
// formula with its remark. Each bank holds at least `versions` versions; their texts are taken,
// not copied.
paper::Paper paper_of(const ExportOptions& options, std::vector<DrawnBank> banks, std::size_t versions,
                      std::optional<std::int64_t> created);

// The title --title gives, read in the locale's character set, else the output file's name
// without its extension, else "Test".
std::string paper_title(const ExportOptions& options);

}  // namespace exporting
