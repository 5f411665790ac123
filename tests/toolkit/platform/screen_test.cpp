// The virtual screen's rectangle and text operations at the edges of the grid: what lies off the
// grid is never written and reads as blanks, and nothing next to a rectangle is touched.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/platform/screen.h"

namespace {

using tk::Cell;
using tk::Rect;
using tk::Screen;

constexpr int kWidth = 7, kHeight = 5;

// Every cell differs from every other, so that a cell moved or missed shows.
Screen numbered() {
  Screen s;
  s.resize(kWidth, kHeight);
  for (int y = 1; y <= kHeight; ++y)
    for (int x = 1; x <= kWidth; ++x) s.put(x, y, Cell{static_cast<std::uint8_t>('A' + x), static_cast<std::uint8_t>(y)});
  return s;
}

bool on_grid(int x, int y) { return x >= 1 && x <= kWidth && y >= 1 && y <= kHeight; }

const Rect kRects[] = {
    {2, 2, 4, 3},    // inside
    {1, 1, 7, 5},    // the whole grid
    {-1, 0, 2, 2},   // across the top left corner
    {6, 4, 9, 8},    // across the bottom right corner
    {3, -2, 3, 9},   // a column taller than the grid
    {-4, 2, 0, 3},   // left of the grid
    {2, 6, 5, 7},    // below the grid
    {4, 2, 3, 3},    // empty
};

class ScreenEdges : public ::testing::TestWithParam<Rect> {};

TEST_P(ScreenEdges, FillAndSetAttrChangeOnlyTheRectangleOnTheGrid) {
  const Rect r = GetParam();
  Screen filled = numbered(), coloured = numbered();
  const Screen before = numbered();
  filled.fill(r, Cell{'#', 0x70});
  coloured.set_attr(r, 0x1F);
  for (int y = 1; y <= kHeight; ++y)
    for (int x = 1; x <= kWidth; ++x) {
      const bool in = r.contains(x, y);
      EXPECT_EQ(filled.at(x, y), in ? (Cell{'#', 0x70}) : before.at(x, y)) << x << "," << y;
      EXPECT_EQ(coloured.at(x, y), (Cell{before.at(x, y).ch, in ? std::uint8_t{0x1F} : before.at(x, y).attr}))
          << x << "," << y;
    }
}

TEST_P(ScreenEdges, SavedCellsReadBlanksOffTheGridAndRestoreExactlyWhatWasThere) {
  const Rect r = GetParam();
  const Screen s = numbered();
  const std::vector<Cell> saved = s.save(r);
  ASSERT_EQ(saved.size(), r.width() > 0 && r.height() > 0 ? static_cast<std::size_t>(r.width() * r.height()) : 0u);
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      EXPECT_EQ(saved[static_cast<std::size_t>((y - r.y1) * r.width() + (x - r.x1))], on_grid(x, y) ? s.at(x, y) : Cell{})
          << x << "," << y;

  Screen blank;
  blank.resize(kWidth, kHeight);
  blank.restore(r, saved);
  for (int y = 1; y <= kHeight; ++y)
    for (int x = 1; x <= kWidth; ++x) EXPECT_EQ(blank.at(x, y), r.contains(x, y) ? s.at(x, y) : Cell{}) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Rectangles, ScreenEdges, ::testing::ValuesIn(kRects));

TEST(Screen, TextIsCutAtTheEdgesAndWriteCharsKeepsTheColours) {
  struct Case {
    int x, y;
    std::string text;
  };
  for (const Case& c : {Case{-1, 2, "abcde"}, Case{5, 3, "vwxyz"}, Case{1, 0, "top"}, Case{2, 6, "low"},
                        Case{8, 1, "right"}, Case{-9, 4, "left"}, Case{3, 5, ""}}) {
    Screen written = numbered(), chars = numbered();
    const Screen before = numbered();
    written.write(c.x, c.y, c.text, 0x4E);
    chars.write_chars(c.x, c.y, c.text);
    for (int y = 1; y <= kHeight; ++y)
      for (int x = 1; x <= kWidth; ++x) {
        const int i = x - c.x;
        const bool in = y == c.y && i >= 0 && i < static_cast<int>(c.text.size());
        const auto ch = in ? static_cast<std::uint8_t>(c.text[static_cast<std::size_t>(i)]) : before.at(x, y).ch;
        EXPECT_EQ(written.at(x, y), in ? (Cell{ch, 0x4E}) : before.at(x, y)) << c.text << " at " << x << "," << y;
        EXPECT_EQ(chars.at(x, y), (Cell{ch, before.at(x, y).attr})) << c.text << " at " << x << "," << y;
      }
  }
}

}  // namespace
