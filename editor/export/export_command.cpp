#include "editor/export/export_command.h"

#include "editor/export/export_output.h"
#include "editor/export/gift_writer.h"
#include "editor/export/library_bank.h"
#include "editor/export/moodle_xml_writer.h"
#include "editor/export/paper_export.h"
#include "toolkit/system/child_process.h"

namespace KUPROCS {
namespace {

// A bank of one question in a platform's format. A signal noted while it was drawn stops it
// before anything is written.
int export_bank(const ExportOptions& options, const DrawFunction& draw, const tk::DeferredInterrupts& interrupts,
                std::ostream& out, std::ostream& err) {
  const std::string& file = options.library;
  const std::optional<ItemList> items = exported_question(file, options, err);
  if (!items) return kExportFailed;
  const std::optional<DrawnBank> drawn = library_bank(file, *items, options, draw, err);
  if (interrupts.signal() != 0 || !drawn) return kExportFailed;
  const std::string text =
      options.format == ExportFormat::gift ? gift_text(drawn->bank) : moodle_xml_text(drawn->bank);
  if (const auto failure = write_bank(text, options.output, out)) {
    err << "quill: " << *failure << "\n";
    return kExportFailed;
  }
  return report_left_out(file, *drawn, options.draws, err);
}

}  // namespace

int export_question(const ExportOptions& options, const DrawFunction& draw, std::ostream& out, std::ostream& err) {
  // An interrupt ends the export only once the drawing's temporary directory is gone, and never
  // halfway through writing what it writes.
  const tk::DeferredInterrupts interrupts;
  const int status = options.format == ExportFormat::pdf ? export_paper(options, {options.library}, draw, out, err)
                                                          : export_bank(options, draw, interrupts, out, err);
  if (const int signal = interrupts.signal()) {
    err << "quill: " << options.library << ": the export was interrupted\n";
    return 128 + signal;
  }
  return status;
}

}  // namespace KUPROCS
