#pragma once
// The virtual screen: a grid of code page 437 cells with DOS attributes, the text cursor and the
// soft mouse cursor. Everything the toolkit shows is drawn here; a display shows the grid.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tk {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A rectangle of cells, corners included, counted from 1.
struct Rect {
  int x1 = 1, y1 = 1, x2 = 1, y2 = 1;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct MouseCursor {
  bool shown = false;
  bool placed = false;  // the terminal has told where the mouse is
  int x = 1, y = 1;
  std::uint8_t ch = 4;
  std::uint8_t attr = 0x4F;
};

class Screen {
 public:
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Cells outside the grid read as blanks and are never written.
  Cell at(int x, int y) const;
  void put(int x, int y, Cell c);
  void write(int x, int y, std::string_view text, std::uint8_t attr);
  // Sets the characters and keeps the attributes already there.
  void write_chars(int x, int y, std::string_view text);
  void fill(const Rect& r, Cell c);
  void set_attr(const Rect& r, std::uint8_t attr);
  void scroll_up(const Rect& r, std::uint8_t attr);

  std::vector<Cell> save(const Rect& r) const;
  void restore(const Rect& r, const std::vector<Cell>& cells);

  // The characters of one row as CP437 bytes.
  std::string row_text(int y) const;
  const std::vector<Cell>& cells() const { return cells_; }

  int cursor_x = 1;
  int cursor_y = 1;
  bool cursor_shown = true;
  MouseCursor mouse;

 private:
  bool inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width_ && y <= height_; }
  // The columns from x1 to x2 that row y has on the grid; empty (x1 > x2) when it has none.
  struct Span {
    int x1, x2;
  };
  Span span(int x1, int x2, int y) const {
    if (y < 1 || y > height_) return {1, 0};
    return {std::max(x1, 1), std::min(x2, width_)};
  }
  std::size_t index(int x, int y) const { return static_cast<std::size_t>((y - 1) * width_ + (x - 1)); }
  Cell* cell_ptr(int x, int y) { return cells_.data() + index(x, y); }
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace tk
