#pragma once
// The typesetter module's one entry point, looked up by name when the module is loaded.

#include <functional>
#include <string>

#include "paper/paper.h"
#include "paper/paper_typesetting.h"

namespace paper {

inline constexpr const char* kTypesetSymbol = "quill_typeset_paper";
using TypesetEntry = void (*)(Paper* paper, const PdfWriter* versions, const PdfWriter* key,
                             const std::function<bool()>* should_stop, std::string* problem);

}  // namespace paper

// Typesets `paper` as typeset_paper does, using it up, its problem in `problem`, or stops, without a
// PDF, as soon as `should_stop` says so; throws nothing.
extern "C" void quill_typeset_paper(paper::Paper* paper, const paper::PdfWriter* versions, const paper::PdfWriter* key,
                                    const std::function<bool()>* should_stop, std::string* problem);
