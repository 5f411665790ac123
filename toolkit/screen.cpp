/*
 * Keeps a grid of character cells in one vector, row after row, with coordinates counted from 1.
 * Drawing, scrolling and saving go through at and put, which check the bounds, so what falls off
 * the grid is dropped.
 */
#include "screen.h"

namespace tk {

void Screen::resize(int width, int height) {
  width_ = width;
  height_ = height;
  cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell{});
}

Cell Screen::at(int x, int y) const {
  if (!inside(x, y)) return Cell{};
  // At width 80, column 3 of row 2 is (2 - 1) * 80 + (3 - 1) = 82.
  return cells_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))];
}

void Screen::put(int x, int y, Cell c) {
  if (inside(x, y)) cells_[static_cast<std::size_t>((y - 1) * width_ + (x - 1))] = c;
}

void Screen::write(int x, int y, std::string_view text, std::uint8_t attr) {
  for (char ch : text) put(x++, y, Cell{static_cast<std::uint8_t>(ch), attr});
}

void Screen::write_chars(int x, int y, std::string_view text) {
  for (char ch : text) {
    Cell c = at(x, y);
    c.ch = static_cast<std::uint8_t>(ch);
    put(x++, y, c);
  }
}

void Screen::fill(const Rect& r, Cell c) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) put(x, y, c);
}

void Screen::set_attr(const Rect& r, std::uint8_t attr) {
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) {
      Cell c = at(x, y);
      c.attr = attr;
      put(x, y, c);
    }
}

void Screen::scroll_up(const Rect& r, std::uint8_t attr) {
  // Goes downwards so that each row is copied up before it is overwritten; a rectangle of one row
  // is only blanked.
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) put(x, y, at(x, y + 1));
  fill(Rect{r.x1, r.y2, r.x2, r.y2}, Cell{' ', attr});
}

std::vector<Cell> Screen::save(const Rect& r) const {
  std::vector<Cell> out;
  out.reserve(static_cast<std::size_t>(r.width() * r.height()));
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) out.push_back(at(x, y));
  return out;
}

// Takes the cells in the order save wrote them, so r must have the size it was saved with. Cells
// off the grid have their places too, which keeps i in step.
void Screen::restore(const Rect& r, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) put(x, y, cells[i++]);
}

std::string Screen::row_text(int y) const {
  std::string out;
  out.reserve(static_cast<std::size_t>(width_));
  for (int x = 1; x <= width_; ++x) out += static_cast<char>(at(x, y).ch);
  return out;
}

}  // namespace tk
