/*
 * Turns the logs of a class into results for each given question. share_out first sorts the log
 * records into the questions, keeping one answer per student; judge then settles each question's
 * answers as right, without a number, foreseen by a wrong answer, or explained by an expression,
 * and counts them. The entries of results.questions stand in the order of the given questions, and
 * the two are matched by index throughout. Answers, too, are referred to by their position in
 * question.answers, so that list must not be reordered once judge has begun.
 */
#include "results/class_results.h"

#include <algorithm>
#include <map>
#include <queue>
#include <unordered_map>
#include <utility>

#include "check/kit_tolerance.h"
#include "results/explanation_search.h"
#include "toolkit/system/printable_utf8.h"
#include "toolkit/system/string_helpers.h"

namespace results {
namespace {

// The seed the drawing is given: the values come from the .SAV files, so it changes nothing.
constexpr std::uint32_t kSeed = 1;

// The text serves twice: as the file handed to the drawing and as the key by which wrong_answers
// recognises students with the same values.
std::string saved_file(const LogRecord& record) {
  std::string bytes;
  for (const std::string& line : record.saved) bytes += line + "\n";
  return bytes;
}

// Keeps the names in the order they were first met; the search is linear.
void add_once(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The students' last records of each question, and the records of questions not given.
void share_out(const std::vector<GivenQuestion>& questions, const std::vector<ReadLog>& logs, ClassResults& results) {
  // For each question, the position in its answers of a student's entry, found by log file and
  // student name together: the same name in two logs is two students.
  std::vector<std::map<std::pair<std::string, std::string>, std::size_t>> students(questions.size());
  // Records of no given question are gathered by their unit and the names of their traced values,
  // so two questions that share a unit name but trace different variables stay apart.
  std::map<std::pair<std::string, std::vector<std::string>>, std::size_t> not_given;
  for (const ReadLog& log : logs)
    for (const LogRecord& record : log.log.records) {
      const std::optional<std::size_t> q = question_of(questions, record);
      if (!q) {
        std::vector<std::string> traced;
        for (const TracedValue& t : record.traced) traced.push_back(t.name);
        // The size passed in is the index a new entry is about to get. When the key is already
        // there it is ignored, and at->second still leads to the earlier entry.
        const auto [at, added] = not_given.try_emplace({record.unit, traced}, results.not_given.size());
        if (added) {
          NotGiven other;
          other.unit = record.unit;
          other.traced = traced;
          results.not_given.push_back(std::move(other));
        }
        NotGiven& other = results.not_given[at->second];
        ++other.records;
        add_once(other.logs, log.file);
        continue;
      }
      QuestionResults& question = results.questions[*q];
      add_once(question.units, record.unit);
      const auto [at, added] = students[*q].try_emplace({log.file, record.student}, question.answers.size());
      if (added) {
        StudentAnswer answer;
        answer.log = log.file;
        answer.record = record;
        question.answers.push_back(std::move(answer));
      } else {
        // A later record replaces the earlier one in the same place, so three records of one
        // student leave one answer, holding the third, and add 2 to retaken.
        question.answers[at->second].record = record;
        ++question.retaken;
      }
    }
}

// The wrong answers of each answer's values, worked out by drawing the question from them; none
// for an answer whose values could not be drawn from.
std::vector<std::optional<std::vector<check::DrawnWrongAnswer>>> wrong_answers(const GivenQuestion& given,
                                                                                QuestionResults& question,
                                                                                const DrawFunction& draw,
                                                                                std::vector<std::string>& problems) {
  std::vector<std::optional<std::vector<check::DrawnWrongAnswer>>> wrong(question.answers.size());
  // Students with the same values are drawn once.
  check::DrawSettings settings;
  settings.seed = kSeed;
  std::map<std::string, std::size_t> draw_of;
  std::vector<std::size_t> drawn(question.answers.size());
  for (std::size_t a = 0; a < question.answers.size(); ++a) {
    // drawn[a] is the index of the answer's values in saved_files. Students with the values A, B,
    // A give the files A, B and the indexes 0, 1, 0.
    const auto [at, added] = draw_of.try_emplace(saved_file(question.answers[a].record), settings.saved_files.size());
    if (added) settings.saved_files.push_back(at->first);
    drawn[a] = at->second;
  }
  // Without answers there is nothing to draw from, so the draw function is not called.
  if (settings.saved_files.empty()) return wrong;
  const check::DrawOutcome outcome = draw(given.items, settings);
  if (outcome.status != check::DrawStatus::ran) {
    // The whole draw failed, so every entry stays empty. judge then finds no foreseen answers, and
    // this flag tells that apart from a class that gave none.
    question.foreseen_unknown = true;
    problems.push_back(tk::printable_utf8(given.file) + ": the wrong answers cannot be worked out: " + outcome.message);
    return wrong;
  }
  for (std::size_t a = 0; a < question.answers.size(); ++a) {
    const StudentAnswer& answer = question.answers[a];
    if (drawn[a] >= outcome.instances.size()) continue;
    const check::DrawnInstance& instance = outcome.instances[drawn[a]];
    if (!instance.failed) {
      wrong[a] = instance.wrong_answers;
    } else {
      // Reported for each student, so those who share the failed values each get a line that names
      // their own log record.
      problems.push_back(tk::printable_utf8(answer.log) + ":" + std::to_string(answer.record.line) +
                         ": the wrong answers of " + tk::printable_utf8(given.file) +
                         " cannot be worked out for the values of " + tk::printable_utf8(answer.record.student) +
                         ": " + instance.error);
    }
  }
  return wrong;
}

// Of the replies no wrong answer foresaw (positions in the answers, with the expressions that
// explain each, simplest first), the groups of two or more that one expression explains, most
// students first; the replies in groups are marked.
std::vector<ExplainedGroup> groups_of(const ExplanationSearch& search, const std::vector<std::size_t>& unforeseen,
                                      const std::vector<std::vector<ExpressionId>>& explanations,
                                      std::vector<bool>& grouped) {
  // The numbers kept here are indexes into unforeseen, as in explanations and grouped; they become
  // positions in the answers only when a group is written.
  std::unordered_map<ExpressionId, std::vector<std::size_t>> explained;
  for (std::size_t u = 0; u < unforeseen.size(); ++u)
    for (const ExpressionId id : explanations[u]) explained[id].push_back(u);
  struct Candidate {
    std::size_t students;
    ExpressionId id;
  };
  // The queue puts its greatest element on top, so this says which candidate comes out later: the
  // one with fewer students or, at equal counts, the one whose rival is simpler.
  const auto later = [&search](const Candidate& a, const Candidate& b) {
    if (a.students != b.students) return a.students < b.students;
    return search.simpler(b.id, a.id);
  };
  std::priority_queue<Candidate, std::vector<Candidate>, decltype(later)> candidates(later);
  for (const auto& [id, replies] : explained)
    if (replies.size() >= 2) candidates.push({replies.size(), id});
  std::vector<ExplainedGroup> groups;
  // A candidate's count is brought up to date when it comes to the top: the best is the one
  // whose count still holds there.
  while (!candidates.empty()) {
    const Candidate best = candidates.top();
    candidates.pop();
    const std::vector<std::size_t>& replies = explained[best.id];
    const auto left = static_cast<std::size_t>(
        std::count_if(replies.begin(), replies.end(), [&](std::size_t u) { return !grouped[u]; }));
    // Grouping only takes replies away, so an outdated count is too high and its candidate
    // surfaces too early, never too late. Say X explains replies 0, 1, 2 and Y explains 2, 3: X is
    // taken with 3, then Y comes up with 2 but has only reply 3 left and is dropped.
    if (left != best.students) {
      if (left >= 2) candidates.push({left, best.id});
      continue;
    }
    ExplainedGroup group{search.formula(best.id), {}};
    for (const std::size_t u : replies)
      if (!grouped[u]) {
        grouped[u] = true;
        group.answers.push_back(unforeseen[u]);
      }
    groups.push_back(std::move(group));
  }
  return groups;
}

// Judges in passes that build on each other: the log's verdict and the drawn wrong answers first,
// then expressions shared by several students, then expressions for single replies. The counts
// come last, because a judgement can still change from other to explained on the way.
void judge(const GivenQuestion& given, QuestionResults& question, const DrawFunction& draw,
           std::vector<std::string>& problems) {
  // Listed in item order, so that an index into an instance's drawn wrong answers also finds its
  // entry here.
  for (const question::OPLINES& item : given.items)
    if (tk::UPCASE(item.KIND) == 'E') question.foreseen.push_back({item.LINE, item.LINE_2, 0});
  const auto wrong = wrong_answers(given, question, draw, problems);
  std::vector<std::size_t> unforeseen;
  for (std::size_t a = 0; a < question.answers.size(); ++a) {
    StudentAnswer& answer = question.answers[a];
    const std::optional<double> reply = answer.record.reply_value();
    // The log's own verdict comes first: an answer recorded as right stays right even if its reply
    // is no number or also fits a wrong answer.
    if (answer.record.right) {
      answer.judgement = Judgement::right;
    } else if (!reply) {
      answer.judgement = Judgement::no_number;
    } else if (wrong[a]) {
      // The first wrong answer the reply counts as, as the test program picks the remark.
      const auto& list = *wrong[a];
      const auto match = std::find_if(list.begin(), list.end(), [&](const check::DrawnWrongAnswer& w) {
        return check::kit_takes_as(w.value, *reply);
      });
      // wrong_answer counts from 1: a match on the second drawn value stores 2 and is counted
      // below in foreseen[1].
      if (match != list.end() && static_cast<std::size_t>(match - list.begin()) < question.foreseen.size()) {
        answer.judgement = Judgement::foreseen;
        answer.wrong_answer = static_cast<std::size_t>(match - list.begin()) + 1;
      }
    }
    // No branch above sets other; it is what an answer keeps when none applied, including one
    // whose wrong answers could not be drawn. Requiring a reply here is what lets the code below
    // dereference reply_value() unchecked.
    if (answer.judgement == Judgement::other && reply) unforeseen.push_back(a);
  }

  std::vector<bool> integers;
  // One entry for each numeric variable in item order, true for an integer; strings get none.
  // Items of the kinds I, S, R give true, false.
  for (const question::OPLINES& item : given.items)
    if (const char kind = tk::UPCASE(item.KIND); kind == 'I' || kind == 'R') integers.push_back(kind == 'I');
  const ExplanationSearch search(given.variables, integers, given.items);
  std::vector<std::vector<ExpressionId>> explanations;
  for (const std::size_t a : unforeseen) {
    const LogRecord& record = question.answers[a].record;
    std::vector<double> values;
    // The traced value named "answer" is left out, so that the search gets the variables' values
    // alone and cannot explain a reply by the true answer itself.
    for (const TracedValue& t : record.traced)
      if (t.name != "answer") values.push_back(t.value);
    explanations.push_back(search.explanations(values, *record.reply_value()));
  }
  std::vector<bool> grouped(unforeseen.size(), false);
  // explanations[u] belongs to unforeseen[u], and groups_of relies on the two having the same
  // length and order.
  question.groups = groups_of(search, unforeseen, explanations, grouped);
  for (const ExplainedGroup& group : question.groups)
    for (const std::size_t a : group.answers) {
      question.answers[a].judgement = Judgement::explained;
      question.answers[a].explanation = group.formula;
    }
  for (std::size_t u = 0; u < unforeseen.size(); ++u) {
    if (grouped[u]) continue;
    StudentAnswer& answer = question.answers[unforeseen[u]];
    // A reply outside the groups may still have explanations; the first is the simplest. It is
    // listed among the singles either way, and without an explanation it stays other.
    if (!explanations[u].empty()) {
      answer.judgement = Judgement::explained;
      answer.explanation = search.formula(explanations[u].front());
    }
    question.singles.push_back(unforeseen[u]);
  }
  // Sorted by the reply's value, so that close replies stand together; equal ones keep the order
  // of the answers.
  std::stable_sort(question.singles.begin(), question.singles.end(), [&](std::size_t a, std::size_t b) {
    return *question.answers[a].record.reply_value() < *question.answers[b].record.reply_value();
  });
  for (const StudentAnswer& answer : question.answers) {
    switch (answer.judgement) {
      case Judgement::right: ++question.right; break;
      case Judgement::foreseen: ++question.foreseen[answer.wrong_answer - 1].students; break;
      case Judgement::explained: ++question.explained; break;
      case Judgement::other: ++question.other; break;
      case Judgement::no_number: ++question.no_number; break;
    }
  }
}

}  // namespace

ClassResults class_results(const std::vector<GivenQuestion>& questions, const std::vector<ReadLog>& logs,
                           const DrawFunction& draw) {
  ClassResults results;
  // Every question gets its entry before the logs are read, even if no record turns up for it,
  // because share_out addresses the entries by index.
  for (const GivenQuestion& given : questions) {
    QuestionResults question;
    question.file = given.file;
    results.questions.push_back(std::move(question));
  }
  share_out(questions, logs, results);
  // Judging waits until all logs are shared out: a record in a later place may still replace a
  // student's answer, and the counts are added up only once.
  for (std::size_t q = 0; q < questions.size(); ++q) judge(questions[q], results.questions[q], draw, results.problems);
  return results;
}

}  // namespace results
