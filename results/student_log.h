#pragma once
// Reading back a student log (STUDENT.LOG) that the example kit's test program appends to: one
// record per question asked. A record is the trace block of the question's include text (the time
// stamp, the question text, a NAME = value line for each integer and real variable and an
// answer = value line for each answer, in item order), then the kit's lines: the question's unit,
// the student's name, the lines of the question's .SAV file, the reply as typed, right or wrong,
// and a debug line for each traced value. A damaged log is read as far as it can be: a record
// cut short and lines that are no record are left out, each part named by its lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// A traced line: the variable's name, or "answer", and the value as Pascal wrote it.
struct TracedValue {
  std::string name;
  double value = 0;
};

struct LogRecord {
  // The line the record begins on, from 1.
  std::size_t line = 0;
  std::string time_stamp;
  // As the test program held it in `question` (CP437): the text up to where question2 takes over.
  std::string text;
  std::vector<TracedValue> traced;
  std::string unit;
  // As the student typed it.
  std::string student;
  // The lines of the question's .SAV file: every variable's value in item order.
  std::vector<std::string> saved;
  // The reply as typed, blanks at its ends taken off; empty when the student gave none.
  std::string reply;
  bool right = false;

  // The number the reply is, when it is one.
  std::optional<double> reply_value() const;
  // The value of the answer the reply was judged against: the last answer line (the test
  // program's true answer is the last answer item's); none without one.
  std::optional<double> answer() const;
};

// Lines of a log that were left out, with why.
struct SkippedPart {
  std::size_t first_line = 0;
  std::size_t last_line = 0;
  std::string why;
};

struct StudentLog {
  std::vector<LogRecord> records;
  std::vector<SkippedPart> skipped;
};

// The records of a log's text (lines ended by LF or CR LF).
StudentLog read_student_log(std::string_view text);

// A number as the test program's Pascal wrote or read it: an optional sign, digits with an
// optional fraction and exponent, blanks around it allowed.
std::optional<double> pascal_number(std::string_view text);

// Whether a line is a record's first, a time stamp as the kit writes it (2027-01-04 10:15:02).
bool is_time_stamp(std::string_view line);

}  // namespace results
