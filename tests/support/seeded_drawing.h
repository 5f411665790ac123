#pragma once
// Drawings made as the engine makes them, of a given draw for each seed: draw d of a drawing from
// seed S is the draw of seed S + d - 1, so that a drawing from the seed after the last goes on
// where the one before it stopped.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "check/question_drawing.h"

namespace export_testing {

using DrawOfSeed = std::function<check::DrawnInstance(std::uint32_t seed)>;

inline check::DrawOutcome seeded_drawing(const DrawOfSeed& draw_of_seed, std::size_t draws, std::uint32_t seed) {
  check::DrawOutcome outcome;
  outcome.status = check::DrawStatus::ran;
  outcome.seed = seed;
  for (std::size_t d = 1; d <= draws; ++d) {
    check::DrawnInstance instance = draw_of_seed(static_cast<std::uint32_t>(seed + d - 1));
    instance.draw = d;
    instance.seed = static_cast<std::uint32_t>(seed + d - 1);
    outcome.instances.push_back(std::move(instance));
  }
  return outcome;
}

}  // namespace export_testing
