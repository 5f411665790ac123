/*
 * Turns the outcome of drawing a question into the text of a report with its counts of problems
 * and warnings. check_report passes one ReportWriter through the steps for failed draws, wrong
 * answers and warnings. Problems go straight into the text, while warnings wait in a string of
 * their own until finish joins the two. The drawn instance, when the draws ran, and a closing line
 * of counts follow. Findings are placed by an item's position in the list, with 0 for one that
 * belongs to no item. wrapped_report stands apart from this path and only breaks a given text into
 * rows.
 */
#include "editor/check/check_report.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>

#include "editor/check/student_text.h"

namespace KUPROCS {
namespace {

// What an item is called after its position: kind and first line, long lines cut.
constexpr std::size_t kItemTextWidth = 40;
// How much further in a wrapped line of the report goes on.
constexpr std::size_t kContinuationIndent = 4;

std::string count_text(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Keeps references to the file name and the items, so both must outlive the writer.
class ReportWriter {
 public:
  ReportWriter(const std::string& file_name, const ItemList& items) : file_name_(file_name), items_(items) {}

  std::string location(std::size_t item) const { return problem_location(file_name_, items_, item); }
  void problem(std::size_t item, const std::string& message) {
    report_.text += location(item) + message + "\n";
    ++report_.problems;
  }
  void warning(std::size_t item, const std::string& message) {
    warnings_ += location(item) + "warning: " + message + "\n";
    ++report_.warnings;
  }
  // The problems, then the warnings.
  CheckReport finish() {
    // Appends to the stored text, so a second call would repeat the warnings; call finish once,
    // after the last finding.
    report_.text += warnings_;
    return report_;
  }

 private:
  const std::string& file_name_;
  const ItemList& items_;
  CheckReport report_;
  std::string warnings_;
};

bool has_question_text_item(const ItemList& items) {
  for (const OPLINES& item : items)
    if (item.KIND == 'Q') return true;  // the question text takes only upper-case Q items
  return false;
}

void report_failed_draws(ReportWriter& out, const DrawOutcome& outcome) {
  struct Failures {
    std::size_t count = 0;
    const DrawnInstance* first = nullptr;
  };
  // Equal failures of one item become one problem with a count. The third key part says whether
  // error_class is empty, because failed_draw_text words the two cases differently and one line
  // cannot stand for both. The map's order puts failures without an item (0) first, then the
  // others by position.
  std::map<std::tuple<std::size_t, std::string, bool>, Failures> failures;
  for (const DrawnInstance& d : outcome.instances) {
    if (!d.failed) continue;
    Failures& f = failures[{d.error_item, d.error, d.error_class.empty()}];
    // The pointer leads into outcome.instances, which stays unchanged while the report is made. It
    // keeps the earliest such draw, whose seed lets the teacher repeat the failure.
    if (f.count++ == 0) f.first = &d;
  }
  const std::size_t n = outcome.instances.size();
  for (const auto& [key, f] : failures)
    out.problem(std::get<0>(key), failed_draw_text(*f.first) + " in " + std::to_string(f.count) + " of " +
                                      count_text(n, "draw", "draws") + " (first in draw " +
                                      std::to_string(f.first->draw) + ", seed " + std::to_string(f.first->seed) + ")");
  if (outcome.not_run != 0) out.problem(0, draws_not_run(outcome.not_run, outcome.draws));
}

void report_wrong_answers(ReportWriter& out, const ItemList& items, const DrawOutcome& outcome) {
  // The wrong answer at index w of a draw belongs to the E item at index w here, so both must stay
  // in list order.
  const std::vector<std::size_t> wrong = positions_of(items, 'E');
  std::vector<std::size_t> equal_to_answer(wrong.size());
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> equal_pairs;
  for (const DrawnInstance& d : outcome.instances) {
    // Bounded by both lengths, since a draw may hold fewer wrong answers than there are E items.
    for (std::size_t w = 0; w < d.wrong_answers.size() && w < wrong.size(); ++w) {
      if (d.answer_set && d.wrong_answers[w].equals_answer) ++equal_to_answer[w];
      // equals_wrong_answer counts from 1 and 0 means none, so it is lowered to an index. When the
      // third wrong answer equals the first, its value is 1 and the pair is {2, 0}. The record
      // reader accepts only numbers of earlier wrong answers, which keeps the second index inside
      // `wrong`.
      if (d.wrong_answers[w].equals_wrong_answer != 0) ++equal_pairs[{w, d.wrong_answers[w].equals_wrong_answer - 1}];
    }
  }
  // The total is the number of draws made, failed ones included.
  const std::string of_n = " of " + count_text(outcome.instances.size(), "draw", "draws");
  for (std::size_t w = 0; w < wrong.size(); ++w) {
    if (equal_to_answer[w] != 0)
      out.problem(wrong[w], "equals the answer in " + std::to_string(equal_to_answer[w]) + of_n);
    for (const auto& [pair, count] : equal_pairs)
      if (pair.first == w)
        out.problem(wrong[w], "equals the wrong answer of item " + std::to_string(wrong[pair.second]) + " in " +
                                  std::to_string(count) + of_n);
  }
}

const DrawnInstance* first_complete_draw(const DrawOutcome& outcome) {
  for (const DrawnInstance& d : outcome.instances)
    if (!d.failed) return &d;
  return nullptr;
}

// A text longer than question or question2 takes is cut by the test program where it fills one.
void report_cut_text(ReportWriter& out, const ItemList& items, const DrawOutcome& outcome) {
  std::size_t cut = 0;
  for (const DrawnInstance& d : outcome.instances)
    if (!d.failed && d.text_cut) ++cut;
  if (cut == 0) return;
  const std::vector<std::size_t> texts = positions_of(items, 'Q');
  // The cut is seen on the joined text, not on one item, so the warning is placed at the first
  // question item, or at none.
  out.warning(texts.empty() ? 0 : texts.front(),
              "the question text may be cut at 255 characters in " + std::to_string(cut) + " of " +
                  count_text(outcome.instances.size(), "draw", "draws"));
}

void report_warnings(ReportWriter& out, const ItemList& items, const DrawOutcome& outcome) {
  // no_answer is set while the include text is made, so this warning also appears for a question
  // that does not compile.
  if (outcome.no_answer) out.warning(0, "there is no answer item: the test cannot tell a right reply");
  if (!has_question_text_item(items)) out.warning(0, "there is no question text");
  report_cut_text(out, items, outcome);
  const std::vector<std::size_t> answers = positions_of(items, 'A');
  // The answers can be compared only when there are draws to compare.
  if (answers.empty() || outcome.status != DrawStatus::ran) return;
  const DrawnInstance* first = nullptr;
  std::size_t complete = 0;
  for (const DrawnInstance& d : outcome.instances) {
    if (d.failed) continue;
    ++complete;
    if (!first) first = &d;
    // One differing answer settles it. This leaves the whole function, so a new warning has to be
    // added above this part.
    if (d.answer != first->answer) return;
  }
  // A single complete draw shows nothing about whether the answer varies.
  if (complete > 1)
    out.warning(answers.back(), "the answer is " + report_number(first->answer) + " in every draw");
}

std::string drawn_instance(const DrawOutcome& outcome) {
  // Failed draws are passed over, because their question and answers may be incomplete.
  const DrawnInstance* d = first_complete_draw(outcome);
  if (!d) return "No draw ran to its end.\n";
  std::string text = "Drawn instance (draw " + std::to_string(d->draw) + ", seed " + std::to_string(d->seed) + "):\n";
  for (const std::string& line : question_lines(*d, kStudentLineWidth)) text += "  " + line + "\n";
  for (const std::string& line : answer_lines(*d)) text += "  " + line + "\n";
  if (!d->variables.empty()) {
    text += "  Values:";
    for (std::size_t v = 0; v < d->variables.size(); ++v)
      text += (v == 0 ? " " : ", ") + d->variables[v].name + " = " + d->variables[v].value;
    text += "\n";
  }
  return text;
}

// "1000 draws from seed S"; "37 of 1000 draws from seed S, stopped" when not all ran.
std::string draws_made(const DrawOutcome& outcome) {
  const std::size_t made = outcome.instances.size();
  std::string text = made == outcome.draws ? count_text(made, "draw", "draws")
                                           : std::to_string(made) + " of " + count_text(outcome.draws, "draw", "draws");
  text += " from seed " + std::to_string(outcome.seed);
  if (outcome.stopped) text += ", stopped";
  return text;
}

}  // namespace

std::string report_number(double value) {
  // Fifteen significant digits with sign, point and exponent fit well within 40 characters, so the
  // result's error code is not looked at. Fifteen digits also hide binary rounding: 0.1 + 0.2 is
  // written as 0.3.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::string problem_location(const std::string& file_name, const ItemList& items, std::size_t item) {
  std::string where = file_name + ": ";
  const OPLINES* it = items.at(item);
  // With no item at that position the file name alone is the location; findings placed at 0 rely
  // on this.
  if (!it) return where;
  std::string line = it->LINE;
  // The dots count towards the width: a line of 50 characters keeps its first 37 and ends at 40.
  if (line.size() > kItemTextWidth) line = line.substr(0, kItemTextWidth - 3) + "...";
  return where + "item " + std::to_string(item) + " (" + it->KIND + ":" + line + "): ";
}

// A run-time error is quoted as the system says it; any other failure is said in words.
std::string failed_draw_text(const DrawnInstance& draw) {
  return draw.error_class.empty() ? draw.error : "run-time error \"" + draw.error + "\"";
}

std::vector<std::string> question_lines(const DrawnInstance& draw, std::size_t width) {
  // A question of blanks alone counts as having no text.
  if (draw.question.find_first_not_of(' ') == std::string::npos) return {"(no question text)"};
  return student_lines(draw.question, width);
}

std::vector<std::string> answer_lines(const DrawnInstance& draw) {
  std::vector<std::string> lines{draw.answer_set ? "Answer: " + report_number(draw.answer) : "No answer."};
  for (const DrawnWrongAnswer& w : draw.wrong_answers)
    lines.push_back("Wrong answer: " + report_number(w.value) + "  " + w.remark);
  return lines;
}

// Breaks lines longer than `width` at blanks and indents the rows that follow. Widths are counted
// in bytes, so the text needs one byte a character, and `width` must be at least 1 for each pass
// to take something. With width 10, "  abc defghij" becomes "  abc", then "defg" and "hij", each
// after six blanks: the long word finds no blank in its four free columns and is split.
std::string wrapped_report(std::string_view text, std::size_t width) {
  std::string wrapped;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view rest = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // find_first_not_of gives npos for an empty or blank line; the minimum turns that into the
    // line's length.
    const std::size_t indent = std::min(rest.find_first_not_of(' '), rest.size());
    // When the deeper indent would leave no room for text, the following rows start at column one
    // instead.
    const std::string continuation(indent + kContinuationIndent < width ? indent + kContinuationIndent : 0, ' ');
    std::string_view lead;  // what the piece stands after: nothing on the line's first row
    while (lead.size() + rest.size() > width) {
      // One character beyond the room is searched too, so a word that ends exactly at the edge
      // stays on this row.
      const std::size_t room = width - lead.size();
      // The last blank that ends a word within the room; none past the line's own indent.
      std::size_t cut = rest.substr(0, room + 1).find_last_of(' ');
      const bool between_words = cut != std::string_view::npos && cut > (lead.empty() ? indent : 0);
      if (!between_words) cut = room;
      const std::size_t last = rest.substr(0, cut).find_last_not_of(' ');
      ((wrapped += lead) += rest.substr(0, last == std::string_view::npos ? 0 : last + 1)) += '\n';
      rest.remove_prefix(cut);
      // Blanks at the break are dropped, so the next row starts with a word right after its
      // indent.
      rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
      lead = continuation;
    }
    ((wrapped += lead) += rest) += '\n';
  }
  return wrapped;
}

// Expects an outcome that ran or did not compile. The command answers a missing compiler or a
// harness failure itself, since here they would yield a report without a problem.
CheckReport check_report(const std::string& file_name, const ItemList& items, const DrawOutcome& outcome) {
  ReportWriter out(file_name, items);
  if (outcome.status == DrawStatus::does_not_compile) {
    out.problem(outcome.error_item, "does not compile: " + outcome.message);
  } else {
    report_failed_draws(out, outcome);
    report_wrong_answers(out, items, outcome);
  }
  report_warnings(out, items, outcome);
  CheckReport report = out.finish();
  if (!report.text.empty()) report.text += "\n";
  if (outcome.status == DrawStatus::ran)
    report.text += drawn_instance(outcome) + "\n" + file_name + ": " + draws_made(outcome) + ": ";
  else
    report.text += file_name + ": ";
  // Counts reported lines, not draws: one error in 200 draws is one problem. The command's exit
  // status rests on this number.
  report.text += count_text(report.problems, "problem", "problems") + ", " +
                 count_text(report.warnings, "warning", "warnings") + "\n";
  return report;
}

}  // namespace KUPROCS
