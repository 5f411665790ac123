// The Delete command: removes one picked item after a confirmation.

#include "dialogs/popups.h"
#include "editor/commands.h"
#include "editor/pick_lists.h"

namespace KUPROCS {

// An empty question gets its pick list too; Enter there picks no item and deletes nothing.
void DELETESOMETHING(question::QuestionDocument& document) {
  const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(document.ZELLINES, "PICK ELEMENT TO DELETE");
  if (!run_pick_list(*ZELPICKLIST)) return;
  document.QUESTION_SAVED = false;
  if (ZELPICKLIST->chosen_item() != nullptr && KUUTILS::CONFIRMACTION("Are you sure?"))
    document.ZELLINES.DELETE(ZELPICKLIST->GETLASTCHOICE());
}

}  // namespace KUPROCS
