// The Directory command: the directory viewer on the current directory.

#include "dialogs/directory_viewer.h"
#include "editor/editor.h"

namespace KUPROCS {

void EDITOR::show_directory() { KUUTILS::SHOW_CURRENT_DIRECTORY(); }

}  // namespace KUPROCS
