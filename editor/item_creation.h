#pragma once
// The item creation dialog's rules for the names of variables.

#include <string>
#include <string_view>

namespace KUPROCS {

// A typed variable name as it is stored: blanks trimmed at both ends, each inner blank an "_".
std::string clean_variable_name(std::string_view typed);
// The identifier of a variable of kind 'I' or 'R': the name with "I_" or "R_" in front, unless
// the name holds that prefix anywhere already. A string variable ('S') keeps its name.
std::string variable_identifier(char KIND, const std::string& name);

}  // namespace KUPROCS
