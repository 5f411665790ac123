// Menu commands whose dialogs are not written yet: chosen, they do nothing.

#include "editor.h"

namespace KUPROCS {

void EDITOR::READ_OLD_QUESTION() {}
void EDITOR::SAVE_NEW_QUESTION() {}
void EDITOR::show_directory() {}

}  // namespace KUPROCS
