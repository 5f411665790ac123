#pragma once
// The Pascal include file (.IN1) that makes a question part of the test program: the procedure
// Init_Question with the question's variables, their saving to and restoring from the .SAV file,
// their text forms, the question text, the wrong answers, the true answer and the trace lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "question/items.h"

namespace question {

// What building the text asks the teacher on the way, in the order the questions come up.
struct IncludeDialog {
  // The width of an integer or real variable's text form, inserted as given.
  std::function<std::string(const OPLINES& variable)> width;
  // Told when the question has no answer item; the text is completed without one.
  std::function<void()> no_answer;
};

// The total length of question pieces that the first question variable, `question`, takes: the
// piece that passes it and every later one go to `question2`.
inline constexpr int kQuestionCapacity = 250;

// The width a variable's text form has unless the teacher gives another: "3" for an integer,
// "4:2" for a real.
std::string_view default_width(char kind);

// The dialog of a teacher who takes every default width; `no_answer` is told as the dialog's is.
IncludeDialog default_widths(std::function<void()> no_answer = [] {});

// Takes the text piece after piece, in order.
using IncludeSink = std::function<void(std::string_view piece)>;

// For each line of the text, from the first: the position of the item it was written for, or 0
// for a line that stands for no item.
using IncludeLineMap = std::vector<std::size_t>;

// The whole file, every line ended by CR LF, given to `sink` while it is built: the questions of
// `dialog` come up between the pieces. With `map`, the lines' items are noted there too.
void include_text(const ItemList& items, const IncludeDialog& dialog, const IncludeSink& sink,
                  IncludeLineMap* map = nullptr);
std::string include_text(const ItemList& items, const IncludeDialog& dialog);
// The text with the item of each of its lines.
std::string include_text(const ItemList& items, const IncludeDialog& dialog, IncludeLineMap& map);

// Text as it stands between the apostrophes of a Pascal string literal: each apostrophe doubled.
std::string pascal_literal_text(std::string_view text);

}  // namespace question
