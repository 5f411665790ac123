/*
 * Builds the report in one string that write_question and write_bar append to, question by
 * question, and ends it with the records that belong to no given question. parts_of settles which
 * parts have students, and both the bar and its legend are drawn from that one list. Lists with
 * nothing in them are left out together with their headings.
 */
#include "results/results_report.h"

#include <vector>

#include "results/result_bar.h"
#include "toolkit/system/cp437.h"
#include "toolkit/system/printable_utf8.h"

namespace results {
namespace {

// The students named with their replies under an expression, at most; a class's fit on a line or two.
constexpr std::size_t kMostNamed = 10;

std::string students(std::size_t n) { return std::to_string(n) + (n == 1 ? " student" : " students"); }

// What a file or a log holds as the report shows it: a name as the disk has it, a student's name or
// reply as typed. No byte of it reaches the terminal raw.
std::string shown(const std::string& text) { return tk::printable_utf8(text); }

// "Ann 1.5, Bob 2", the first kMostNamed of them, then how many more.
std::string replies_of(const QuestionResults& question, const std::vector<std::size_t>& answers) {
  // `answers` holds positions in question.answers, not the answers themselves. With 12 of them,
  // ten are named and the text ends in " and 2 more".
  std::string text;
  for (std::size_t i = 0; i < answers.size() && i < kMostNamed; ++i) {
    const LogRecord& record = question.answers[answers[i]].record;
    text += (text.empty() ? "" : ", ") + shown(record.student) + " " + shown(record.reply);
  }
  if (answers.size() > kMostNamed) text += " and " + std::to_string(answers.size() - kMostNamed) + " more";
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + shown(name);
  return text;
}

// Keeps a segment and its name together, so that the legend cannot fall out of step with the bar.
struct Legend {
  BarSegment segment;
  std::string name;
};

// The bar's parts that have a student, with their names in the legend.
std::vector<Legend> parts_of(const QuestionResults& question) {
  std::vector<Legend> parts;
  const auto add = [&parts](BarPart part, std::size_t n, std::string name) {
    // Leaving out empty parts also settles the shading: with 3, 0 and 2 students on three foreseen
    // answers, the first and third become neighbours at places 0 and 1 and get different
    // characters.
    if (n != 0) parts.push_back({{part, n}, std::move(name)});
  };
  add(BarPart::right, question.right, "right");
  for (const ForeseenAnswer& wrong : question.foreseen)
    add(BarPart::foreseen, wrong.students, tk::cp437_to_utf8(wrong.formula));
  add(BarPart::explained, question.explained, "explained");
  // Students who gave no number are drawn as "other"; their own count stands in the line above the
  // bar.
  add(BarPart::other, question.other + question.no_number, "other");
  return parts;
}

void write_bar(const QuestionResults& question, bool utf8, std::string& out) {
  const std::vector<Legend> parts = parts_of(question);
  std::vector<BarSegment> segments;
  for (const Legend& part : parts) segments.push_back(part.segment);
  out += "  " + result_bar(segments, utf8) + "\n  ";
  // Counts the foreseen parts just as result_bar does, from 0 and stepping after each one. Counted
  // otherwise, the legend would show a character the bar does not use for that part.
  std::size_t foreseen = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const BarPart part = parts[i].segment.part;
    out += (i == 0 ? "" : "  ") + bar_character(part, foreseen, utf8) + " " + parts[i].name + " " +
           std::to_string(parts[i].segment.students);
    if (part == BarPart::foreseen) ++foreseen;
  }
  out += "\n";
}

void write_question(const QuestionResults& question, bool utf8, std::string& out) {
  const std::size_t answered = question.answers.size();
  out += shown(question.file);
  if (!question.units.empty())
    out += std::string(question.units.size() == 1 ? " (unit " : " (units ") + joined(question.units) + ")";
  out += ": " + students(answered) + " answered\n";
  // The percentage below divides by `answered`, so a question nobody answered ends here.
  if (answered == 0) return;
  // Adding half the divisor rounds to the nearest whole percent: 2 right of 3 gives (200 + 1) / 3
  // = 67, where plain division would give 66.
  out += "  right " + std::to_string(question.right) + " (" +
         std::to_string((question.right * 100 + answered / 2) / answered) + "%), gave no number " +
         std::to_string(question.no_number) + "\n";
  write_bar(question, utf8, out);
  if (question.foreseen_unknown) out += "  The foreseen wrong answers could not be worked out.\n";
  if (!question.foreseen.empty()) {
    out += "  Foreseen wrong answers:\n";
    // Goes through all the foreseen answers, so one that no student gave is listed with "0
    // students" although the bar and legend leave it out.
    for (const ForeseenAnswer& wrong : question.foreseen)
      out += "    " + tk::cp437_to_utf8(wrong.formula) + ": " + students(wrong.students) + ", remark \"" +
             tk::cp437_to_utf8(wrong.remark) + "\"\n";
  }
  if (!question.groups.empty()) {
    out += "  Worth a wrong answer with a remark:\n";
    for (const ExplainedGroup& group : question.groups)
      out += "    " + group.formula + ": " + students(group.answers.size()) + " (" +
             replies_of(question, group.answers) + ")\n";
  }
  if (!question.singles.empty()) {
    out += "  Other wrong answers, by value:\n";
    // `singles` holds positions in question.answers and is written in the order it comes; nothing
    // is sorted here.
    for (const std::size_t a : question.singles) {
      const StudentAnswer& answer = question.answers[a];
      out += "    " + shown(answer.record.reply) + ": " + shown(answer.record.student);
      if (!answer.explanation.empty()) out += ", explained by " + answer.explanation;
      out += "\n";
    }
  }
  if (question.retaken != 0)
    out += "  " + std::to_string(question.retaken) + (question.retaken == 1 ? " earlier record" : " earlier records") +
           " of students who took it again: their last counts\n";
}

}  // namespace

std::string results_report(const ClassResults& results, bool utf8) {
  std::string out;
  for (const QuestionResults& question : results.questions) {
    // A blank line between questions, none before the first.
    if (!out.empty()) out += "\n";
    write_question(question, utf8, out);
  }
  if (results.not_given.empty()) return out;
  // The total over all units goes into the heading, so it is summed before the lines for each unit
  // are written.
  std::size_t records = 0;
  for (const NotGiven& other : results.not_given) records += other.records;
  out += std::string(out.empty() ? "" : "\n") + "Records of questions not given: " + std::to_string(records) + "\n";
  for (const NotGiven& other : results.not_given)
    out += "  " + shown(other.unit) + " (" + joined(other.traced) + "): " + std::to_string(other.records) +
           (other.records == 1 ? " record" : " records") + " in " + std::to_string(other.logs.size()) +
           (other.logs.size() == 1 ? " log" : " logs") + "\n";
  return out;
}

}  // namespace results
