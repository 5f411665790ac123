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
// question text; none after Esc or when the question holds no such variable.
std::optional<std::string> pick_answer_variable(const question::ItemList& items);
std::optional<std::string> pick_text_variable(const question::ItemList& items);

}  // namespace KUPROCS
