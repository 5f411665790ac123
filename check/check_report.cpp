#include "check/check_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "check/include_text_parts.h"
#include "check/student_text.h"
#include "toolkit/system/cp437.h"
#include "toolkit/system/printable_utf8.h"

namespace check {
namespace {

// What an item is called after its position: kind and first line, long lines cut.
constexpr std::size_t kItemTextWidth = 40;
// How much further in a wrapped line of the report goes on.
constexpr std::size_t kContinuationIndent = 4;
// How far from a whole number of hundredths an answer may be and still have two decimals,
// relative to its size.
constexpr double kDecimalsTolerance = 1e-9;

std::string count_text(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Where the parts of a question stand, as the report names them: items, or the lines of an
// include text drawn as it stands.
struct ReportPlaces {
  // A place for the reader ("item 5 (E:I_APPLES)"); empty for none (0).
  std::function<std::string(std::size_t)> name;
  // A place named within another's message ("item 5").
  std::function<std::string(std::size_t)> short_name;
  // The wrong answers' places in order; 0 for one whose place is not known.
  std::vector<std::size_t> wrong_answers;
  bool has_text = false;
  // Where a text that may be cut is named.
  std::size_t text = 0;
  bool has_answer = false;
  // Where an answer that never changes is named.
  std::size_t answer = 0;
  // Every place that sets the answer, in order: the last one's value is the answer.
  std::vector<std::size_t> answers;
  std::string no_answer;
};

std::string cut_to_width(std::string line) {
  if (line.size() > kItemTextWidth) line = line.substr(0, kItemTextWidth - 3) + "...";
  return line;
}

// "item 5 (E:I_APPLES)"; empty for a position that is no item's.
std::string item_name(const question::ItemList& items, std::size_t item) {
  const question::OPLINES* it = items.at(item);
  if (!it) return {};
  return "item " + std::to_string(item) + " (" + it->KIND + ":" + cut_to_width(it->LINE) + ")";
}

std::string location_of(const std::string& file_name, const std::string& place) {
  return file_name + ": " + (place.empty() ? "" : place + ": ");
}

class ReportWriter {
 public:
  ReportWriter(const std::string& file_name, const ReportPlaces& places) : file_name_(file_name), places_(places) {}

  std::string location(std::size_t place) const { return location_of(file_name_, places_.name(place)); }
  void problem(std::size_t place, const std::string& message) {
    report_.findings += location(place) + message + "\n";
    ++report_.problems;
  }
  void warning(std::size_t place, const std::string& message) {
    warnings_ += location(place) + "warning: " + message + "\n";
    ++report_.warnings;
  }
  // The problems, then the warnings.
  CheckReport finish() {
    report_.findings += warnings_;
    return report_;
  }

 private:
  const std::string& file_name_;
  const ReportPlaces& places_;
  CheckReport report_;
  std::string warnings_;
};

ReportPlaces places_of(const question::ItemList& items) {
  ReportPlaces places;
  places.name = [&items](std::size_t item) { return item_name(items, item); };
  places.short_name = [](std::size_t item) { return "item " + std::to_string(item); };
  places.wrong_answers = question::positions_of(items, 'E');
  const std::vector<std::size_t> texts = question::question_text_positions(items);
  places.has_text = !texts.empty();
  places.text = texts.empty() ? 0 : texts.front();
  const std::vector<std::size_t> answers = positions_of(items, 'A');
  places.has_answer = !answers.empty();
  places.answer = answers.empty() ? 0 : answers.back();
  places.answers = answers;
  places.no_answer = "there is no answer item: the test cannot tell a right reply";
  return places;
}

ReportPlaces places_of(std::string_view text, const DrawOutcome& outcome) {
  const IncludeTextParts parts = include_text_parts(text);
  ReportPlaces places;
  places.name = [text](std::size_t line) -> std::string {
    if (line == 0) return {};
    return "line " + std::to_string(line) + " (" + cut_to_width(include_text_line(text, line)) + ")";
  };
  places.short_name = [](std::size_t line) { return "line " + std::to_string(line); };
  places.wrong_answers = parts.wrong_answers;
  bool drawn_text = false, drawn_answer = false;
  for (const DrawnInstance& d : outcome.instances) {
    if (places.wrong_answers.size() < d.wrong_answers.size()) places.wrong_answers.resize(d.wrong_answers.size(), 0);
    drawn_text = drawn_text || (!d.failed && d.question.find_first_not_of(' ') != std::string::npos);
    drawn_answer = drawn_answer || d.answer_set;
  }
  places.has_text = !parts.texts.empty() || drawn_text;
  places.text = parts.texts.empty() ? 0 : parts.texts.front();
  places.has_answer = !parts.answers.empty() || drawn_answer;
  places.answer = parts.answers.empty() ? 0 : parts.answers.back();
  places.answers = parts.answers;
  places.no_answer = "there is no answer: the test cannot tell a right reply";
  return places;
}

void report_failed_draws(ReportWriter& out, const DrawOutcome& outcome) {
  struct Failures {
    std::size_t count = 0;
    const DrawnInstance* first = nullptr;
  };
  std::map<std::tuple<std::size_t, std::string, bool>, Failures> failures;
  for (const DrawnInstance& d : outcome.instances) {
    if (!d.failed) continue;
    Failures& f = failures[{d.error_item, d.error, d.error_class.empty()}];
    if (f.count++ == 0) f.first = &d;
  }
  const std::size_t n = outcome.instances.size();
  for (const auto& [key, f] : failures)
    out.problem(std::get<0>(key), failed_draw_text(*f.first) + " in " + std::to_string(f.count) + " of " +
                                      count_text(n, "draw", "draws") + " (first in draw " +
                                      std::to_string(f.first->draw) + ", seed " + std::to_string(f.first->seed) + ")");
  if (outcome.not_run != 0) out.problem(0, draws_not_run(outcome.not_run, outcome.draws));
  // Processes left behind by a draw that the harness completed: the draw is not known.
  if (outcome.left_processes && std::none_of(outcome.instances.begin(), outcome.instances.end(),
                                             [](const DrawnInstance& d) { return d.error == kLeavesProcesses; }))
    out.problem(0, kLeavesProcesses);
}

void report_wrong_answers(ReportWriter& out, const ReportPlaces& places, const DrawOutcome& outcome) {
  const std::vector<std::size_t>& wrong = places.wrong_answers;
  // A wrong answer without a place of its own is named by its number.
  const auto named = [&](std::size_t w) { return "wrong answer " + std::to_string(w + 1); };
  std::vector<std::size_t> equal_to_answer(wrong.size());
  std::map<std::pair<std::size_t, std::size_t>, std::size_t> equal_pairs;
  for (const DrawnInstance& d : outcome.instances) {
    for (std::size_t w = 0; w < d.wrong_answers.size() && w < wrong.size(); ++w) {
      if (d.answer_set && d.wrong_answers[w].equals_answer) ++equal_to_answer[w];
      if (d.wrong_answers[w].equals_wrong_answer != 0) ++equal_pairs[{w, d.wrong_answers[w].equals_wrong_answer - 1}];
    }
  }
  const std::string of_n = " of " + count_text(outcome.instances.size(), "draw", "draws");
  for (std::size_t w = 0; w < wrong.size(); ++w) {
    const std::string subject = wrong[w] == 0 ? named(w) + " " : "";
    if (equal_to_answer[w] != 0)
      out.problem(wrong[w], subject + "equals the answer in " + std::to_string(equal_to_answer[w]) + of_n);
    for (const auto& [pair, count] : equal_pairs)
      if (pair.first == w) {
        const std::size_t other = wrong[pair.second];
        out.problem(wrong[w],
                    subject + "equals " +
                        (other == 0 ? named(pair.second) : "the wrong answer of " + places.short_name(other)) + " in " +
                        std::to_string(count) + of_n);
      }
  }
}

// Offered as choices: each wrong answer whose option shows as the answer's or as an earlier wrong
// answer's in some draws, with the first of them, which --draws 1 --seed draws again.
void report_choice_clashes(ReportWriter& out, const ReportPlaces& places, const DrawOutcome& outcome,
                           const Choices& choices) {
  struct Clashes {
    std::size_t count = 0;
    const DrawnInstance* first = nullptr;
  };
  // By wrong answer, then by what it shows as: 0 the answer, w + 1 wrong answer w.
  std::map<std::pair<std::size_t, std::size_t>, Clashes> clashes;
  for (const DrawnInstance& d : outcome.instances) {
    if (d.failed) continue;
    const std::vector<ChoiceClash> of_draw = choice_clashes(d, choices);
    for (std::size_t w = 0; w < of_draw.size() && w < places.wrong_answers.size(); ++w) {
      const std::size_t other = of_draw[w].with_answer ? 0 : of_draw[w].with_wrong_answer;
      if (!of_draw[w].with_answer && other == 0) continue;
      Clashes& c = clashes[{w, other}];
      if (c.count++ == 0) c.first = &d;
    }
  }
  const std::string of_n = " of " + count_text(outcome.instances.size(), "draw", "draws");
  for (const auto& [key, c] : clashes) {
    const auto [w, other] = key;
    const std::size_t place = places.wrong_answers[w];
    const std::string subject = place == 0 ? "wrong answer " + std::to_string(w + 1) + " " : "";
    const std::size_t other_place = other == 0 ? 0 : places.wrong_answers[other - 1];
    const std::string shown_as = other == 0         ? "the answer"
                                 : other_place == 0 ? "wrong answer " + std::to_string(other)
                                                    : "the wrong answer of " + places.short_name(other_place);
    out.problem(place, subject + "shows as " + shown_as + " among the choices in " + std::to_string(c.count) + of_n +
                           " (first in draw " + std::to_string(c.first->draw) + ", seed " +
                           std::to_string(c.first->seed) + ")");
  }
}

const DrawnInstance* first_complete_draw(const DrawOutcome& outcome) {
  for (const DrawnInstance& d : outcome.instances)
    if (!d.failed) return &d;
  return nullptr;
}

// A text longer than question or question2 takes is cut by the test program where it fills one.
void report_cut_text(ReportWriter& out, const ReportPlaces& places, const DrawOutcome& outcome) {
  std::size_t cut = 0;
  for (const DrawnInstance& d : outcome.instances)
    if (!d.failed && d.text_cut) ++cut;
  if (cut == 0) return;
  out.warning(places.text, "the question text may be cut at 255 characters in " + std::to_string(cut) + " of " +
                               count_text(outcome.instances.size(), "draw", "draws"));
}

// "item 6 (A:R_TOTAL) and item 7 (A:I_APPLES)", "line 40 (...), line 41 (...) and line 42 (...)".
std::string listed(const ReportPlaces& places, const std::vector<std::size_t>& which) {
  std::string list;
  for (std::size_t i = 0; i < which.size(); ++i)
    list += (i == 0 ? "" : i + 1 == which.size() ? " and " : ", ") + places.name(which[i]);
  return list;
}

// Whether `value` has digits after its second decimal, more than a double's arithmetic leaves
// there (0.1 * 3, which is 0.30000000000000004, has not).
bool more_than_two_decimals(double value) {
  if (!std::isfinite(value)) return false;
  const double hundredths = value * 100;
  return std::abs(hundredths - std::round(hundredths)) > kDecimalsTolerance * std::max(1.0, std::abs(hundredths));
}

// A reply within 0.005 of the answer is right: of an answer with more decimals, a student who
// rounds otherwise than the test judges is told wrong.
void report_many_decimals(ReportWriter& out, const ReportPlaces& places, const DrawOutcome& outcome) {
  std::size_t many = 0;
  const DrawnInstance* first = nullptr;
  for (const DrawnInstance& d : outcome.instances) {
    if (d.failed || !d.answer_set || !more_than_two_decimals(d.answer)) continue;
    if (many++ == 0) first = &d;
  }
  if (many == 0) return;
  out.warning(places.answer, "the answer has more than two decimals in " + std::to_string(many) + " of " +
                                 count_text(outcome.instances.size(), "draw", "draws") + " (first " +
                                 report_number(first->answer) +
                                 "): a reply within 0.005 is right, so the text should say how to round");
}

// Offered as choices, the student ticks an option shown as the key shows it and types no reply,
// so how to round is never the student's to guess.
void report_warnings(ReportWriter& out, const ReportPlaces& places, const DrawOutcome& outcome, bool as_choices) {
  if (outcome.no_answer) out.warning(0, places.no_answer);
  if (places.answers.size() > 1)
    out.warning(0, listed(places, places.answers) + (places.answers.size() == 2 ? " are both" : " are all") +
                       " answers: the test takes the last");
  if (!places.has_text) out.warning(0, "there is no question text");
  report_cut_text(out, places, outcome);
  if (!places.has_answer || outcome.status != DrawStatus::ran) return;
  if (!as_choices) report_many_decimals(out, places, outcome);
  const DrawnInstance* first = nullptr;
  std::size_t complete = 0;
  for (const DrawnInstance& d : outcome.instances) {
    if (d.failed) continue;
    ++complete;
    if (!first) first = &d;
    if (d.answer != first->answer) return;
  }
  if (complete > 1) out.warning(places.answer, "the answer is " + report_number(first->answer) + " in every draw");
}

std::string drawn_instance(const DrawOutcome& outcome) {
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
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::string problem_location(const std::string& file_name, const question::ItemList& items, std::size_t item) {
  return location_of(file_name, item_name(items, item));
}

// A run-time error is quoted as the system says it; any other failure is said in words.
std::string failed_draw_text(const DrawnInstance& draw) {
  return draw.error_class.empty() ? draw.error : "run-time error \"" + draw.error + "\"";
}

std::vector<std::string> question_lines(const DrawnInstance& draw, std::size_t width) {
  if (draw.question.find_first_not_of(' ') == std::string::npos) return {"(no question text)"};
  return student_lines(draw.question, width);
}

std::vector<std::string> answer_lines(const DrawnInstance& draw) {
  std::vector<std::string> lines{draw.answer_set ? "Answer: " + report_number(draw.answer) : "No answer."};
  for (const DrawnWrongAnswer& w : draw.wrong_answers)
    lines.push_back("Wrong answer: " + report_number(w.value) + "  " + w.remark);
  return lines;
}

std::string report_in_utf8(std::string_view text, std::string_view file_name) {
  std::string utf8;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.starts_with(file_name)) {
      utf8 += tk::printable_utf8(file_name);
      line.remove_prefix(file_name.size());
    }
    utf8 += tk::cp437_to_utf8(line);
    if (end == std::string_view::npos) break;
    utf8 += '\n';
    text.remove_prefix(end + 1);
  }
  return utf8;
}

std::string wrapped_report(std::string_view text, std::size_t width) {
  std::string wrapped;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view rest = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::size_t indent = std::min(rest.find_first_not_of(' '), rest.size());
    const std::string continuation(indent + kContinuationIndent < width ? indent + kContinuationIndent : 0, ' ');
    std::string_view lead;  // what the piece stands after: nothing on the line's first row
    while (lead.size() + rest.size() > width) {
      const std::size_t room = width - lead.size();
      // The last blank that ends a word within the room; none past the line's own indent.
      std::size_t cut = rest.substr(0, room + 1).find_last_of(' ');
      const bool between_words = cut != std::string_view::npos && cut > (lead.empty() ? indent : 0);
      if (!between_words) cut = room;
      const std::size_t last = rest.substr(0, cut).find_last_not_of(' ');
      ((wrapped += lead) += rest.substr(0, last == std::string_view::npos ? 0 : last + 1)) += '\n';
      rest.remove_prefix(cut);
      rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
      lead = continuation;
    }
    ((wrapped += lead) += rest) += '\n';
  }
  return wrapped;
}

namespace {

CheckReport report_of(const std::string& file_name, const ReportPlaces& places, const DrawOutcome& outcome,
                      const std::optional<Choices>& choices) {
  ReportWriter out(file_name, places);
  if (outcome.status == DrawStatus::does_not_compile) {
    out.problem(outcome.error_item, "does not compile: " + outcome.message);
  } else {
    report_failed_draws(out, outcome);
    if (choices)
      report_choice_clashes(out, places, outcome, *choices);
    else
      report_wrong_answers(out, places, outcome);
  }
  report_warnings(out, places, outcome, choices.has_value());
  CheckReport report = out.finish();
  report.text = report.findings;
  if (!report.text.empty()) report.text += "\n";
  if (outcome.status == DrawStatus::ran)
    report.text += drawn_instance(outcome) + "\n" + file_name + ": " + draws_made(outcome) + ": ";
  else
    report.text += file_name + ": ";
  report.text += count_text(report.problems, "problem", "problems") + ", " +
                 count_text(report.warnings, "warning", "warnings") + "\n";
  return report;
}

}  // namespace

CheckReport check_report(const std::string& file_name, const question::ItemList& items, const DrawOutcome& outcome,
                         const std::optional<Choices>& choices) {
  return report_of(file_name, places_of(items), outcome, choices);
}

CheckReport include_text_report(const std::string& file_name, std::string_view text, const DrawOutcome& outcome) {
  return report_of(file_name, places_of(text, outcome), outcome, std::nullopt);
}

}  // namespace check
