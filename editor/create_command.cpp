// The Create command: makes one new item and appends it at the end of the question.

#include <optional>

#include "editor/commands.h"
#include "editor/item_creation.h"

namespace KUPROCS {

// Free memory is never short of one item here, so there is nothing to check before the dialog.
void create_item(question::QuestionDocument& document) {
  document.QUESTION_SAVED = false;
  if (std::optional<question::OPLINES> item = ask_new_item(document)) document.ZELLINES.APPEND(std::move(*item));
}

}  // namespace KUPROCS
