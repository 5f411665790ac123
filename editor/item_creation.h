#pragma once
// The item creation dialog, and its rules for the names of variables.

#include <optional>
#include <string>
#include <string_view>

#include "question/items.h"
#include "question/question_document.h"

namespace KUPROCS {

// Asks for the kind of a new item for `document` and its contents. None when the teacher
// leaves the answer pick without a choice.
std::optional<question::OPLINES> ask_new_item(const question::QuestionDocument& document);

// A typed variable name as it is stored: blanks trimmed at both ends, each inner blank an "_".
std::string clean_variable_name(std::string_view typed);
// The identifier of a variable of kind 'I' or 'R': the name with "I_" or "R_" in front, unless
// the name holds that prefix anywhere already. A string variable ('S') keeps its name.
std::string variable_identifier(char KIND, const std::string& name);

}  // namespace KUPROCS
