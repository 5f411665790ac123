#include "editor/checked_draw.h"

#include <string>

#include "dialogs/popups.h"

namespace KUPROCS {

std::optional<DrawOutcome> draw_in_editor(const ItemList& items, std::size_t draws, std::optional<std::uint32_t> seed) {
  DrawOutcome outcome;
  {
    const KUUTILS::POPUPNOTICE notice("Check", "Checking...");
    outcome = draw_question(items, draws, seed);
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
  }
  return outcome;
}

}  // namespace KUPROCS
