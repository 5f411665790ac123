/*
 * Writes the headings and then a row for each answer, question by question. Text from logs and
 * question files passes through text_field, which adds the apostrophe where needed and leaves the
 * quoting to csv_field; add_row only joins finished fields.
 */
#include "results/results_csv.h"

#include <vector>

#include "check/check_report.h"
#include "toolkit/system/cp437.h"

namespace results {
namespace {

// A text field, kept from being read as a formula.
std::string text_field(const std::string& text) {
  // The apostrophe goes on before the quoting and so ends up inside the quotes: =A1,B1 becomes
  // "'=A1,B1".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return csv_field("'" + text);
  return csv_field(text);
}

std::string values_of(const LogRecord& record) {
  std::string values;
  for (const TracedValue& t : record.traced)
    if (t.name != "answer") values += (values.empty() ? "" : "; ") + t.name + " = " + check::report_number(t.value);
  return values;
}

// A foreseen wrong answer reads "wrong" here as well; the later columns tell which one it was.
std::string result_of(const StudentAnswer& answer) {
  if (answer.judgement == Judgement::right) return "right";
  return answer.judgement == Judgement::no_number ? "no number" : "wrong";
}

void add_row(const std::vector<std::string>& fields, std::string& csv) {
  for (std::size_t i = 0; i < fields.size(); ++i) csv += (i == 0 ? "" : ",") + fields[i];
  csv += "\r\n";
}

}  // namespace

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string results_csv(const ClassResults& results) {
  std::string csv;
  add_row(std::vector<std::string>(std::begin(kCsvHeadings), std::end(kCsvHeadings)), csv);
  for (const QuestionResults& question : results.questions)
    for (const StudentAnswer& answer : question.answers) {
      const LogRecord& record = answer.record;
      const std::optional<double> value = record.answer();
      // `wrong_answer` counts from 1 and is used only under the foreseen judgement: 1 picks
      // foreseen[0].
      const ForeseenAnswer* wrong =
          answer.judgement == Judgement::foreseen ? &question.foreseen[answer.wrong_answer - 1] : nullptr;
      // The reply skips text_field: the log reader keeps only records whose reply is empty or a
      // number, and an apostrophe would turn -1.5 into text.
      add_row({text_field(answer.log), text_field(record.student), text_field(question.file), text_field(record.unit),
               text_field(record.time_stamp), text_field(values_of(record)),
               value ? check::report_number(*value) : std::string(), csv_field(record.reply), result_of(answer),
               wrong ? text_field(tk::cp437_to_utf8(wrong->formula)) : std::string(),
               wrong ? text_field(tk::cp437_to_utf8(wrong->remark)) : std::string(), text_field(answer.explanation)},
              csv);
    }
  return csv;
}

}  // namespace results
