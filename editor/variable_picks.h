#pragma once
// Picking an integer or real variable from the question: the answer of the creation dialog and
// the variables of the question text composer.

#include <optional>
#include <string>

#include "question/items.h"

namespace KUPROCS {

bool is_number_variable(const question::OPLINES& item);

// Whether the question holds an integer or real variable to pick; when it holds none, says so
// in an error popup, since a pick that accepts nothing else could not be left.
bool offer_number_variables(const question::ItemList& items);

// The identifier of an integer or real variable of `items` picked for the answer or for the
// question text; none after Esc or when the question holds no such variable. The composer's pick
// refuses any other item with the bell and a word on row 1, the row its screen leaves free: for a
// string variable, how one goes into the text.
std::optional<std::string> pick_answer_variable(const question::ItemList& items);
std::optional<std::string> pick_text_variable(const question::ItemList& items);

// What the composer's pick says of a string variable, and of any other item that is no number.
inline constexpr const char* kStringInTextNote =
    "A string variable goes in by Edit of the Q item: ' kg of ' + S_FRUIT + ' at '";
inline constexpr const char* kNoNumberNote = "Only an integer or real variable is picked here";

}  // namespace KUPROCS
