#pragma once
// Pages planned from blocks: each block stands whole on one page, in order, and goes to the next
// page when it does not fit on this one.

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
  // Draws the block with its top at y.
  std::function<void(cairo_t* cr, double y)> draw;
};

struct PlacedBlock {
  const Block* block;
  double y;  // from the top of the page's body
};

using PlannedPage = std::vector<PlacedBlock>;

// The pages `blocks` take on pages whose body is `body_height` high. A block higher than a whole
// body stands alone on its page. The blocks must outlive the plan.
std::vector<PlannedPage> plan_pages(const std::vector<Block>& blocks, double body_height);

}  // namespace paper::pdf
