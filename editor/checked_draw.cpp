/*
 * Runs the draws under a notice, then either hands the outcome to the caller or shows why there is
 * none.
 */
#include "editor/checked_draw.h"

#include <string>

#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/child_process.h"

namespace KUPROCS {

std::optional<DrawOutcome> draw_in_editor(const ItemList& items, DrawSettings settings) {
  // Declared outside the block so that the notice is gone before an error popup opens.
  DrawOutcome outcome;
  {
    const KUUTILS::POPUPNOTICE notice("Check", "Checking... Esc stops");
    const tk::DeferredInterrupts interrupts;
    // Replaces a should_stop the caller may have set.
    settings.should_stop = tk::escape_pressed;
    outcome = draw_question(items, settings);
    // Looked at only after draw_question has returned, when its temporary directory is already
    // gone.
    if (const int signal = interrupts.signal()) tk::end_by_signal(signal);
  }
  switch (outcome.status) {
    case DrawStatus::no_compiler:
      KUUTILS::POPUPERRORMESSAGE(std::string("Free Pascal is missing: ") + kInstallFreePascal);
      return std::nullopt;
    case DrawStatus::harness_failure:
      KUUTILS::POPUPERRORMESSAGE("The check cannot run: " + outcome.message);
      return std::nullopt;
    case DrawStatus::ran:
    case DrawStatus::does_not_compile:
      break;
    case DrawStatus::interrupted: tk::end_by_signal(outcome.signal);
  }
  return outcome;
}

}  // namespace KUPROCS
