/*
 * Shares out the bar's cells by largest remainder: each segment's share is rounded down, the cells
 * still missing go to the largest fractions, and a segment with students but no cell then takes
 * one from the widest. After the top-up the cells add up to `width`, and the borrowing only moves
 * them. bar_character serves both the bar and the report's legend, which keeps the two alike.
 */
#include "results/result_bar.h"

#include <algorithm>
#include <numeric>

namespace results {

std::string bar_character(BarPart part, std::size_t foreseen_place, bool utf8) {
  switch (part) {
    case BarPart::right: return utf8 ? "\u2588" : "#";
    case BarPart::foreseen:
      if (foreseen_place % 2 == 0) return utf8 ? "\u2593" : "=";
      return utf8 ? "\u2592" : "+";
    case BarPart::explained: return utf8 ? "\u2591" : "-";
    case BarPart::other: return utf8 ? "\u2581" : ".";
  }
  return " ";
}

std::string result_bar(const std::vector<BarSegment>& segments, bool utf8, std::size_t width) {
  const std::size_t total = std::accumulate(segments.begin(), segments.end(), std::size_t{0},
                                            [](std::size_t sum, const BarSegment& s) { return sum + s.students; });
  if (total == 0 || segments.empty()) return {};
  std::vector<std::size_t> cells(segments.size());
  std::vector<std::size_t> order(segments.size());
  std::size_t used = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    cells[i] = segments[i].students * width / total;
    used += cells[i];
  }
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The largest remainders first; among equal ones the earlier segment.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return segments[a].students * width % total > segments[b].students * width % total;
  });
  // Rounding down loses less than one cell a segment, so no segment gets a second one here. Three
  // segments of 1 student at width 10 get 3 each, and the first gets the tenth.
  for (std::size_t k = 0; used < width; ++k, ++used) ++cells[order[k % order.size()]];
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].students == 0 || cells[i] > 0) continue;
    const auto widest = std::max_element(cells.begin(), cells.end());
    // With no segment wider than one cell, taking one would only empty another segment.
    if (*widest <= 1) break;
    --*widest;
    cells[i] = 1;
  }
  std::string bar;
  std::size_t foreseen = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string c = bar_character(segments[i].part, foreseen, utf8);
    if (segments[i].part == BarPart::foreseen) ++foreseen;
    for (std::size_t n = 0; n < cells[i]; ++n) bar += c;
  }
  return bar;
}

}  // namespace results
