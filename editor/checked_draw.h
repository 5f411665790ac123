#pragma once
// Drawing the question in memory from the editor's screens: "Checking... Esc stops" stands in the
// popup band while the compiler and the draws run, Esc stops the draws where they are, a request
// to end the program ends it once the draws' temporary files are gone, and a popup says why when
// the draws cannot run.

#include <optional>

#include "check/question_drawing.h"
#include "question/items.h"

namespace KUPROCS {

// The outcome of the draws `settings` asks for (its should_stop is Esc), one that ran, perhaps
// stopped, or did not compile; none when Free Pascal is missing or the check could not run,
// which an error popup has said by then.
std::optional<check::DrawOutcome> draw_in_editor(const question::ItemList& items, check::DrawSettings settings = {});

}  // namespace KUPROCS
