#pragma once
// A paper typeset as PDF. Cairo and Pango, which do it, are loaded only when a paper is typeset
// (the typesetter is a module of its own), so that a program that links this pays nothing for
// them until then.

#include <functional>
#include <string>
#include <string_view>

#include "paper/paper.h"

namespace paper {

// The font of the paper's text, as Pango names it.
inline constexpr const char* kPaperFont = "DejaVu Sans 11";

// Where a PDF goes as it is made, a piece at a time, its pages written as they are typeset so
// that none is kept: false when it takes no more (why is the writer's to keep), which ends the
// typesetting.
using PdfWriter = std::function<bool(std::string_view bytes)>;

// Typesets `paper`: its versions to `versions`, and the answer key after them, or to `key` when
// one is given. Why there is no PDF (the typesetter or the font cannot be found, the program was
// built without it, a writer took no more, Cairo failed, `should_stop` said to stop); empty when the
// PDFs are complete. The paper is the typesetter's to use up: each version's texts go once its
// pages are set, so that what a class's paper holds shrinks while the PDF's structure grows.
// `should_stop` is asked all along, so that a request to end the program takes effect at once,
// however large the paper.
std::string typeset_paper(Paper paper, const PdfWriter& versions, const PdfWriter* key = nullptr,
                          const std::function<bool()>& should_stop = {});

// Whether a paper can be typeset at all, the typesetter found and loaded; else why not. Asked
// before the work of making a paper begins.
bool can_typeset(std::string& problem);

}  // namespace paper
