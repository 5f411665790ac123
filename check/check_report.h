#pragma once
// The report of a question's check: one problem a line in the form compilers use
// ("Q1.LIB: item 5 (E:I_APPLES): message"), problems before warnings, then one drawn instance
// as the student will read it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/choices.h"
#include "check/question_drawing.h"
#include "question/items.h"

namespace check {

struct CheckReport {
  // CP437, every line ended by LF.
  std::string text;
  // The problems and the warnings alone, the lines that begin the text.
  std::string findings;
  std::size_t problems = 0;
  std::size_t warnings = 0;
};

// The report of an outcome that ran or did not compile; `file_name` begins every line. Offered as
// `choices`, a wrong answer is a problem in the draws where its option shows as another, in place
// of those where the test program cannot tell a reply of it from another.
CheckReport check_report(const std::string& file_name, const question::ItemList& items, const DrawOutcome& outcome,
                         const std::optional<Choices>& choices = std::nullopt);

// The same of an include text drawn as it stands (draw_include_text): each problem names the
// line it is on and that line's text ("A.IN1: line 41 (R_TOTAL := 1/I_APPLES;): ...").
CheckReport include_text_report(const std::string& file_name, std::string_view text, const DrawOutcome& outcome);

// The report's CP437 lines in UTF-8, for a terminal, their line ends kept. The file's name, which
// begins the lines that name a place, is bytes on disk (as given on a command line): it stays as it
// is where it is printable UTF-8, and any other byte, a control character among them, is shown as
// the CP437 character it stands for (tk::printable_utf8), never raw.
std::string report_in_utf8(std::string_view text, std::string_view file_name);

// The pieces the report is made of, for the texts that show a draw elsewhere.
// A number as the report gives it: fifteen significant digits, as many as a double always holds,
// so 0.1 * 3 shows as 0.3.
std::string report_number(double value);
// What begins a problem's line: "Q1.LIB: item 5 (E:I_APPLES): ", or "Q1.LIB: " for item 0.
std::string problem_location(const std::string& file_name, const question::ItemList& items, std::size_t item);
// What ended a failed draw: a run-time error as "run-time error "Division by zero"", any other
// failure in its words ("calls Halt").
std::string failed_draw_text(const DrawnInstance& draw);
// A draw that ran, as the student meets it: the question's lines broken between words at
// `width`; the answer and each wrong answer with its remark, a line each.
std::vector<std::string> question_lines(const DrawnInstance& draw, std::size_t width);
std::vector<std::string> answer_lines(const DrawnInstance& draw);

// The report's lines broken between words to fit `width` columns, for a window that shows no more:
// each continuation stands four columns further in than its line began; a word longer than the
// room is broken where the room ends.
std::string wrapped_report(std::string_view text, std::size_t width);

}  // namespace check
