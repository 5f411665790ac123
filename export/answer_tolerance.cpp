#include "export/answer_tolerance.h"

#include "toolkit/system/string_helpers.h"

namespace exporting {

std::size_t decimals_for(double tolerance) {
  // Rounding to p decimals moves a number by up to half of 10^-p; a hair of slack for the binary
  // form of a tolerance such as 0.005.
  constexpr std::size_t kMostDecimals = 15;
  std::size_t decimals = 0;
  for (double half_place = 0.5; decimals < kMostDecimals && half_place > tolerance * (1 + 1e-9); half_place /= 10)
    ++decimals;
  return decimals;
}

check::Choices shown_choices() { return {decimals_for(kAnswerTolerance)}; }

const question::OPLINES* answer_item(const question::ItemList& items) {
  const question::OPLINES* answer = nullptr;
  for (const question::OPLINES& item : items)
    if (tk::UPCASE(item.KIND) == 'A') answer = &item;
  return answer;
}

}  // namespace exporting
