/*
 * Turns the outcome of drawing one question into a bank. The instances are taken in order: one
 * with a reason against it, its own error or what unusable finds, becomes a line in left_out, and
 * the others become bank questions. Tolerance and seed are set once for the whole bank, and CP437
 * texts become UTF-8 on the way in.
 */
#include "editor/export/drawn_bank.h"

#include <cmath>

#include "editor/export/answer_tolerance.h"
#include "toolkit/system/cp437.h"

namespace KUPROCS {
namespace {

// Why a draw that ran cannot stand in the bank; empty when it can.
std::string unusable(const DrawnInstance& instance) {
  if (!instance.answer_set) return "it sets no answer";
  if (!std::isfinite(instance.answer)) return "the answer is not a finite number";
  for (std::size_t w = 0; w < instance.wrong_answers.size(); ++w)
    if (!std::isfinite(instance.wrong_answers[w].value))
      return "wrong answer " + std::to_string(w + 1) + " is not a finite number";
  return {};
}

}  // namespace

std::string shown_question(const std::string& question) {
  std::string shown;
  std::size_t start = 0;
  while (start < question.size()) {
    const std::size_t blank = question.find(' ', start);
    const std::size_t end = blank == std::string::npos ? question.size() : blank;
    // A leading or repeated blank gives an empty piece, skipped here: "  How  many " becomes "How
    // many".
    if (end > start) {
      if (!shown.empty()) shown += ' ';
      shown.append(question, start, end - start);
    }
    start = end + 1;
  }
  return shown;
}

std::string item_location(const ItemList& items, std::size_t position) {
  const OPLINES* item = items.at(position);
  // Callers take the empty text to mean that no item can be named, and leave the location out.
  if (item == nullptr) return {};
  return "item " + std::to_string(position) + " (" + tk::cp437_to_utf8(std::string(1, item->KIND) + ":" + item->LINE) +
         ")";
}

DrawnBank drawn_bank(const std::string& name, const std::string& location, const ItemList& items,
                     const DrawOutcome& outcome) {
  DrawnBank drawn;
  drawn.bank.name = name;
  drawn.bank.tolerance = answer_tolerance(items);
  drawn.bank.seed = outcome.seed;
  // Left-out draws count too, so this ends up as left_out.size() plus questions.size().
  drawn.draws = outcome.instances.size();
  for (const DrawnInstance& instance : outcome.instances) {
    const std::string why = instance.failed ? instance.error : unusable(instance);
    if (!why.empty()) {
      // With the location "Q1.LIB:" a line reads "Q1.LIB: item 5 (E:I_APPLES): draw 3 (seed 7)
      // left out: " and the reason; without an item it goes straight on to "draw 3".
      const std::string where = instance.failed ? item_location(items, instance.error_item) : std::string();
      drawn.left_out.push_back(location + " " + (where.empty() ? "" : where + ": ") + "draw " +
                               std::to_string(instance.draw) + " (seed " + std::to_string(instance.seed) +
                               ") left out: " + tk::cp437_to_utf8(why));
      continue;
    }
    BankQuestion question;
    question.draw = instance.draw;
    question.text = tk::cp437_to_utf8(shown_question(instance.question));
    question.answer = instance.answer;
    for (const DrawnWrongAnswer& wrong : instance.wrong_answers)
      question.wrong_answers.push_back({wrong.value, tk::cp437_to_utf8(wrong.remark)});
    drawn.bank.questions.push_back(std::move(question));
  }
  return drawn;
}

}  // namespace KUPROCS
