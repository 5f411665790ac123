#pragma once
// The text of a preview: one draw of a question as it stands, as the student would meet it, or
// the first problem that kept it from being drawn.

#include <cstddef>
#include <string>
#include <vector>

#include "check/question_drawing.h"
#include "question/items.h"

namespace check {

// Lines of at most `width` columns (CP437), words kept whole where they fit: for a draw that ran,
// the question as the student reads it, then the answer and each wrong answer with its remark;
// for a question that does not compile or a draw that failed, its first problem in the report's
// words (`file_name` begins it).
std::vector<std::string> preview_lines(const std::string& file_name, const question::ItemList& items,
                                       const DrawOutcome& outcome, std::size_t width);

}  // namespace check
