/*
 * Sorts the end of a question's draws three ways: an outcome handed back, an error popup with
 * nothing returned, or the program ended by the signal that came.
 */
#include "editor/checked_draw.h"

#include <string>

#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/child_process.h"

namespace KUPROCS {

std::optional<check::DrawOutcome> draw_in_editor(const question::ItemList& items, check::DrawSettings settings) {
  // Declared outside the block so that the notice is destroyed before an error popup opens.
  check::DrawOutcome outcome;
  {
    const KUUTILS::POPUPNOTICE notice("Check", "Checking... Esc stops");
    const tk::DeferredInterrupts interrupts;
    // Replaces any should_stop the caller put in its settings.
    settings.should_stop = tk::escape_pressed;
    outcome = check::draw_question(items, settings);
    // Tested before the status, so a pending signal wins over any popup.
    if (const int signal = interrupts.signal()) tk::end_by_signal(signal);
  }
  switch (outcome.status) {
    case check::DrawStatus::no_compiler:
      KUUTILS::POPUPERRORMESSAGE(std::string("Free Pascal is missing: ") + check::kInstallFreePascal);
      return std::nullopt;
    case check::DrawStatus::harness_failure:
      KUUTILS::POPUPERRORMESSAGE("The check cannot run: " + outcome.message);
      return std::nullopt;
    case check::DrawStatus::ran:
    case check::DrawStatus::does_not_compile:
      break;
    case check::DrawStatus::interrupted:
      tk::end_by_signal(outcome.signal);
  }
  return outcome;
}

}  // namespace KUPROCS
