#include "editor/variable_picks.h"

#include <algorithm>

#include "dialogs/popups.h"
#include "editor/editor.h"
#include "editor/pick_lists.h"

namespace KUPROCS {

bool is_number_variable(const question::OPLINES& item) { return item.KIND == 'I' || item.KIND == 'R'; }

bool offer_number_variables(const question::ItemList& items) {
  if (std::any_of(items.begin(), items.end(), is_number_variable)) return true;
  KUUTILS::POPUPERRORMESSAGE("No integer or real variable to pick");
  return false;
}

// The answer pick shows one list again and again, so the highlight stays where the teacher
// left it after picking something that is not a number variable.
std::optional<std::string> EDITOR::pick_answer_variable() {
  if (!offer_number_variables(ZELLINES)) return std::nullopt;
  const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(ZELLINES, "PICK PRE-EXISTING VARIABLE FOR ANSWER");
  for (;;) {
    const question::OPLINES* picked = choose_item(*ZELPICKLIST);
    if (picked == nullptr) return std::nullopt;
    if (is_number_variable(*picked)) return picked->LINE;
  }
}

// The composer's pick builds a new list each time it is shown.
std::optional<std::string> EDITOR::pick_text_variable() {
  if (!offer_number_variables(ZELLINES)) return std::nullopt;
  for (;;) {
    const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(ZELLINES, "PICK SOMETHING TO EDIT");
    const question::OPLINES* picked = choose_item(*ZELPICKLIST);
    if (picked == nullptr) return std::nullopt;
    if (is_number_variable(*picked)) return picked->LINE;
  }
}

}  // namespace KUPROCS
