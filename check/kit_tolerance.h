#pragma once
// How close a reply must come to a value for the example kit's test program to take it for that
// value: its Tolerance, for every answer and every wrong answer alike (the test program keeps the
// answer in a Real, so an integer answer is judged as a real one), with the hair of slack its
// comparison gives the binary form of 0.005.

#include <cmath>

namespace check {

// Half the last place of the two decimals reals are shown with.
inline constexpr double kKitTolerance = 0.005;

// Whether the kit's test program takes `reply` for `value`.
inline bool kit_takes_as(double value, double reply) {
  return std::abs(value - reply) <= kKitTolerance * (1 + 1e-9);
}

}  // namespace check
