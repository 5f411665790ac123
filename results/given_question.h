#pragma once
// A question given to quill --results, as its records in the students' logs show it: the names its
// trace block lists, in order, and the text it shows, literal pieces with the variables' text forms
// between them. A record is taken for a question when it lists the same names and shows a text of
// that form.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "question/items.h"
#include "results/student_log.h"

namespace results {

struct GivenQuestion {
  // As given on the command line.
  std::string file;
  question::ItemList items;
  // What the trace block lists, in item order: each integer and real variable's name, and
  // "answer" for each answer item.
  std::vector<std::string> traced;
  // The integer and real variables' names, in item order: the values of a record's trace that
  // are not answers.
  std::vector<std::string> variables;
  // The text held in `question`, as the test program builds it: its characters, and a mark (kGap)
  // where a variable's text form or anything else not known before the test stands.
  std::vector<int> text_form;
};

inline constexpr int kGap = -1;

GivenQuestion given_question(std::string file, question::ItemList items);

// Whether the question shows `text` as a record logged it: the text held in `question`, cut at the
// 255 characters a string holds.
bool shows_text(const GivenQuestion& question, std::string_view text);

// Of `questions`, the one a record is of: the first that lists the record's names and shows its
// text; none when no question does.
std::optional<std::size_t> question_of(const std::vector<GivenQuestion>& questions, const LogRecord& record);

}  // namespace results
