#pragma once
// The fields in which a formula is typed (a variable's formula, a wrong response): F1 there shows,
// after the field's keys, how a formula is written.

#include <string>
#include <vector>

namespace KUPROCS {

// The rows of that help: prefixes, text forms and string variables in the question text, operators,
// Random, the range of integers, functions, strings and the check.
std::vector<std::string> formula_help();

// POPUPGETSTRING for a formula, without forcing upper case or trimming blanks, with the formula
// help on F1.
bool popup_get_formula(const std::string& HEADER, const std::string& PROMPT, int MAXLEN, std::string& S);

}  // namespace KUPROCS
