#pragma once
// How a line of the prototype unit becomes a line of question n's unit.

#include <functional>
#include <optional>
#include <string>

namespace KUTEST {

// The line written for `line` in the unit of question `n` (its decimal text). A line that names the
// default question file calls `include_file` for the include file to use instead.
std::string rewrite_line(const std::string& line, const std::string& n,
                         const std::function<std::string()>& include_file);

// The compiler reads an include name up to its first blank, drops an opening brace from it and
// ends the directive at a closing one, quoted or not: a name with a blank or an apostrophe is
// written as a quoted string, and one with a brace cannot be included at all.
std::optional<char> brace_in(const std::string& name);
std::string include_directive(const std::string& name);

}  // namespace KUTEST
