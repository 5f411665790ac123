#pragma once
// Drawing a bank's versions: the question is drawn as many times as versions are asked for, and
// again, from the seeds that follow, for as many as were left out, until every version is there
// or ten draws a version have been made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "check/question_drawing.h"
#include "question/items.h"

namespace exporting {

// The most draws made for each version asked for.
inline constexpr std::size_t kDrawsPerVersion = 10;
// Every seed a question's drawing takes is its own among the questions drawn with it.
static_assert(kDrawsPerVersion * check::kMaxDraws <= check::kSeedsPerQuestion);

using DrawFunction =
    std::function<check::DrawOutcome(const question::ItemList& items, const check::DrawSettings& settings)>;

struct VersionDraws {
  // The first drawing's outcome with the draws of all that followed after its own, numbered
  // on from it, so that draw d still starts from seed + d - 1, and the draws asked for and not
  // run after time-outs of them all. When the first drawing did not run, that outcome alone;
  // when a later one was interrupted, an outcome that says so.
  check::DrawOutcome outcome;
  // Why a later drawing could not run, when one could not; the draws before it stand.
  std::string stopped;
};

// Draws with `draw` until settings.draws draws can stand in the bank (by left_out_draw, offered
// as `choices` or not) or kDrawsPerVersion x settings.draws draws are made. settings.seed is the
// first draw's, or none for a seed of the moment; each draw has settings.draw_time.
VersionDraws draw_versions(const question::ItemList& items, const check::DrawSettings& settings,
                           const exporting::DrawFunction& draw, bool choices = false);

}  // namespace exporting
