#pragma once
// The typesetter module's one entry point, looked up by name when the module is loaded.

#include <functional>

#include "paper/paper.h"
#include "paper/paper_typesetting.h"

namespace paper {

inline constexpr const char* kTypesetSymbol = "quill_typeset_paper";
using TypesetEntry = void (*)(const Paper* paper, const std::function<bool()>* should_stop, TypesetPaper* result);

}  // namespace paper

// Typesets `paper` into `result`, or stops, without a PDF, as soon as `should_stop` says so;
// throws nothing.
extern "C" void quill_typeset_paper(const paper::Paper* paper, const std::function<bool()>* should_stop,
                                    paper::TypesetPaper* result);
