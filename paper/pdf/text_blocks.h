#pragma once
// Blocks of the page plan that show laid-out text.

#include <vector>

#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

// The layout as one block, its top left corner at x.
Block text_block(const Layout& layout, double x, double space_after = 0);

// The same, marked as the structure element `tag` ("P", "H1").
Block marked_block(const Layout& layout, double x, double space_after, const char* tag);

// The layout a line a block, so that a text higher than a page goes on over the next pages.
std::vector<Block> line_blocks(const Layout& layout, double x);

// The layout as one marked block where it fits on a page's body, `body_height` high, else a line a
// block, the element begun with the first and ended with the last: a text never runs over the
// page's foot. `space_after` goes below its last line.
std::vector<Block> marked_blocks(const Layout& layout, double x, double body_height, double space_after,
                                 const char* tag);

}  // namespace paper::pdf
