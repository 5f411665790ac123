#include "editor/export/export_command.h"

#include <filesystem>

#include "editor/export/answer_tolerance.h"
#include "editor/export/drawn_bank.h"
#include "editor/export/export_output.h"
#include "editor/export/gift_writer.h"
#include "editor/export/moodle_xml_writer.h"
#include "editor/export/printable_utf8.h"
#include "editor/question/library_file_reader.h"

namespace KUPROCS {
namespace {

std::string location_of(const ItemList& items, std::size_t item) {
  const std::string where = item_location(items, item);
  return where.empty() ? "" : " " + where + ":";
}

}  // namespace

int export_question(const ExportOptions& options, const DrawFunction& draw, std::ostream& out, std::ostream& err) {
  const std::string& file = options.library;
  std::string problem;
  const std::optional<ItemList> items = read_library_file(options.library, problem);
  if (!items) {
    err << "quill: " << file << ": " << problem << "\n";
    return kExportFailed;
  }
  // The bank must never take the place of the question it is drawn from.
  std::error_code ec;
  if (options.output && std::filesystem::equivalent(*options.output, options.library, ec)) {
    err << "quill: " << *options.output
        << ": is the question library file itself; the bank would replace the question\n";
    return kExportFailed;
  }
  if (answer_item(*items) == nullptr) {
    err << "quill: " << file << ": There is no answer line set!\n";
    return kExportFailed;
  }

  const VersionDraws versions = draw_versions(*items, options.draws, options.seed, draw);
  const DrawOutcome& outcome = versions.outcome;
  switch (outcome.status) {
    case DrawStatus::ran: break;
    case DrawStatus::no_compiler: err << "quill: " << outcome.message << "\n"; return kExportFailed;
    case DrawStatus::does_not_compile:
      err << file << ":" << location_of(*items, outcome.error_item) << " does not compile: " << outcome.message << "\n";
      return kExportFailed;
    case DrawStatus::harness_failure:
      err << "quill: the question could not be drawn: " << outcome.message << "\n";
      return kExportFailed;
  }

  const std::string name = printable_utf8(std::filesystem::path(options.library).stem().string());
  const DrawnBank drawn = drawn_bank(name, file + ":", *items, outcome, options.draws);
  for (const std::string& line : drawn.left_out) err << line << "\n";
  if (!versions.stopped.empty()) err << "quill: the question could not be drawn again: " << versions.stopped << "\n";
  if (drawn.bank.questions.empty()) {
    err << "quill: " << file << ": nothing to export: every draw was left out\n";
    return kExportFailed;
  }

  const std::string text =
      options.format == ExportFormat::gift ? gift_text(drawn.bank) : moodle_xml_text(drawn.bank);
  if (const auto failure = write_bank(text, options.output, out)) {
    err << "quill: " << *failure << "\n";
    return kExportFailed;
  }
  const std::size_t exported = drawn.bank.questions.size();
  if (drawn.left_out.empty() && exported == options.draws) return kExportComplete;
  err << "quill: " << file << ": " << drawn.left_out.size() << " of " << drawn.draws << " draws left out, ";
  if (exported == options.draws) {
    err << exported << (exported == 1 ? " version" : " versions") << " exported\n";
  } else {
    err << "only " << exported << " of " << options.draws << " versions exported";
    if (drawn.draws >= kDrawsPerVersion * options.draws)
      err << " (at most " << kDrawsPerVersion << " draws a version are made)";
    err << "\n";
  }
  return kExportDrawsLeftOut;
}

}  // namespace KUPROCS
