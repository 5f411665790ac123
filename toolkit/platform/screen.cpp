/*
 * Works on a grid held as one vector, row after row, whose coordinates count from 1 and may lie
 * outside it. Single-cell access tests inside(), while the row operations clip with span() first
 * and then walk raw pointers from cell_ptr(), so nothing but that clipping keeps them in bounds.
 * save() and restore() share a layout based on the rectangle's full width, off-grid cells
 * included. Before the first resize() the grid is empty and drawing changes nothing.
 */
#include "toolkit/platform/screen.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tk {
namespace {

// Rows of cells are copied with memcpy and filled four cells to a store: every popup and list
// saves, clears and puts back whole rectangles of the screen.
static_assert(std::is_trivially_copyable_v<Cell> && sizeof(Cell) == 2);

void fill_cells(Cell* to, std::size_t n, Cell c) {
  const Cell four[4] = {c, c, c, c};
  std::uint64_t pattern;
  std::memcpy(&pattern, four, sizeof pattern);
  std::size_t i = 0;
  // For ten cells, two stores cover eight and the loop below writes the last two.
  for (; i + 4 <= n; i += 4) std::memcpy(static_cast<void*>(to + i), &pattern, sizeof pattern);
  for (; i < n; ++i) to[i] = c;
}

void copy_cells(Cell* to, const Cell* from, std::size_t n) {
  std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), n * sizeof(Cell));
}

}  // namespace

// Discards the old contents, so everything must be drawn again; the cursor and mouse positions are
// not adjusted to the new size.
void Screen::resize(int width, int height) {
  width_ = width;
  height_ = height;
  cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell{});
}

Cell Screen::at(int x, int y) const {
  if (!inside(x, y)) return Cell{};
  return cells_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))];
}

void Screen::put(int x, int y, Cell c) {
  if (inside(x, y)) cells_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))] = c;
}

void Screen::write(int x, int y, std::string_view text, std::uint8_t attr) {
  const Span sp = span(x, x + static_cast<int>(text.size()) - 1, y);
  if (sp.x1 > sp.x2) return;
  Cell* row = cell_ptr(sp.x1, y);
  // The text index counts from the unclipped x: "Hello" at x = -1 starts on column 1 with text[2],
  // the first l.
  for (int i = sp.x1; i <= sp.x2; ++i) *row++ = Cell{static_cast<std::uint8_t>(text[static_cast<std::size_t>(i - x)]), attr};
}

void Screen::write_chars(int x, int y, std::string_view text) {
  const Span sp = span(x, x + static_cast<int>(text.size()) - 1, y);
  if (sp.x1 > sp.x2) return;
  Cell* row = cell_ptr(sp.x1, y);
  for (int i = sp.x1; i <= sp.x2; ++i) (row++)->ch = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i - x)]);
}

void Screen::fill(const Rect& r, Cell c) {
  for (int y = std::max(r.y1, 1); y <= std::min(r.y2, height_); ++y) {
    const Span sp = span(r.x1, r.x2, y);
    if (sp.x1 > sp.x2) continue;
    fill_cells(cell_ptr(sp.x1, y), static_cast<std::size_t>(sp.x2 - sp.x1 + 1), c);
  }
}

void Screen::set_attr(const Rect& r, std::uint8_t attr) {
  for (int y = std::max(r.y1, 1); y <= std::min(r.y2, height_); ++y) {
    const Span sp = span(r.x1, r.x2, y);
    if (sp.x1 > sp.x2) continue;
    Cell* row = cell_ptr(sp.x1, y);
    for (int x = sp.x1; x <= sp.x2; ++x) (row++)->attr = attr;
  }
}

void Screen::scroll_up(const Rect& r, std::uint8_t attr) {
  // Top to bottom, so that each row is read before it is overwritten. Rows below the grid come in
  // as default blanks through at().
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) put(x, y, at(x, y + 1));
  fill(Rect{r.x1, r.y2, r.x2, r.y2}, Cell{' ', attr});
}

std::vector<Cell> Screen::save(const Rect& r) const {
  if (r.width() <= 0 || r.height() <= 0) return {};
  // Row by row, what lies on the grid copied and blanks for the rest: a cell is written once,
  // never first made blank and then overwritten, which would cost a popup more than the copy.
  const std::size_t w = static_cast<std::size_t>(r.width());
  std::vector<Cell> out;
  out.reserve(w * static_cast<std::size_t>(r.height()));
  for (int y = r.y1; y <= r.y2; ++y) {
    const std::size_t row_end = out.size() + w;
    const Span sp = span(r.x1, r.x2, y);
    if (sp.x1 <= sp.x2) {
      // New cells are blank: with r.x1 = -1 and r.x2 = 3 on a wide grid, two blanks precede the
      // three copied cells.
      out.resize(out.size() + static_cast<std::size_t>(sp.x1 - r.x1));
      const Cell* from = cells_.data() + index(sp.x1, y);
      out.insert(out.end(), from, from + (sp.x2 - sp.x1 + 1));
    }
    // Pads the right side, or the whole row when none of it is on the grid, so every row takes w
    // cells.
    out.resize(row_end);
  }
  return out;
}

void Screen::restore(const Rect& r, const std::vector<Cell>& cells) {
  if (r.width() <= 0 || r.height() <= 0) return;
  const std::size_t w = static_cast<std::size_t>(r.width());
  // A vector too short for the rectangle is ignored whole, which keeps the copies below within it.
  if (cells.size() < w * static_cast<std::size_t>(r.height())) return;
  for (int y = std::max(r.y1, 1); y <= std::min(r.y2, height_); ++y) {
    const Span sp = span(r.x1, r.x2, y);
    if (sp.x1 > sp.x2) continue;
    copy_cells(cell_ptr(sp.x1, y),
               cells.data() + static_cast<std::size_t>(y - r.y1) * w + static_cast<std::size_t>(sp.x1 - r.x1),
               static_cast<std::size_t>(sp.x2 - sp.x1 + 1));
  }
}

std::string Screen::row_text(int y) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(width_));
  for (int x = 1; x <= width_; ++x) out += static_cast<char>(at(x, y).ch);
  return out;
}

}  // namespace tk
