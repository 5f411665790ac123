/*
 * Takes a question library file to a finished bank in steps that build on each other.
 * exported_question reads the items and turns away a file that cannot be exported; library_bank
 * has those items drawn and hands the outcome to drawn_bank. Both return none on failure, with the
 * reason already on err, so a caller need only stop. report_left_out sums up at the end.
 */
#include "editor/export/library_bank.h"

#include <filesystem>

#include "editor/export/answer_tolerance.h"
#include "editor/export/printable_utf8.h"
#include "editor/question/library_file_reader.h"

namespace KUPROCS {
namespace {

std::string location_of(const ItemList& items, std::size_t item) {
  const std::string where = item_location(items, item);
  return where.empty() ? "" : " " + where + ":";
}

}  // namespace

std::optional<ItemList> exported_question(const std::string& file, const ExportOptions& options, std::ostream& err) {
  std::string problem;
  std::optional<ItemList> items = read_library_file(file, problem);
  if (!items) {
    err << "quill: " << file << ": " << problem << "\n";
    return std::nullopt;
  }
  // The bank must never take the place of the question it is drawn from.
  std::error_code ec;
  // Compares the files themselves, not the spelling of their paths, so a link to the library is
  // caught too. An output that does not exist yet sets ec instead of throwing, and the export goes
  // on.
  if (options.output && std::filesystem::equivalent(*options.output, file, ec)) {
    err << "quill: " << *options.output
        << ": is the question library file itself; the bank would replace the question\n";
    return std::nullopt;
  }
  // Checked before drawing, since without an answer item no draw could be judged.
  if (answer_item(*items) == nullptr) {
    err << "quill: " << file << ": There is no answer line set!\n";
    return std::nullopt;
  }
  return items;
}

std::optional<DrawnBank> library_bank(const std::string& file, const ItemList& items, const ExportOptions& options,
                                      const DrawFunction& draw, std::ostream& err) {
  const DrawOutcome outcome = draw(items, options.draws, options.seed);
  // drawn_bank takes only an outcome that ran, so the failures return here.
  switch (outcome.status) {
    case DrawStatus::ran: break;
    case DrawStatus::no_compiler: err << "quill: " << outcome.message << "\n"; return std::nullopt;
    case DrawStatus::does_not_compile:
      err << file << ":" << location_of(items, outcome.error_item) << " does not compile: " << outcome.message << "\n";
      return std::nullopt;
    case DrawStatus::harness_failure:
      err << "quill: the question could not be drawn: " << outcome.message << "\n";
      return std::nullopt;
  }

  const std::string name = printable_utf8(std::filesystem::path(file).stem().string());
  DrawnBank drawn = drawn_bank(name, file + ":", items, outcome);
  // Written before the test for an empty bank, so that the reasons are on err even when nothing is
  // left to export.
  for (const std::string& line : drawn.left_out) err << line << "\n";
  if (drawn.bank.questions.empty()) {
    err << "quill: " << file << ": nothing to export: every draw was left out\n";
    return std::nullopt;
  }
  return drawn;
}

void report_left_out(const std::string& file, const DrawnBank& drawn, std::ostream& err) {
  if (drawn.left_out.empty()) return;
  err << "quill: " << file << ": " << drawn.left_out.size() << " of " << drawn.draws << " draws left out, "
      << drawn.bank.questions.size() << " exported\n";
}

}  // namespace KUPROCS
