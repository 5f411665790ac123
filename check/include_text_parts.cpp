/*
 * Sorts the lines of an include text by the assignment they hold, comparing them without blanks
 * and in upper case so that spacing and case do not matter. Both functions split the text alike,
 * so a line number from the first finds the same line in the second.
 */
#include "check/include_text_parts.h"

#include "toolkit/system/string_helpers.h"

namespace check {
namespace {

// The lines of the text, each without its line end (LF or CR LF).
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // A last line without a line end still counts; a final line end adds no empty line after it.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// A line as Pascal reads its words: without blanks, in upper case.
std::string plain(std::string_view line) {
  std::string out;
  for (char c : line)
    if (c != ' ' && c != '\t') out += tk::UPCASE(c);
  return out;
}

}  // namespace

IncludeTextParts include_text_parts(std::string_view text) {
  IncludeTextParts parts;
  const std::vector<std::string_view> lines = lines_of(text);
  for (std::size_t n = 1; n <= lines.size(); ++n) {
    const std::string line = plain(lines[n - 1]);
    parts.places.push_back(line.empty() ? 0 : n);
    // The first form that fits decides, so a line stands in one list at most.
    if (line.starts_with("QUESTION:=QUESTION+") || line.starts_with("QUESTION2:=QUESTION2+"))
      parts.texts.push_back(n);
    else if (line.find("^.VALUE:=") != std::string::npos)
      parts.wrong_answers.push_back(n);
    else if (line.starts_with("TRUE_ANSWER:="))
      parts.answers.push_back(n);
  }
  return parts;
}

std::string include_text_line(std::string_view text, std::size_t line) {
  const std::vector<std::string_view> lines = lines_of(text);
  if (line < 1 || line > lines.size()) return {};
  std::string_view l = lines[line - 1];
  const auto first = l.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // The last position less the first, plus 1: in "  AB " the positions 2 and 3 give a length of 2.
  return std::string(l.substr(first, l.find_last_not_of(" \t") - first + 1));
}

}  // namespace check
