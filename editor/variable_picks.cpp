#include "editor/variable_picks.h"

#include <algorithm>
#include <memory>

#include "dialogs/popups.h"
#include "editor/main_menu.h"
#include "editor/pick_lists.h"
#include "toolkit/crt.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {
namespace {

// The composer's menu, erased while its pick list is shown, leaves the top row free.
constexpr int kComposerFreeRow = 1;

// The item picked in the list; none when the teacher left it.
const question::OPLINES* pick(MYPICKLIST& list) { return run_pick_list(list) ? list.chosen_item() : nullptr; }

}  // namespace

bool is_number_variable(const question::OPLINES& item) { return item.KIND == 'I' || item.KIND == 'R'; }

bool offer_number_variables(const question::ItemList& items) {
  if (std::any_of(items.begin(), items.end(), is_number_variable)) return true;
  KUUTILS::POPUPERRORMESSAGE("No integer or real variable to pick");
  return false;
}

// The answer pick shows one list again and again, so the highlight stays where the teacher
// left it after picking something that is not a number variable.
std::optional<std::string> pick_answer_variable(const question::ItemList& items) {
  if (!offer_number_variables(items)) return std::nullopt;
  const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(items, "PICK PRE-EXISTING VARIABLE FOR ANSWER");
  for (;;) {
    const question::OPLINES* picked = pick(*ZELPICKLIST);
    if (picked == nullptr) return std::nullopt;
    if (is_number_variable(*picked)) return picked->LINE;
  }
}

// The composer's pick builds a new list each time it is shown.
std::optional<std::string> pick_text_variable(const question::ItemList& items) {
  if (!offer_number_variables(items)) return std::nullopt;
  for (;;) {
    const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(items, "PICK SOMETHING TO EDIT");
    const question::OPLINES* picked = pick(*ZELPICKLIST);
    if (picked == nullptr) return std::nullopt;
    if (is_number_variable(*picked)) return picked->LINE;
    // The running text's window stands over the rows below the list.
    tk::RINGBELL();
    show_on_row(kComposerFreeRow, tk::UPCASE(picked->KIND) == 'S' ? kStringInTextNote : kNoNumberNote);
  }
}

}  // namespace KUPROCS
