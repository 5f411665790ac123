// Menu commands whose dialogs are not written yet: chosen, they do nothing.

#include "editor.h"

namespace KUPROCS {

void EDITOR::edit_item() {}
void EDITOR::DELETESOMETHING() {}
void EDITOR::list_items() {}
void EDITOR::exchange_items() {}

}  // namespace KUPROCS
