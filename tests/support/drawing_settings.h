#pragma once
// How the tests ask for draws: a number of them from a seed, each with the default time.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "check/question_drawing.h"

namespace check_questions {

// `draws` draws from `seed`, or from a seed of the drawing's own.
inline check::DrawSettings drawing(std::size_t draws, std::optional<std::uint32_t> seed = std::nullopt) {
  check::DrawSettings settings;
  settings.draws = draws;
  settings.seed = seed;
  return settings;
}

}  // namespace check_questions
