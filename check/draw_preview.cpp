/*
 * Turns a draw outcome into lines for a display of limited width. A compile error or a failed
 * first draw becomes a located problem; otherwise the first draw's question and answers are shown.
 * Wrapping is left to the report's own functions, so both break lines alike.
 */
#include "check/draw_preview.h"

#include <string_view>

#include "check/check_report.h"

namespace check {
namespace {

// The lines of a text that the report wraps: a continuation stands further in.
std::vector<std::string> wrapped_lines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  const std::string wrapped = wrapped_report(text, width);
  // The view points into `wrapped`, which must stay alive until the loop has copied every line.
  std::string_view rest = wrapped;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines;
}

std::vector<std::string> problem_lines(const std::string& file_name, const question::ItemList& items, std::size_t item,
                                       const std::string& problem, std::size_t width) {
  return wrapped_lines(problem_location(file_name, items, item) + problem, width);
}

}  // namespace

std::vector<std::string> preview_lines(const std::string& file_name, const question::ItemList& items,
                                       const DrawOutcome& outcome, std::size_t width) {
  if (outcome.status == DrawStatus::does_not_compile)
    return problem_lines(file_name, items, outcome.error_item, "does not compile: " + outcome.message, width);
  // This must precede front(), which is undefined on an empty vector.
  if (outcome.instances.empty()) return {"No draw ran to its end."};
  const DrawnInstance& draw = outcome.instances.front();
  if (draw.failed) return problem_lines(file_name, items, draw.error_item, failed_draw_text(draw), width);
  std::vector<std::string> lines = question_lines(draw, width);
  lines.emplace_back();
  // The question's lines come already broken at `width`; the answers do not, so they are wrapped
  // here.
  for (const std::string& answer : answer_lines(draw))
    for (std::string& line : wrapped_lines(answer, width)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace check
