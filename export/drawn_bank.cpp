#include "export/drawn_bank.h"

#include <algorithm>
#include <cmath>

#include "check/choices.h"
#include "check/student_text.h"
#include "export/answer_tolerance.h"
#include "toolkit/system/cp437.h"

namespace exporting {

std::optional<LeftOutDraw> left_out_draw(const question::ItemList& items, const check::DrawnInstance& instance,
                                         bool choices) {
  if (instance.failed) return LeftOutDraw{instance.error_item, instance.error};
  if (!instance.answer_set) return LeftOutDraw{0, "it sets no answer"};
  if (!std::isfinite(instance.answer)) return LeftOutDraw{0, "the answer is not a finite number"};
  const std::vector<std::size_t> wrong_items = question::positions_of(items, 'E');
  const auto item_of = [&](std::size_t w) { return w < wrong_items.size() ? wrong_items[w] : 0; };
  const check::Choices shown = shown_choices();
  const std::vector<check::ChoiceClash> clashes =
      choices ? check::choice_clashes(instance, shown) : std::vector<check::ChoiceClash>();
  for (std::size_t w = 0; w < instance.wrong_answers.size(); ++w) {
    const check::DrawnWrongAnswer& wrong = instance.wrong_answers[w];
    if (!std::isfinite(wrong.value)) return LeftOutDraw{item_of(w), "the wrong answer is not a finite number"};
    if (choices) {
      // What the student would read twice.
      const std::string value = " (" + check::shown_number(wrong.value, shown.decimals) + ")";
      if (clashes[w].with_answer) return LeftOutDraw{item_of(w), "shows as the answer among the choices" + value};
      if (clashes[w].with_wrong_answer != 0)
        return LeftOutDraw{item_of(w), "shows as the wrong answer of item " +
                                           std::to_string(item_of(clashes[w].with_wrong_answer - 1)) +
                                           " among the choices" + value};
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
  for (const check::DrawnInstance& instance : outcome.instances) {
    if (drawn.bank.questions.size() == versions) break;
    ++drawn.draws;
    if (const auto why = left_out_draw(items, instance, choices)) {
      const std::string where = item_location(items, why->item);
      drawn.left_out.push_back(location + " " + (where.empty() ? "" : where + ": ") + "draw " +
                               std::to_string(instance.draw) + " (seed " + std::to_string(instance.seed) +
                               ") left out: " + tk::cp437_to_utf8(why->reason));
      continue;
    }
    if (instance.text_cut) ++drawn.cut_texts;
    BankQuestion question;
    question.version = drawn.bank.questions.size() + 1;
    question.text = tk::cp437_to_utf8(check::shown_question(instance.question));
    question.answer = instance.answer;
    question.seed = instance.seed;
    for (const check::DrawnWrongAnswer& wrong : instance.wrong_answers)
      question.wrong_answers.push_back({wrong.value, tk::cp437_to_utf8(wrong.remark)});
    drawn.bank.questions.push_back(std::move(question));
  }
  return drawn;
}

}  // namespace exporting
