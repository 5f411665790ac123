#include "editor/check/check_command.h"

#include <optional>

#include "editor/check/check_report.h"
#include "editor/check/question_drawing.h"
#include "editor/question/items.h"
#include "editor/question/library_file_reader.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/dos_services.h"

namespace KUPROCS {

int check_library_file(const std::string& path, const DrawSettings& settings, std::ostream& out, std::ostream& err) {
  const tk::NameUse use = tk::name_use(path);
  if (use.kind == tk::NameUse::nothing) {
    err << "quill: " << path << ": no such file\n";
    return kCheckCouldNotRun;
  }
  // Only a regular file is read: a FIFO or a device would be waited on.
  if (use.kind != tk::NameUse::file) {
    err << "quill: " << path << ": not a question library file\n";
    return kCheckCouldNotRun;
  }
  // Read only: a write-protected question can be checked too.
  std::string problem;
  const std::optional<ItemList> items = read_library_file(path, problem);
  if (!items) {
    err << "quill: " << path << ": " << problem << "\n";
    return kCheckCouldNotRun;
  }
  // An interrupt ends the check only once its temporary directory is gone.
  const tk::DeferredInterrupts interrupts;
  const DrawOutcome outcome = draw_question(*items, settings);
  if (const int signal = interrupts.signal()) {
    err << "quill: " << path << ": the check was interrupted\n";
    return 128 + signal;
  }
  if (outcome.status == DrawStatus::no_compiler || outcome.status == DrawStatus::harness_failure) {
    err << "quill: " << path << ": the check cannot run: " << outcome.message << "\n";
    return kCheckCouldNotRun;
  }
  const CheckReport report = check_report(path, *items, outcome);
  out << report_in_utf8(report.text, path) << std::flush;
  if (!out) {
    err << "quill: " << path << ": the report could not be written\n";
    return kCheckCouldNotRun;
  }
  return report.problems == 0 ? kCheckClean : kCheckProblems;
}

}  // namespace KUPROCS
