#pragma once
// A paper typeset as PDF. Cairo and Pango, which do it, are loaded only when a paper is typeset
// (the typesetter is a module of its own), so that a program that links this pays nothing for
// them until then.

#include <string>

#include "paper/paper.h"

namespace paper {

// The font of the paper's text, as Pango names it.
inline constexpr const char* kPaperFont = "DejaVu Sans 11";

struct TypesetPaper {
  std::string pdf;
  // Why there is no PDF: the typesetter or the font cannot be found, the program was built
  // without it, Cairo failed. Empty when the PDF is there.
  std::string problem;
};

TypesetPaper typeset_paper(const Paper& paper);

// Whether a paper can be typeset at all, the typesetter found and loaded; else why not. Asked
// before the work of making a paper begins.
bool can_typeset(std::string& problem);

}  // namespace paper
