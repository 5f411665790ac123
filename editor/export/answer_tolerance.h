#pragma once
// How close a reply must come to the answer, as the example kit's test program judges it.

#include "editor/question/items.h"

namespace KUPROCS {

// The kit's tolerance for a real answer: half the last place of the two decimals reals are shown with.
inline constexpr double kRealAnswerTolerance = 0.005;

// The answer item that decides: the last one, since the test program assigns the answers in list
// order and the later one wins. None when the question has no answer item.
const OPLINES* answer_item(const ItemList& items);

// 0 when the answer names an integer variable of the question, kRealAnswerTolerance otherwise.
// Kinds are compared upper-cased and names as Pascal does, without regard to case.
double answer_tolerance(const ItemList& items);

}  // namespace KUPROCS
