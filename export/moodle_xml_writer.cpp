#include "export/moodle_xml_writer.h"

#include "export/answer_tolerance.h"
#include "export/choice_options.h"

namespace exporting {
namespace {

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A text element of Moodle's kind: <tag format="..."><text>...</text></tag>.
std::string text_element(std::string_view indent, std::string_view tag, std::string_view text) {
  std::string element(indent);
  element += "<";
  element += tag;
  element += " format=\"plain_text\"><text>" + xml_character_data(text) + "</text></";
  element += tag;
  return element + ">\n";
}

std::string answer_element(std::string_view fraction, double value, std::string_view remark) {
  std::string element = "    <answer fraction=\"";
  element += fraction;
  element += "\" format=\"plain_text\">\n";
  element += "      <text>" + bank_number(value) + "</text>\n";
  element += "      <tolerance>" + bank_number(kAnswerTolerance) + "</tolerance>\n";
  element += text_element("      ", "feedback", remark);
  return element + "    </answer>\n";
}

// A version offered as choices: one right option of the drawn order's letters, kept in that
// order (paper and platform agree), full marks for the right one, none for the others, each
// wrong one with its remark as feedback; the right one has none to show.
std::string choices_elements(const BankQuestion& question) {
  std::string text = "    <single>true</single>\n";
  text += "    <shuffleanswers>0</shuffleanswers>\n";
  text += "    <answernumbering>ABCD</answernumbering>\n";
  for (const ChoiceOption& option : choice_options(question, shown_choices())) {
    text += std::string("    <answer fraction=\"") + (option.wrong_answer == 0 ? "100" : "0") +
            "\" format=\"plain_text\">\n";
    text += "      <text>" + xml_character_data(option.value) + "</text>\n";
    if (option.wrong_answer != 0)
      text += text_element("      ", "feedback", question.wrong_answers[option.wrong_answer - 1].remark);
    text += "    </answer>\n";
  }
  return text;
}

// The category `category` and the bank's versions in it, as elements of the <quiz>.
std::string category_questions(const QuestionBank& bank, const std::string& category) {
  std::string text = "  <question type=\"category\">\n";
  text += "    <category><text>" + xml_character_data(category) + "</text></category>\n";
  text += "  </question>\n";
  for (const BankQuestion& question : bank.questions) {
    text += bank.choices ? "  <question type=\"multichoice\">\n" : "  <question type=\"numerical\">\n";
    text += "    <name><text>" + xml_character_data(bank.name + " #" + std::to_string(question.version)) +
            "</text></name>\n";
    text += text_element("    ", "questiontext", question.text);
    text += "    <defaultgrade>1</defaultgrade>\n";
    if (bank.choices) {
      text += choices_elements(question);
    } else {
      // The right answer first: a platform gives a reply the first answer it falls within.
      text += answer_element("100", question.answer, "");
      for (const BankWrongAnswer& wrong : question.wrong_answers)
        text += answer_element("0", wrong.value, wrong.remark);
    }
    text += "  </question>\n";
  }
  return text;
}

}  // namespace

std::string xml_character_data(std::string_view text) {
  if (text.find_first_of("&<>\"'") == std::string_view::npos) return std::string(text);
  std::string data = "<![CDATA[";
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("]]>", start);
    if (end == std::string_view::npos) {
      data += text.substr(start);
      break;
    }
    // "]]" ends one section and ">" starts the next, so that neither holds the whole "]]>".
    data += text.substr(start, end + 2 - start);
    data += "]]><![CDATA[";
    start = end + 2;
  }
  return data + "]]>";
}

std::string moodle_xml_text(const QuestionBank& bank) {
  std::string text = kXmlDeclaration;
  // The name stays out of the comment: a comment may not hold "--", a file name may.
  text += "<!-- " + bank_summary(bank) + " -->\n";
  return text + "<quiz>\n" + category_questions(bank, category_path({bank.name})) + "</quiz>\n";
}

std::string moodle_xml_text(const std::string& test, const std::vector<QuestionBank>& banks) {
  std::string text = kXmlDeclaration;
  text += "<!-- " + test_summary(banks) + " -->\n";
  text += "<quiz>\n";
  // A comment before each category, as Moodle's own export puts one before each question.
  for (const QuestionBank& bank : banks)
    text += "  <!-- " + bank_summary(bank) + " -->\n" + category_questions(bank, category_path({test, bank.name}));
  return text + "</quiz>\n";
}

}  // namespace exporting
