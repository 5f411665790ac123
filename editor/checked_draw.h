#pragma once
// Drawing the question in memory from the editor's screens: "Checking..." stands in the popup
// band while the compiler and the draws run, and a popup says why when they cannot run.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "editor/check/question_drawing.h"
#include "editor/question/items.h"

namespace KUPROCS {

// The outcome of the draws, one that ran or did not compile; none when Free Pascal is missing
// or the check could not run, which an error popup has said by then.
std::optional<DrawOutcome> draw_in_editor(const ItemList& items, std::size_t draws = kDefaultDraws,
                                          std::optional<std::uint32_t> seed = std::nullopt);

}  // namespace KUPROCS
