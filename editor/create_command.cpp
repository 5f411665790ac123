// The Create command: makes one new item and appends it at the end of the question.

#include "editor/editor.h"

namespace KUPROCS {

// Free memory is never short of one item here, so there is nothing to check before the dialog.
void EDITOR::create_item() {
  QUESTION_SAVED = false;
  if (std::optional<question::OPLINES> item = OPLINES_INIT()) ZELLINES.APPEND(std::move(*item));
}

}  // namespace KUPROCS
