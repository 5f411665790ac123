#pragma once
// Editing an item's strings in place: each string in turn in a one-line editor that starts from
// its present text.

#include <optional>
#include <string>
#include <string_view>

#include "question/items.h"

namespace KUPROCS {

// How many of an item's strings Edit offers, as the NUMBER for update_item: 2 for variables
// and wrong answers, 1 for the answer and question text, none for a kind it does not know.
std::optional<int> update_number(char KIND);

// The prompt for editing a string: its first 20 characters, then "...:".
std::string update_prompt(std::string_view OLD_LINE);

// Edits LINE and, unless NUMBER is 1, then LINE_2. What the field holds when it closes is stored
// as typed; Enter and Esc keep a string whole, however long.
void update_item(question::OPLINES& item, int NUMBER);

}  // namespace KUPROCS
