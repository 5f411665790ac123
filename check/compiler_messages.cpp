/*
 * Searches a compiler's output for the one error worth showing. Both searches take lines off the
 * front of a view until it is empty, so a last line without a line end still counts. One splits an
 * error into file, line, column and message; the other returns a whole line, for output where no
 * place is named. Results are copies and do not depend on the output's buffer.
 */
#include "check/compiler_messages.h"

#include <cctype>
#include <charconv>

namespace check {
namespace {

// `at` is a usable position only when a text is returned; otherwise it is npos.
std::optional<std::string_view> after(std::string_view line, std::string_view marker, std::size_t& at) {
  at = line.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(at + marker.size());
}

// The whole text must be digits that fit: "12" passes, while "12a", an empty text and an overflow
// are refused.
bool number(std::string_view text, std::size_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "FILE(LINE,COLUMN) " in front of the marker.
bool place(std::string_view head, CompilerError& error) {
  if (head.size() < 2 || head.back() != ' ') return false;
  head.remove_suffix(1);
  if (head.back() != ')') return false;
  const auto open = head.rfind('(');
  const auto comma = head.rfind(',');
  if (open == std::string_view::npos || comma == std::string_view::npos || comma < open) return false;
  if (!number(head.substr(open + 1, comma - open - 1), error.line) ||
      !number(head.substr(comma + 1, head.size() - comma - 2), error.column))
    return false;
  error.file = std::string(head.substr(0, open));
  return true;
}

// "EAccessViolation: Access violation": an exception's class and its message, as Free Pascal
// writes one that nothing caught.
bool is_exception_line(std::string_view line) {
  const auto colon = line.find(": ");
  if (colon == std::string_view::npos || colon < 2 || line[0] != 'E') return false;
  for (char c : line.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

std::string_view without_cr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<CompilerError> first_compiler_error(std::string_view output) {
  std::optional<CompilerError> placeless;
  while (!output.empty()) {
    const auto end = output.find('\n');
    const std::string_view line = without_cr(output.substr(0, end));
    output = end == std::string_view::npos ? std::string_view{} : output.substr(end + 1);
    for (std::string_view marker : {"Error: ", "Fatal: "}) {
      std::size_t at = 0;
      const auto message = after(line, marker, at);
      if (!message) continue;
      CompilerError error;
      error.message = std::string(*message);
      if (place(line.substr(0, at), error)) return error;
      // A marker further into a line without a place is ignored. With `at` 0 the head is empty, so
      // place() has written nothing into the error kept here.
      if (!placeless && at == 0) placeless = error;
    }
  }
  return placeless;
}

std::string compiler_failure_line(std::string_view output) {
  std::string last;
  while (!output.empty()) {
    const auto end = output.find('\n');
    const std::string_view line = without_cr(output.substr(0, end));
    output = end == std::string_view::npos ? std::string_view{} : output.substr(end + 1);
    std::string lower(line);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // This test must come first: the driver's line itself contains "error" and would otherwise
    // replace the useful line found before it.
    if (lower.find("returned an error exitcode") != std::string::npos) continue;
    if (line.find("Error: ") != std::string_view::npos || line.find("Fatal: ") != std::string_view::npos)
      return std::string(line);
    const bool tells = lower.find("error") != std::string::npos || lower.find("fatal") != std::string::npos ||
                       lower.find("exception") != std::string::npos || is_exception_line(line);
    // Later lines overwrite earlier ones, so an exception's closing line wins over a general
    // notice above it.
    if (tells) last = std::string(line);
  }
  return last;
}

bool is_expected_but_found(std::string_view message) {
  const auto expected = message.find(" expected but ");
  return expected != std::string_view::npos && message.ends_with(" found");
}

}  // namespace check
