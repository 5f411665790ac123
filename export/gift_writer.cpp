#include "export/gift_writer.h"

#include "export/answer_tolerance.h"
#include "export/choice_options.h"

namespace exporting {
namespace {

// A remark as an answer's feedback, none for an empty one. The platform reads a text that begins
// with a bracket, blanks before it aside, as a format of its own ("[html]<i>Too big</i>" in
// italics): such a remark goes behind the marker of plain text, which keeps it as it stands.
std::string gift_feedback(std::string_view remark) {
  if (remark.empty()) return {};
  const std::size_t first = remark.find_first_not_of(" \t");
  const bool bracket = first != std::string_view::npos && remark[first] == '[';
  return "#" + std::string(bracket ? "[plain]" : "") + gift_escaped(remark);
}

// An answer: its weight in percent, the value and the tolerance, and the remark as feedback.
std::string gift_answer(std::string_view weight, double value, std::string_view remark) {
  std::string line = "\t=";
  line += weight;
  line += bank_number(value) + ":" + bank_number(kAnswerTolerance);
  line += gift_feedback(remark);
  return line + "\n";
}

// The answer block of a version offered as choices: its options in the order drawn, the right
// one marked with =, each wrong one with ~ and its remark as feedback. No weights: = is full
// marks and ~ none, and a block with one = is a question of one right choice.
std::string gift_choices(const BankQuestion& question) {
  std::string block = " {\n";
  for (const ChoiceOption& option : choice_options(question, shown_choices())) {
    block += option.wrong_answer == 0 ? "\t=" : "\t~";
    block += gift_escaped(option.value);
    if (option.wrong_answer != 0) block += gift_feedback(question.wrong_answers[option.wrong_answer - 1].remark);
    block += "\n";
  }
  return block;
}

// The bank's versions in the category `category`, headed by what the bank holds.
std::string gift_category(const QuestionBank& bank, const std::string& category) {
  std::string text = "// " + bank.name + ": " + bank_summary(bank) + "\n";
  text += "$CATEGORY: " + category + "\n\n";
  for (const BankQuestion& question : bank.questions) {
    text += "::" + gift_escaped(bank.name + " #" + std::to_string(question.version)) + "::";
    // Plain text is shown as it stands; without the marker the platform would read markup in
    // it. The marker needs text after it, so a question without text goes without.
    if (!question.text.empty()) text += "[plain]" + gift_escaped(question.text);
    if (bank.choices) {
      text += gift_choices(question);
    } else {
      text += " {#\n";
      // The right answer first: a platform gives a reply the first answer it falls within.
      text += gift_answer("", question.answer, "");
      for (const BankWrongAnswer& wrong : question.wrong_answers) text += gift_answer("%0%", wrong.value, wrong.remark);
    }
    text += "}\n\n";
  }
  return text;
}

}  // namespace

std::string gift_escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '~':
      case '=':
      case '#':
      case '{':
      case '}':
      case ':':
      case '\\':
        escaped += '\\';
        break;
      default:
        break;
    }
    escaped += c;
  }
  return escaped;
}

std::string gift_text(const QuestionBank& bank) { return gift_category(bank, category_path({bank.name})); }

std::string gift_text(const std::string& test, const std::vector<QuestionBank>& banks) {
  std::string text = "// " + test + ": " + test_summary(banks) + "\n\n";
  for (const QuestionBank& bank : banks) text += gift_category(bank, category_path({test, bank.name}));
  return text;
}

}  // namespace exporting
