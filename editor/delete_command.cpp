// The Delete command: removes one picked item after a confirmation.

#include "dialogs/popups.h"
#include "editor/editor.h"
#include "editor/pick_lists.h"

namespace KUPROCS {

// An empty question gets its pick list too; Enter there picks no item and deletes nothing.
void EDITOR::DELETESOMETHING() {
  const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(ZELLINES, "PICK ELEMENT TO DELETE");
  if (choose_item(*ZELPICKLIST) != nullptr && KUUTILS::CONFIRMACTION("Are you sure?"))
    ZELLINES.DELETE(ZELPICKLIST->GETLASTCHOICE());
}

}  // namespace KUPROCS
