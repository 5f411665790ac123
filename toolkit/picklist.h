#pragma once
// Pick lists: a window of rows, one per item, that the user moves through and chooses from. The
// rows come from ITEMSTRING, asked only for the rows in view, so a list of any length is as quick
// to draw as a short one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/command.h"
#include "toolkit/key_table.h"

namespace tk {

enum class PICKORIENT { PICKVERTICAL, PICKSNAKING };
using enum PICKORIENT;
enum class PICKCHOICE { SINGLECHOICE, MULTIPLECHOICE };
using enum PICKCHOICE;
enum class PICKSEARCH { PICKNOSEARCH, PICKCHARSEARCH };
using enum PICKSEARCH;

// A click on the frame above or below the rows pages up or down.
inline constexpr std::uint16_t PKMOUSEPAGE = 0x0008;

class PICKLIST : public COMMANDWINDOW {
 public:
  // Corners of the interior, colours, window options, the width of one item's column, the number
  // of items, how the items are laid out and whether several can be marked.
  PICKLIST(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, int item_width,
           std::size_t items, PICKORIENT orient, PICKCHOICE choice);

  // The text of the row for the item at a position counted from 1.
  virtual std::string ITEMSTRING(std::size_t ITEM) const = 0;

  void SETSEARCHMODE(PICKSEARCH mode) { search_ = mode; }
  // Marked rows start with `first`, unmarked ones with `second` padded to the same width.
  void SETSELECTMARKER(std::string first, std::string second);
  // Blanks before and after each item's text in its column.
  void SETPADSIZE(int left, int right);
  void PKOPTIONSON(std::uint16_t options) { pk_options_ |= options; }
  void PKOPTIONSOFF(std::uint16_t options) { pk_options_ &= static_cast<std::uint16_t>(~options); }

  void PROCESS() override;
  // The position (from 1) of the item chosen or highlighted last; 0 for a list without items.
  std::size_t GETLASTCHOICE() const { return count_ == 0 ? 0 : current_ + 1; }
  std::size_t GETSELECTEDCOUNT() const;
  // The marked positions in ascending order: the first, then each next one; false when none is left.
  bool INITSEQUENCE(std::size_t& item);
  bool NEXTSELECTED(std::size_t& item);

  std::size_t item_count() const { return count_; }
  bool is_marked(std::size_t item) const { return item >= 1 && item <= marks_.size() && marks_[item - 1]; }
  // The keys the list takes: the program's keys, those of every list, with the columns, the marks
  // and the search where it has them.
  std::vector<KeyCode> taken_keys() const { return key_table().keys(); }

 protected:
  void draw_contents() override;
  // Enter, or a second click on an item of a list with one choice: true ends the list with
  // CCSELECT. Lists whose items lead
  // elsewhere (a directory) override it and may change the items instead.
  virtual bool choose(std::size_t item);
  // Gives the list a new set of items, with the one at position `current` (from 1) highlighted.
  void set_items(std::size_t items, std::size_t current = 1);
  void set_item_width(int width) { item_width_ = std::max(width, 1); }
  int item_width() const { return item_width_; }
  PICKORIENT orient() const { return orient_; }
  // The blanks SETPADSIZE puts around each item, together.
  int pad_size() const { return pad_left_ + pad_right_; }
  // What F1's help is to show for this list.
  virtual std::uint16_t help_index() const;
  // The first character the search compares with; lists that know it without building the row
  // may say it faster.
  virtual char first_char(std::size_t item) const;
  // The first position from `from` to `to` (counted from 1, both included) whose row starts with
  // `wanted`, an upper-case letter, in either case; 0 when there is none. A search may look
  // through every item, so lists that keep their first characters at hand look there directly.
  virtual std::size_t find_first_char(char wanted, std::size_t from, std::size_t to) const;

 private:
  enum class Action { program_key, up, down, column_left, column_right, page_up, page_down, first, last, wheel_up, wheel_down,
                      choose, leave, click, mark, search };
  KeyTable<Action> key_table() const;
  int rows() const { return HEIGHT(); }
  int column_count() const;
  std::size_t page() const { return static_cast<std::size_t>(rows()) * static_cast<std::size_t>(column_count()); }
  void move_to(std::size_t index);
  void scroll_into_view();
  void scroll_by_wheel(bool down);
  void draw_rows();
  std::string cell_text(std::size_t index) const;
  bool on_click(const KeyEvent& k);
  void search(char c);

  int item_width_;
  std::size_t count_;
  PICKORIENT orient_;
  PICKCHOICE choice_;
  PICKSEARCH search_ = PICKNOSEARCH;
  std::uint16_t pk_options_ = 0;
  std::string marker_, unmarker_;
  int pad_left_ = 0, pad_right_ = 0;
  std::size_t current_ = 0;
  std::size_t first_shown_ = 0;
  std::vector<bool> marks_;
  std::size_t sequence_ = 0;
};

}  // namespace tk
