#include "editor/export_command.h"

#include <vector>

#include "export/export_output.h"
#include "export/gift_writer.h"
#include "export/library_bank.h"
#include "export/moodle_xml_writer.h"
#include "export/paper_export.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/printable_utf8.h"

namespace KUPROCS {
namespace {

// The bank in the platform's format: one question's as it stands, several each in a category of
// its own under the test's, named after -o's file ("test" on standard output).
std::string bank_text(const exporting::ExportOptions& options, const std::vector<exporting::DrawnBank>& drawn) {
  const bool gift = options.format == exporting::ExportFormat::gift;
  if (drawn.size() == 1)
    return gift ? exporting::gift_text(drawn.front().bank) : exporting::moodle_xml_text(drawn.front().bank);
  std::vector<exporting::QuestionBank> banks;
  for (const exporting::DrawnBank& question : drawn) banks.push_back(question.bank);
  const std::string test = exporting::output_name(options.output).value_or("test");
  return gift ? exporting::gift_text(test, banks) : exporting::moodle_xml_text(test, banks);
}

// A bank in a platform's format. A signal noted while it was drawn stops it before anything is
// written.
int export_bank(const exporting::ExportOptions& options, const exporting::DrawFunction& draw,
                const tk::DeferredInterrupts& interrupts, std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<exporting::DrawnBank>> drawn =
      exporting::library_banks(options.libraries, options, draw, err);
  if (interrupts.signal() != 0 || !drawn) return exporting::kExportFailed;
  if (const auto failure = exporting::write_bank(bank_text(options, *drawn), options.output, out)) {
    err << "quill: " << failure->message << "\n";
    return exporting::kExportFailed;
  }
  return exporting::report_shortfalls(options.libraries, *drawn, options.draws, err);
}

// The files, as a message names them: "Q1.LIB", or "Q1.LIB, Q2.LIB".
std::string named(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& file : files) names += (names.empty() ? "" : ", ") + tk::printable_utf8(file);
  return names;
}

}  // namespace

int export_question(const exporting::ExportOptions& options, const exporting::DrawFunction& draw, std::ostream& out,
                    std::ostream& err) {
  // An interrupt ends the export only once the drawing's temporary directory is gone, and never
  // halfway through writing what it writes.
  const tk::DeferredInterrupts interrupts;
  const int status = options.format == exporting::ExportFormat::pdf
                         ? exporting::export_paper(options, draw, interrupts, out, err)
                         : export_bank(options, draw, interrupts, out, err);
  if (const int signal = interrupts.signal()) {
    err << "quill: " << named(options.libraries) << ": the export was interrupted\n";
    return 128 + signal;
  }
  return status;
}

}  // namespace KUPROCS
