#pragma once
// The question text of a draw as the test program shows it to the student: its words, one blank
// between them, on lines broken between words.

#include <cstddef>
#include <string>
#include <vector>

namespace check {

// The test program's line width.
inline constexpr std::size_t kStudentLineWidth = 79;

// The question's words with one blank between them.
std::string shown_question(const std::string& question);

// The question's words on lines of at most `width` columns, broken between words; a word longer
// than that stands alone on its line. One empty line for a text without words.
std::vector<std::string> student_lines(const std::string& question, std::size_t width = kStudentLineWidth);

}  // namespace check
