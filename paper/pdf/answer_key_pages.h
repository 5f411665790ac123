#pragma once
// The answer key as blocks of the page plan: a table of every version's answers, a row per
// version and a column per question, then each question's wrong answers with their remarks, version
// by version, so that a marker sees which mistake a reply was.

#include <vector>

#include "paper/paper.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

inline constexpr const char* kAnswerKeyLabel = "Answer key";

std::vector<Block> answer_key_blocks(const Setting& setting, const Paper& paper);

}  // namespace paper::pdf
