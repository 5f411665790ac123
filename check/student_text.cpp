/*
 * Both functions rebuild the text from the words each_word passes them, so they agree on what a
 * word is; a tab or line end stays inside its word.
 */
#include "check/student_text.h"

#include <string_view>

namespace check {
namespace {

// Only the blank parts words, as in the test program.
template <typename Visit>
void each_word(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    // Blanks at the start or in a row give end == start, hence no word.
    if (end > start) visit(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

std::string shown_question(const std::string& question) {
  std::string shown;
  each_word(question, [&](std::string_view word) {
    if (!shown.empty()) shown += ' ';
    shown += word;
  });
  return shown;
}

std::vector<std::string> student_lines(const std::string& question, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  each_word(question, [&](std::string_view word) {
    // The 1 is the joining blank: at width 10, a line of 6 takes a word of 3, not of 4. An empty
    // line takes any word, so an overlong one leaves no empty line before it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  });
  // The loop pushes a line only when the next word overflows it, so the last is still pending.
  lines.push_back(line);
  return lines;
}

}  // namespace check
