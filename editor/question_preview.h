#pragma once
// F9 where the question is being written (the composer's menu, Edit's list): one draw of the
// question as it stands, shown in a popup.

#include <functional>

#include "question/items.h"
#include "question/question_document.h"
#include "toolkit/command.h"

namespace KUPROCS {

// F9's name and what it does, for F1's help and the rows that name the key.
inline constexpr const char* kPreviewKeyName = "F9";
inline constexpr const char* kPreviewKeyDoes = "preview a draw of the question as it stands";
// What the composer names at the right end of row 1.
inline constexpr const char* kPreviewLabel = " F9 Preview ";

// Draws `items`, the question of `document` as it is being written, once and shows the draw in a
// popup; F9 there draws another, Esc goes back.
void preview_question(const question::QuestionDocument& document, const question::ItemList& items);

// Gives a menu or a list F9: a preview of the question that `question` makes at that moment,
// after which the menu or list goes on where it was.
void add_preview_key(tk::COMMANDWINDOW& window, const question::QuestionDocument& document,
                     std::function<question::ItemList()> question);

}  // namespace KUPROCS
