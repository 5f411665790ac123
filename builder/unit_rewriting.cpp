/*
 * Turns one prototype line into a question's line by looking for marker texts, of which the first
 * found decides. The UNDEF case changes only that word; the other markers replace the whole line,
 * and a line without a marker passes on as it is.
 */
#include "builder/unit_rewriting.h"

#include "toolkit/system/string_helpers.h"

namespace KUTEST {

std::optional<char> brace_in(const std::string& name) {
  const auto at = name.find_first_of("{}");
  if (at == std::string::npos) return std::nullopt;
  return name[at];
}

std::string include_directive(const std::string& name) {
  if (name.find_first_of(" '") == std::string::npos) return "{$I " + name + "}";
  std::string quoted = "'";
  // An apostrophe is doubled inside the quotes: IT'S.IN1 becomes {$I 'IT''S.IN1'}.
  for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return "{$I " + quoted + "'}";
}

std::string rewrite_line(const std::string& line, const std::string& n,
                         const std::function<std::string()>& include_file) {
  const auto has = [&](const char* text) { return line.find(text) != std::string::npos; };
  std::string out;
  // The order matters, as several markers contain PROTO: were the bare PROTO tested earlier, the
  // unit heading for question 3 would become just Q3.
  if (has("UNDEF"))
    out = std::string(line).replace(line.find("UNDEF"), 5, "DEFINE");
  else if (has("unit PROTOovr;"))
    out = "unit q" + n + "ovr;";
  else if (has("function PROTO"))
    out = "function Q" + n + "(VAR grade : Integer):Boolean;";
  else if (has("'PROTO'"))
    out = "'Q" + n + "'" + ";";
  else if (has("{PROTO}"))
    out = "{ Q } ;";
  else if (has("PROTO"))
    out = "Q" + n;
  else if (has("INITQUES"))
    out = include_directive(include_file());
  else
    out = line;
  return tk::cap_string(std::move(out));
}

}  // namespace KUTEST
