/*
 * Goes through the staged units' question files in turn and shows what the check of each finds; a
 * normal return means that binding may go on. Ending signals are held back from before the checks
 * are made until checks_done() lets go of them. That must happen before the teacher is asked
 * anything, and at the latest at the end.
 */
#include "builder/checks_in_window.h"

#include <filesystem>
#include <optional>
#include <string>

#include "builder/progress_window.h"
#include "builder/question_checks.h"
#include "builder/run_state.h"
#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/program_exit.h"

namespace KUTEST {

void check_questions_in_window(const TestUnits& units) {
  // Named by their names alone: W is narrow.
  const std::vector<QuestionFile> files = question_files(
      units.written(), [](const std::string& path) { return tk::shown_name(std::filesystem::path(path).filename().string()); });
  // An ending signal waits for the checks' temporary directories to go; nothing runs while the
  // teacher answers, when the terminal's own handling of signals is back.
  std::optional<tk::DeferredInterrupts> interrupts(std::in_place);
  QuestionChecks checks(files);
  // Does its work once: reset() empties interrupts, so later calls return at once. The signal is
  // read after the wait, to catch one that came meanwhile, and before reset() takes the object
  // away.
  const auto checks_done = [&] {
    if (!interrupts) return;
    checks.wait();
    const int signal = interrupts->signal();
    interrupts.reset();
    if (signal != 0) tk::end_by_signal(signal);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string n = std::to_string(files[i].question);
    report_progress("Checking question " + n + " (" + files[i].name + ")...");
    const QuestionCheck check = checks.check(i);
    if (check.signal != 0) checks_done();
    if (check.no_compiler) {
      report_progress_lines("Questions not checked: " + check.not_checked + "\n");
      // Later questions are left unchecked too, and the function still returns normally.
      break;
    }
    if (!check.checked) {
      report_progress_lines("Question " + n + " not checked: " + check.not_checked + "\n");
      continue;
    }
    report_progress_lines(check.findings);
    if (check.problems == 0) continue;
    checks_done();
    bool escaped = false;
    if (!KUUTILS::POPUPYESNO("Question " + n + " has problems", "Bind anyway?", 'N', escaped))
      throw tk::ProgramExit(kGaveUp, questions_with_problems({files[i].question}) + "; no unit was replaced",
                            tk::ProgramExit::Stream::err);
  }
  // When no question had problems, the signals are still held back here, and one that came is
  // acted on now.
  checks_done();
}

}  // namespace KUTEST
