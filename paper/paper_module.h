#pragma once
// The typesetter module's one entry point, looked up by name when the module is loaded.

#include "paper/paper.h"
#include "paper/paper_typesetting.h"

namespace paper {

inline constexpr const char* kTypesetSymbol = "quill_typeset_paper";
using TypesetEntry = void (*)(const Paper* paper, TypesetPaper* result);

}  // namespace paper

// Typesets `paper` into `result`; throws nothing.
extern "C" void quill_typeset_paper(const paper::Paper* paper, paper::TypesetPaper* result);
