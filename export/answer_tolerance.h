#pragma once
// How close a reply must come to a value, as the example kit's test program judges it, and the
// answer item that decides.

#include <cstddef>

#include "check/choices.h"
#include "check/kit_tolerance.h"
#include "question/items.h"

namespace exporting {

// The kit's Tolerance, which the banks give every answer and every wrong answer.
inline constexpr double kAnswerTolerance = check::kKitTolerance;

// The decimals a number needs to be shown within `tolerance` of its value: 2 for 0.005.
std::size_t decimals_for(double tolerance);

// How the options of a question offered as choices are shown: as the paper's key shows numbers,
// to the decimals kAnswerTolerance needs.
check::Choices shown_choices();

// The answer item that decides: the last one, since the test program assigns the answers in list
// order and the later one wins. None when the question has no answer item.
const question::OPLINES* answer_item(const question::ItemList& items);

}  // namespace exporting
