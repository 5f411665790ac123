/*
 * Turns the draws of a question into the versions of a bank. drawn_bank takes the draws in order
 * and puts each to left_out_draw: a draw without a fault becomes the next version, its CP437 text
 * converted to UTF-8, and a faulty one is counted under its item and reason. Once the draws are
 * gone through, left_out_line makes one line of each such group, with item_location naming the
 * item.
 */
#include "export/drawn_bank.h"

#include <algorithm>
#include <cmath>

#include "check/check_report.h"
#include "check/choices.h"
#include "check/student_text.h"
#include "export/answer_tolerance.h"
#include "toolkit/system/cp437.h"

namespace exporting {

// The first fault found decides, so a draw counts under one reason even when several apply.
// Failure is tested first, then the answer, then the wrong answers in order.
std::optional<LeftOutDraw> left_out_draw(const question::ItemList& items, const check::DrawnInstance& instance,
                                         bool choices) {
  if (instance.failed) return LeftOutDraw{instance.error_item, check::failed_draw_text(instance)};
  if (!instance.answer_set) return LeftOutDraw{0, "it sets no answer"};
  if (!std::isfinite(instance.answer)) return LeftOutDraw{0, "the answer is not a finite number"};
  const std::vector<std::size_t> wrong_items = question::positions_of(items, 'E');
  // Turns a wrong answer's index, from 0, into the list position of its E item. With E items at 5
  // and 8, index 1 gives 8; an index past them gives 0, no place.
  const auto item_of = [&](std::size_t w) { return w < wrong_items.size() ? wrong_items[w] : 0; };
  const check::Choices shown = shown_choices();
  const std::vector<check::ChoiceClash> clashes =
      choices ? check::choice_clashes(instance, shown) : std::vector<check::ChoiceClash>();
  for (std::size_t w = 0; w < instance.wrong_answers.size(); ++w) {
    const check::DrawnWrongAnswer& wrong = instance.wrong_answers[w];
    if (!std::isfinite(wrong.value)) return LeftOutDraw{item_of(w), "the wrong answer is not a finite number"};
    if (choices) {
      // What the student would read twice.
      const std::string value = check::shown_number(wrong.value, shown.decimals);
      if (clashes[w].with_answer) return LeftOutDraw{item_of(w), "shows as the answer among the choices", value};
      // The clash holds a wrong answer's number counted from 1, with 0 for none, hence the 1 taken
      // off before item_of.
      if (clashes[w].with_wrong_answer != 0)
        return LeftOutDraw{item_of(w),
                           "shows as the wrong answer of item " +
                               std::to_string(item_of(clashes[w].with_wrong_answer - 1)) + " among the choices",
                           value};
      // Among choices the shown text decides, so the equality tests below are passed over.
      continue;
    }
    if (wrong.equals_answer) return LeftOutDraw{item_of(w), "equals the answer"};
    if (wrong.equals_wrong_answer != 0)
      return LeftOutDraw{item_of(w),
                         "equals the wrong answer of item " + std::to_string(item_of(wrong.equals_wrong_answer - 1))};
  }
  return std::nullopt;
}

std::string item_location(const question::ItemList& items, std::size_t position) {
  const question::OPLINES* item = items.at(position);
  if (item == nullptr) return {};
  return "item " + std::to_string(position) + " (" + tk::cp437_to_utf8(std::string(1, item->KIND) + ":" + item->LINE) +
         ")";
}

namespace {

// The draws left out for one reason at one place.
struct LeftOut {
  LeftOutDraw why;
  std::size_t count = 0;
  // Points into the outcome's instances, so it holds only as long as that outcome does.
  const check::DrawnInstance* first = nullptr;
};

std::string left_out_line(const std::string& location, const question::ItemList& items, const LeftOut& left,
                          std::size_t draws) {
  const std::string where = item_location(items, left.why.item);
  return location + " " + (where.empty() ? "" : where + ": ") + "left out: " + tk::cp437_to_utf8(left.why.reason) +
         " in " + std::to_string(left.count) + " of " + std::to_string(draws) + (draws == 1 ? " draw" : " draws") +
         " (first in draw " + std::to_string(left.first->draw) + ", seed " + std::to_string(left.first->seed) +
         (left.why.shown.empty() ? "" : ", shown as " + left.why.shown) + ")";
}

}  // namespace

DrawnBank drawn_bank(const std::string& name, const std::string& location, const question::ItemList& items,
                     const check::DrawOutcome& outcome, std::size_t versions, bool choices) {
  DrawnBank drawn;
  drawn.bank.name = name;
  drawn.bank.seed = outcome.seed;
  drawn.bank.choices = choices;
  for (const std::size_t wrong : question::positions_of(items, 'E'))
    drawn.formulas.push_back(tk::cp437_to_utf8(items.at(wrong)->LINE));
  // A class's versions are held until they are written: no more room than they take.
  drawn.bank.questions.reserve(std::min(versions, outcome.instances.size()));
  std::vector<LeftOut> left_out;
  for (const check::DrawnInstance& instance : outcome.instances) {
    // Tested before the count goes up, so draws after the last version needed are not counted.
    // With 3 versions wanted and only the second draw left out, draws ends at 4 and left_out_draws
    // at 1.
    if (drawn.bank.questions.size() == versions) break;
    ++drawn.draws;
    if (auto why = left_out_draw(items, instance, choices)) {
      // The shown value is not compared: draws that clash at different values share one group,
      // which keeps the value of its first draw.
      const auto same = std::find_if(left_out.begin(), left_out.end(), [&](const LeftOut& l) {
        return l.why.item == why->item && l.why.reason == why->reason;
      });
      if (same == left_out.end())
        left_out.push_back({std::move(*why), 1, &instance});
      else
        ++same->count;
      ++drawn.left_out_draws;
      continue;
    }
    if (instance.text_cut) ++drawn.cut_texts;
    BankQuestion question;
    // Numbered by the versions already kept, so a draw left out makes no gap.
    question.version = drawn.bank.questions.size() + 1;
    question.text = tk::cp437_to_utf8(check::shown_question(instance.question));
    question.answer = instance.answer;
    question.seed = instance.seed;
    for (const check::DrawnWrongAnswer& wrong : instance.wrong_answers)
      question.wrong_answers.push_back({wrong.value, tk::cp437_to_utf8(wrong.remark)});
    drawn.bank.questions.push_back(std::move(question));
  }
  // The lines wait until the loop is over, because each one gives the total of draws looked at.
  for (const LeftOut& left : left_out) drawn.left_out.push_back(left_out_line(location, items, left, drawn.draws));
  return drawn;
}

}  // namespace exporting
