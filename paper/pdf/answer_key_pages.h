#pragma once
// The answer key as blocks of the page plan, for a marker: a legend of each question's remarks,
// each once and lettered, then a table of one row per version, a column per question, each cell
// holding the answer and below it the version's wrong answers with the letters of their remarks;
// of questions offered as choices, the legend's entries are their wrong answers' formulas with
// their remarks, and each cell holds the right option's letter and value and below it the wrong
// options' letters with their entries'. A row is set whole, its cells wrapped within their
// columns, and the header row heads every page of the table.

#include <cstddef>
#include <memory>
#include <vector>

#include "paper/paper.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

inline constexpr const char* kAnswerKeyLabel = "Answer key";

class AnswerKeyPages {
 public:
  // The key of `paper`, which must outlive it, set as `setting` says.
  AnswerKeyPages(const Setting& setting, const Paper& paper);

  void add_blocks(PagePlanner& planner) const;

 private:
  void add_legend(PagePlanner& planner) const;
  Block header_row() const;
  Block version_row(std::size_t v, bool last) const;

  const Setting& setting_;
  const Paper& paper_;
  std::size_t questions_ = 0;
  // The versions' column, then a column for each question.
  std::vector<double> widths_;
};

}  // namespace paper::pdf
