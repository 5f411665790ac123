#pragma once
// A bar of how a class answered a question, drawn in the terminal's block characters: right, each
// foreseen wrong answer, explained, other, each part as wide as its share. In a UTF-8 locale the
// Unicode blocks; in any other, plain ASCII.

#include <cstddef>
#include <string>
#include <vector>

namespace results {

enum class BarPart { right, foreseen, explained, other };

struct BarSegment {
  BarPart part;
  std::size_t students;
};

inline constexpr std::size_t kBarWidth = 60;

// The character a part is drawn with; foreseen wrong answers alternate between two, by their
// place among the foreseen (from 0), so that neighbours stand apart.
std::string bar_character(BarPart part, std::size_t foreseen_place, bool utf8);

// The bar, `width` characters wide: each segment as many as its share of the students comes to,
// the remainders going to the largest fractions, and every segment with a student at least one.
// Empty when there is no student.
std::string result_bar(const std::vector<BarSegment>& segments, bool utf8, std::size_t width = kBarWidth);

}  // namespace results
