#pragma once
// The report of what a class answered, for a terminal: per question the counts, a bar, the
// foreseen wrong answers with their remarks, the wrong replies one expression explains for two or
// more students (worth a wrong answer with a remark), and the other wrong replies by value; then
// the records of questions not given.

#include <string>

#include "results/class_results.h"

namespace results {

// UTF-8, every line ended by LF; the bars in Unicode blocks when `utf8`, else in ASCII. Names of
// files, units and students stand as they are, the questions' texts in UTF-8.
std::string results_report(const ClassResults& results, bool utf8);

}  // namespace results
