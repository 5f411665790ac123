/*
 * Turns two lists of timings into the medians and the ratio a benchmark reports.
 */
#include "side_by_side.h"

#include <algorithm>

namespace bench {

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  // For an even size nth_element leaves the smaller half before middle: 4, 1, 3, 2 gives 3 at
  // middle and 2 as the largest before it, so 2.5.
  return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

void report_side_by_side(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& plain) {
  const double o = median(ours), p = median(plain);
  state.counters["ours_ms"] = o * 1e3;
  state.counters["plain_ms"] = p * 1e3;
  state.counters["ratio"] = p > 0 ? o / p : 0;
}

}  // namespace bench
