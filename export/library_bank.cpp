/*
 * Turns question library files into banks of drawn versions, in two passes. The first refuses
 * files that cannot stand together, then reads and checks each one; the second draws them one
 * after another, the first bank's seed setting the seeds of the rest. A failure at any step writes
 * its reason to `err` and ends the whole export with no banks, save an interruption, which passes
 * without a word here. Draws left out are told while drawing, but warnings stay in the bank until
 * report_shortfalls prints them and works out the exit status.
 */
#include "export/library_bank.h"

#include <filesystem>

#include "check/check_report.h"
#include "export/answer_tolerance.h"
#include "export/version_drawing.h"
#include "question/library_file_reader.h"
#include "toolkit/system/printable_utf8.h"
#include "toolkit/system/string_helpers.h"

namespace exporting {
namespace {

// Begins with a space and ends with a colon so that it fits straight after "Q1.LIB:" in a message;
// without a location it is empty and leaves no stray punctuation.
std::string location_of(const question::ItemList& items, std::size_t item) {
  const std::string where = item_location(items, item);
  return where.empty() ? "" : " " + where + ":";
}

// The question's name in the bank: its file's name without the extension, in UTF-8.
std::string question_name(const std::string& file) {
  // The directory goes too, and only the last extension is cut: "a/Q1.LIB" gives "Q1",
  // "a/Q1.old.LIB" gives "Q1.old".
  return tk::printable_utf8(std::filesystem::path(file).stem().string());
}

// Whether two questions' names would name one category: the same but for the case of their
// ASCII letters, as DOS names are, and as a platform whose database ignores case would take them.
bool same_name(const std::string& a, const std::string& b) { return tk::STUPCASE(a) == tk::STUPCASE(b); }

// Whether the files can stand in one export; what cannot is said on `err`.
bool named_once(const std::vector<std::string>& files, bool names_differ, std::ostream& err) {
  // Each pair is compared once, j starting after i, so no file is held against itself.
  for (std::size_t i = 0; i < files.size(); ++i)
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      std::error_code ec;
      // With `ec` a file that cannot be looked up compares as different instead of throwing; a
      // missing file thus passes here and is left for the reading to report.
      if (std::filesystem::equivalent(files[i], files[j], ec)) {
        err << "quill: " << tk::printable_utf8(files[i]) << " and " << tk::printable_utf8(files[j])
            << " are the same file: name each question once\n";
        return false;
      }
      // Different files can still clash: "a/Q1.LIB" and "b/q1.lib" both come to Q1 once case is
      // ignored.
      if (names_differ && same_name(question_name(files[i]), question_name(files[j]))) {
        err << "quill: " << tk::printable_utf8(files[i]) << " and " << tk::printable_utf8(files[j])
            << ": two questions named " << question_name(files[i])
            << ", and a bank puts each question into a category of its name\n";
        return false;
      }
    }
  return true;
}

}  // namespace

std::optional<question::ItemList> exported_question(const std::string& file, const ExportOptions& options,
                                                    std::ostream& err) {
  tk::Failure failure;
  std::optional<question::ItemList> items = question::read_library_file(file, failure);
  if (!items) {
    err << "quill: " << tk::printable_utf8(file) << ": " << failure.message << "\n";
    return std::nullopt;
  }
  // The bank, or a paper's key, must never take the place of the question it is drawn from.
  for (const std::optional<std::string>& output : {options.output, options.key_output}) {
    std::error_code ec;
    // An output that does not exist yet makes equivalent() return false with `ec` set, so a new
    // file name passes. The comparison is of files, not spellings, so a link to the question is
    // caught too.
    if (output && std::filesystem::equivalent(*output, file, ec)) {
      err << "quill: " << *output << ": is the question library file itself; the bank would replace the question\n";
      return std::nullopt;
    }
  }
  if (exporting::answer_item(*items) == nullptr) {
    err << "quill: " << tk::printable_utf8(file) << ": There is no answer line set!\n";
    return std::nullopt;
  }
  // Choices are built from the question's 'E' items; with none of them the right answer would
  // stand alone.
  if (options.choices && question::positions_of(*items, 'E').empty()) {
    err << "quill: " << tk::printable_utf8(file) << " has no wrong answers to offer as choices\n";
    return std::nullopt;
  }
  return items;
}

std::optional<DrawnBank> library_bank(const std::string& file, const question::ItemList& items,
                                      const ExportOptions& options, const exporting::DrawFunction& draw,
                                      std::ostream& err) {
  // As the check shows it: no byte of the name reaches the terminal raw.
  const std::string shown = tk::printable_utf8(file);
  check::DrawSettings settings;
  settings.draws = options.draws;
  settings.seed = options.seed;
  settings.draw_time = options.draw_time;
  const VersionDraws versions = draw_versions(items, settings, draw, options.choices);
  // A reference into `versions`, which must therefore outlive every use of it below.
  const check::DrawOutcome& outcome = versions.outcome;
  switch (outcome.status) {
    case check::DrawStatus::ran:
      break;
    // The export says so as it ends.
    case check::DrawStatus::interrupted:
      return std::nullopt;
    case check::DrawStatus::no_compiler:
      err << "quill: " << outcome.message << "\n";
      return std::nullopt;
    case check::DrawStatus::does_not_compile:
      err << shown << ":" << location_of(items, outcome.error_item) << " does not compile: " << outcome.message << "\n";
      return std::nullopt;
    case check::DrawStatus::harness_failure:
      err << "quill: the question could not be drawn: " << outcome.message << "\n";
      return std::nullopt;
  }

  // Refuses the whole bank, even where its draws gave good versions.
  if (outcome.left_processes) {
    err << shown << ": " << check::kLeavesProcesses << "\n";
    return std::nullopt;
  }
  DrawnBank drawn = drawn_bank(question_name(file), shown + ":", items, outcome, options.draws, options.choices);
  // The plural follows the total, not the cut ones: "1 of 20 versions", but "1 of 1 version". A
  // question without a text item is located by item 0 instead.
  if (drawn.cut_texts != 0) {
    // Named as the check names it, on the question's first text item.
    const std::vector<std::size_t> texts = question::question_text_positions(items);
    const std::string versions_cut = std::to_string(drawn.cut_texts) + " of " +
                                     std::to_string(drawn.bank.questions.size()) +
                                     (drawn.bank.questions.size() == 1 ? " version" : " versions");
    drawn.warnings.push_back(check::report_in_utf8(
        check::problem_location(file, items, texts.empty() ? 0 : texts.front()) +
            "warning: the question text may be cut at 255 characters in " + versions_cut,
        file));
  }
  // Written before the test for an empty bank, so that the reasons are on `err` even when every
  // draw was left out.
  for (const std::string& line : drawn.left_out) err << line << "\n";
  // Neither this nor a stopped redrawing ends the export by itself: the versions already drawn are
  // kept.
  if (outcome.not_run != 0) err << shown << ": " << check::draws_not_run(outcome.not_run, outcome.draws) << "\n";
  if (!versions.stopped.empty()) err << "quill: the question could not be drawn again: " << versions.stopped << "\n";
  if (drawn.bank.questions.empty()) {
    err << "quill: " << shown << ": nothing to export: every draw was left out\n";
    return std::nullopt;
  }
  return drawn;
}

std::optional<std::vector<DrawnBank>> library_banks(const std::vector<std::string>& files, const ExportOptions& options,
                                                    const exporting::DrawFunction& draw, std::ostream& err) {
  // A PDF has no categories, so there equal names are allowed; the same file twice is still
  // refused.
  if (!named_once(files, options.format != ExportFormat::pdf, err)) return std::nullopt;
  std::vector<question::ItemList> questions;
  for (const std::string& file : files) {
    std::optional<question::ItemList> items = exported_question(file, options, err);
    if (!items) return std::nullopt;
    questions.push_back(std::move(*items));
  }
  // A copy, since the seed changes from question to question while the caller's options stay as
  // they are. From the second question on, banks.front() exists, because a failed first drawing
  // has already returned.
  ExportOptions drawing = options;
  std::vector<DrawnBank> banks;
  for (std::size_t q = 0; q < questions.size(); ++q) {
    // The first question from options.seed, else from the seed its drawing chose; the others each
    // from their own seed of that run.
    if (q > 0) drawing.seed = check::question_seed(banks.front().bank.seed, q);
    std::optional<DrawnBank> drawn = library_bank(files[q], questions[q], drawing, draw, err);
    if (!drawn) return std::nullopt;
    banks.push_back(std::move(*drawn));
  }
  return banks;
}

int report_shortfalls(const std::vector<std::string>& files, const std::vector<DrawnBank>& banks,
                      std::size_t versions, std::ostream& err) {
  // Moves only from complete to fell short, so one short bank marks the whole export.
  int status = kExportComplete;
  for (std::size_t b = 0; b < banks.size(); ++b) {
    const DrawnBank& drawn = banks[b];
    for (const std::string& warning : drawn.warnings) err << warning << "\n";
    if (!drawn.warnings.empty()) status = kExportFellShort;
    const std::size_t exported = drawn.bank.questions.size();
    // A bank whose only trouble is its warnings stops here: they are printed and counted already.
    if (drawn.left_out_draws == 0 && exported == versions) continue;
    status = kExportFellShort;
    err << "quill: " << tk::printable_utf8(files[b]) << ": " << drawn.left_out_draws << " of " << drawn.draws
        << " draws left out, ";
    // All versions can be there although draws were lost: 5 asked for, 6 drawn and 1 left out
    // gives "1 of 6 draws left out, 5 versions exported".
    if (exported == versions) {
      err << exported << (exported == 1 ? " version" : " versions") << " exported\n";
    } else {
      err << "only " << exported << " of " << versions << " versions exported";
      // The limit is named only when the draws reached it; with fewer, something else ended the
      // drawing.
      if (drawn.draws >= kDrawsPerVersion * versions)
        err << " (at most " << kDrawsPerVersion << " draws a version are made)";
      err << "\n";
    }
  }
  return status;
}

}  // namespace exporting
