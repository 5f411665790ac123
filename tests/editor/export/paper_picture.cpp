// Writes the paper the README pictures: the two questions of examples/paper, three versions drawn
// from seed 2024, through the paper export itself.
// Usage: paper_picture EXAMPLES_DIR OUT.pdf

#include <iostream>
#include <string>

#include "editor/check/question_drawing.h"
#include "editor/export/paper_export.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: paper_picture EXAMPLES_DIR OUT.pdf\n";
    return 2;
  }
  const std::string examples = argv[1];
  KUPROCS::ExportOptions options;
  options.format = KUPROCS::ExportFormat::pdf;
  options.draws = 3;
  options.seed = 2024;
  options.title = "Week 3: fruit and cakes";
  options.output = argv[2];
  return KUPROCS::export_paper(options, {examples + "/Q1.LIB", examples + "/CAKES.LIB"}, KUPROCS::draw_question,
                               std::cout, std::cerr);
}
