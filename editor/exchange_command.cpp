// The Exchange command: two marked items trade their kinds and strings; the items keep their
// places, so the numbering of positions does not change.

#include <utility>

#include "dialogs/popups.h"
#include "editor/commands.h"
#include "editor/pick_lists.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

void exchange_items(question::QuestionDocument& document) {
  const std::unique_ptr<MYPICKLIST2> ZELPICKLIST2 =
      open_pick_list2(document.ZELLINES, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE");
  if (!run_pick_list(*ZELPICKLIST2)) return;
  document.QUESTION_SAVED = false;
  const std::size_t marked = ZELPICKLIST2->GETSELECTEDCOUNT();
  if (marked != 2) {
    // A count of 100 or more is shown whole.
    KUUTILS::POPUPERRORMESSAGE(tk::FORM("##", static_cast<long>(marked)) + " selected");
    return;
  }
  std::size_t first = 0, second = 0;
  ZELPICKLIST2->INITSEQUENCE(first);
  ZELPICKLIST2->NEXTSELECTED(second);
  std::swap(*document.ZELLINES.at(first), *document.ZELLINES.at(second));
}

}  // namespace KUPROCS
