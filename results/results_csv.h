#pragma once
// What a class answered as a spreadsheet reads it: one row per student and question, after a row
// of headings, as RFC 4180 writes comma-separated values (fields with a comma, a quote or a line
// break in quotes, a quote doubled, every row ended by CR LF), in UTF-8.

#include <string>

#include "results/class_results.h"

namespace results {

// The headings, in the order of the fields.
inline constexpr const char* kCsvHeadings[] = {"log",    "student", "question",     "unit",   "time",
                                               "values", "answer",  "reply",        "result", "wrong answer",
                                               "remark", "explained by"};

// A text a spreadsheet would take for a formula (=, +, - or @ first, or a tab or carriage return)
// gets an apostrophe before it, so that it stays text: the logs are the students' files.
std::string results_csv(const ClassResults& results);

// One field as RFC 4180 writes it.
std::string csv_field(const std::string& text);

}  // namespace results
