#include "editor/export/export_command.h"

#include "editor/export/export_output.h"
#include "editor/export/gift_writer.h"
#include "editor/export/library_bank.h"
#include "editor/export/moodle_xml_writer.h"
#include "editor/export/paper_export.h"

namespace KUPROCS {

int export_question(const ExportOptions& options, const DrawFunction& draw, std::ostream& out, std::ostream& err) {
  if (options.format == ExportFormat::pdf) return export_paper(options, {options.library}, draw, out, err);

  const std::string& file = options.library;
  const std::optional<ItemList> items = exported_question(file, options, err);
  if (!items) return kExportFailed;
  const std::optional<DrawnBank> drawn = library_bank(file, *items, options, draw, err);
  if (!drawn) return kExportFailed;
  const std::string text =
      options.format == ExportFormat::gift ? gift_text(drawn->bank) : moodle_xml_text(drawn->bank);
  if (const auto failure = write_bank(text, options.output, out)) {
    err << "quill: " << *failure << "\n";
    return kExportFailed;
  }
  return report_left_out(file, *drawn, options.draws, err);
}

}  // namespace KUPROCS
