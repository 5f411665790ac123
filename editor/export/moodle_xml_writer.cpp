/*
 * Builds the whole document as one string, from the XML head through the category to the
 * questions. moodle_xml_text sets the order and leaves the nested parts to answer_element and
 * text_element; names, question texts and remarks pass through xml_escaped, numbers through
 * bank_number. Nothing is written to a stream here.
 */
#include "editor/export/moodle_xml_writer.h"

namespace KUPROCS {
namespace {

// A text element of Moodle's kind: <tag format="..."><text>...</text></tag>.
std::string text_element(std::string_view indent, std::string_view tag, std::string_view text) {
  // Only `text` is escaped; indent and tag go in as they are, so they must be plain markup.
  std::string element(indent);
  element += "<";
  element += tag;
  element += " format=\"plain_text\"><text>" + xml_escaped(text) + "</text></";
  element += tag;
  return element + ">\n";
}

std::string answer_element(std::string_view fraction, double value, double tolerance, std::string_view remark) {
  std::string element = "    <answer fraction=\"";
  element += fraction;
  element += "\" format=\"plain_text\">\n";
  element += "      <text>" + bank_number(value) + "</text>\n";
  element += "      <tolerance>" + bank_number(tolerance) + "</tolerance>\n";
  element += text_element("      ", "feedback", remark);
  return element + "    </answer>\n";
}

}  // namespace

std::string xml_escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // One pass over the source, so the & of a reference just added is not escaped again: "a<b & c"
  // gives "a&lt;b &amp; c". Bytes of multi-byte UTF-8 characters never equal these ASCII
  // characters and are copied unchanged.
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

std::string moodle_xml_text(const QuestionBank& bank) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The name stays out of the comment: a comment may not hold "--", a file name may.
  text += "<!-- " + bank_summary(bank) + " -->\n";
  text += "<quiz>\n";
  // The category comes first because Moodle files the questions that follow under it.
  text += "  <question type=\"category\">\n";
  text += "    <category><text>$course$/top/" + xml_escaped(bank.name) + "</text></category>\n";
  text += "  </question>\n";
  for (const BankQuestion& question : bank.questions) {
    text += "  <question type=\"numerical\">\n";
    // The draw keeps its own number, so with draw 2 left out the names run "Q1 #1", "Q1 #3".
    text += "    <name><text>" + xml_escaped(bank.name + " #" + std::to_string(question.draw)) + "</text></name>\n";
    text += text_element("    ", "questiontext", question.text);
    text += "    <defaultgrade>1</defaultgrade>\n";
    // The right answer first: a platform gives a reply the first answer it falls within.
    text += answer_element("100", question.answer, bank.tolerance, "");
    for (const BankWrongAnswer& wrong : question.wrong_answers)
      text += answer_element("0", wrong.value, bank.tolerance, wrong.remark);
    text += "  </question>\n";
  }
  return text + "</quiz>\n";
}

}  // namespace KUPROCS
