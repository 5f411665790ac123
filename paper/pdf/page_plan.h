#pragma once
// Pages planned from blocks as they come: each block stands whole on one page, in order, and goes
// to the next page when it does not fit on this one. A page is handed on as soon as it is full,
// so that no more than a page of blocks is held at a time, however long the paper.

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace paper::pdf {

struct Block {
  double height = 0;
  // Space below it before the next block on the same page; none at the foot of a page.
  double space_after = 0;
  // Goes to the next page with the block after it rather than stand last on a page (a heading).
  bool keep_with_next = false;
  // Set again above the block when it starts a page other than the first (a table's header row).
  std::shared_ptr<const Block> header;
  // Draws the block with its top at y, marking what it shows in the document's structure.
  std::function<void(cairo_t* cr, double y)> draw;
  // Draws it again where it is set again as a header, unmarked: it was marked where it stood first.
  std::function<void(cairo_t* cr, double y)> draw_again;
};

struct PlacedBlock {
  const Block* block;
  double y;  // from the top of the page's body
  bool again = false;  // a header set again
};

using PlannedPage = std::vector<PlacedBlock>;

// Hands each page on to `page_done` with its number (from 1) once it is full, and the last one at
// finish(). A block higher than a whole body stands alone on its page.
class PagePlanner {
 public:
  using PageDone = std::function<void(const PlannedPage& page, std::size_t number)>;
  PagePlanner(double body_height, PageDone page_done);

  void add(Block block);
  // Hands on the last page, and returns how many there were: at least one, an empty one for no blocks.
  std::size_t finish();

 private:
  void place_held();
  void place(std::size_t at);
  void next_page();

  double body_height_;
  PageDone page_done_;
  // Blocks kept with the ones after them, waiting for the first that is not (held_.back()).
  std::vector<Block> held_;
  // The page being filled: its blocks, and where each stands.
  std::vector<std::unique_ptr<const Block>> blocks_;
  PlannedPage page_;
  double y_ = 0;
  std::size_t pages_ = 1;
};

// How many pages the blocks that `blocks` adds take.
std::size_t count_pages(double body_height, const std::function<void(PagePlanner& planner)>& blocks);

}  // namespace paper::pdf
