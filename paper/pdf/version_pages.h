#pragma once
// One student's version as blocks of the page plan: its heading, with lines for the student's
// name, class and date, then its questions, numbered, each with room to work and a line for the
// answer, or its options to tick and room to work; and the line that heads each of its pages
// after the first, so that no sheet of it is anonymous.

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "paper/paper.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

class VersionPages {
 public:
  // The versions of `paper`, which must outlive it, set as `setting` says.
  VersionPages(const Setting& setting, const Paper& paper);

  // The blocks of version `number` (from 1), in order.
  void add_blocks(std::size_t number, PagePlanner& planner) const;
  // The head of a page of version `number` after its first: the version and a line for the
  // name, standing above the body, its foot `y` points from the top of the page.
  void draw_running_head(cairo_t* cr, std::size_t number, double x, double y) const;

 private:
  void add_heading(std::size_t number, PagePlanner& planner) const;
  void add_question(std::size_t q, const PaperQuestion& question, bool last, PagePlanner& planner) const;
  // What follows a question's text, unmarked: room to work and a line for the answer, or the
  // options of a question offered as choices and room to work.
  Block answer_line(double x) const;
  Block options_block(const PaperQuestion& question, double x) const;

  const Setting& setting_;
  const Paper& paper_;
  // What every version shows alike, laid out once.
  Layout title_, name_, class_, date_, fields_, answer_;
  std::vector<Layout> numbers_;
  // The column the questions' numbers stand in, the text beside it.
  double number_width_ = 0;
  double line_height_ = 0;
};

// "Version 3 of 20".
std::string version_label(std::size_t number, std::size_t versions);

}  // namespace paper::pdf
