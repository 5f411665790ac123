#pragma once
// One student's version as blocks of the page plan: its heading, with lines for the student's
// name and class, then its questions, numbered, each with space for the answer.

#include <cstddef>
#include <string>
#include <vector>

#include "paper/paper.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

// Version `number` (from 1) of `versions`.
std::vector<Block> version_blocks(const Setting& setting, const std::string& title, std::size_t number,
                                  std::size_t versions, const PaperVersion& version);

// "Version 3 of 20".
std::string version_label(std::size_t number, std::size_t versions);

}  // namespace paper::pdf
