#include "editor/check_command.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "check/check_report.h"
#include "check/question_drawing.h"
#include "question/items.h"
#include "question/library_file_reader.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/printable_utf8.h"

namespace KUPROCS {
namespace {

// What the check of one file came to.
struct FileCheck {
  int status = kCheckCouldNotRun;
  std::string report;  // UTF-8; empty when the check could not run
  std::size_t problems = 0;
  std::size_t warnings = 0;
};

// The check of one file, its report not yet written: a reason it could not run goes to `err`.
FileCheck checked_file(const std::string& path, const check::DrawSettings& settings,
                       const std::optional<check::Choices>& choices, const tk::DeferredInterrupts& interrupts,
                       std::ostream& err) {
  FileCheck check;
  // As the report shows it: no byte of the name reaches the terminal raw.
  const std::string shown = tk::printable_utf8(path);
  const tk::NameUse use = tk::name_use(path);
  if (use.kind == tk::NameUse::nothing) {
    err << "quill: " << shown << ": no such file\n";
    return check;
  }
  // Only a regular file is read: a FIFO or a device would be waited on.
  if (use.kind != tk::NameUse::file) {
    err << "quill: " << shown << ": not a question library file\n";
    return check;
  }
  // Read only: a write-protected question can be checked too.
  tk::Failure failure;
  const std::optional<question::ItemList> items = question::read_library_file(path, failure);
  if (!items) {
    err << "quill: " << shown << ": " << failure.message << "\n";
    return check;
  }
  if (choices && question::positions_of(*items, 'E').empty()) {
    err << "quill: " << shown << " has no wrong answers to offer as choices\n";
    return check;
  }
  const check::DrawOutcome outcome = draw_question(*items, settings);
  if (const int signal = interrupts.signal()) {
    err << "quill: " << shown << ": the check was interrupted\n";
    check.status = 128 + signal;
    return check;
  }
  if (outcome.status == check::DrawStatus::no_compiler || outcome.status == check::DrawStatus::harness_failure) {
    err << "quill: " << shown << ": the check cannot run: " << outcome.message << "\n";
    return check;
  }
  const check::CheckReport report = check_report(path, *items, outcome, choices);
  check.status = report.problems == 0 ? kCheckClean : kCheckProblems;
  check.report = check::report_in_utf8(report.text, path);
  check.problems = report.problems;
  check.warnings = report.warnings;
  return check;
}

// Writes the report of `check` after `before`; the check's status, or kCheckCouldNotRun when
// standard output takes nothing.
int written(const FileCheck& check, const std::string& path, std::string_view before, std::ostream& out,
            std::ostream& err) {
  out << before << check.report << std::flush;
  if (!out) {
    err << "quill: " << tk::printable_utf8(path) << ": the report could not be written\n";
    return kCheckCouldNotRun;
  }
  return check.status;
}

}  // namespace

int check_library_file(const std::string& path, const check::DrawSettings& settings, std::ostream& out,
                       std::ostream& err, const std::optional<check::Choices>& choices) {
  // An interrupt ends the check only once its temporary directory is gone.
  const tk::DeferredInterrupts interrupts;
  const FileCheck check = checked_file(path, settings, choices, interrupts, err);
  if (check.report.empty()) return check.status;
  return written(check, path, "", out, err);
}

int check_library_files(const std::vector<std::string>& paths, const check::DrawSettings& settings, std::ostream& out,
                        std::ostream& err, const std::optional<check::Choices>& choices) {
  const tk::DeferredInterrupts interrupts;
  // Each file from its own seed of one run: a rerun with --seed repeats them all, and the first
  // file is drawn as it would be alone.
  const std::uint32_t first = check::first_seed(settings);
  int status = kCheckClean;
  std::size_t reports = 0, with_problems = 0, warnings_only = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    check::DrawSettings drawing = settings;
    drawing.seed = check::question_seed(first, i);
    const FileCheck check = checked_file(path, drawing, choices, interrupts, err);
    if (check.status > kCheckCouldNotRun) return check.status;
    if (check.report.empty()) {
      status = kCheckCouldNotRun;
      continue;
    }
    status = std::max(status, written(check, path, reports == 0 ? "" : "\n", out, err));
    ++reports;
    if (check.problems != 0)
      ++with_problems;
    else if (check.warnings != 0)
      ++warnings_only;
  }
  if (paths.size() < 2) return status;
  out << (reports == 0 ? "" : "\n") << paths.size() << " questions: " << with_problems << " with problems, "
      << warnings_only << " with warnings only";
  if (reports < paths.size()) out << ", " << paths.size() - reports << " not checked";
  out << "\n" << std::flush;
  if (!out) {
    err << "quill: the report could not be written\n";
    return kCheckCouldNotRun;
  }
  return status;
}

}  // namespace KUPROCS
