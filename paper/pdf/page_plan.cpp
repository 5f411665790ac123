#include "paper/pdf/page_plan.h"

namespace paper::pdf {
namespace {

// The height a block needs where it stands: itself, and the blocks it keeps with after it.
double needed_height(const std::vector<Block>& blocks, std::size_t at) {
  double height = blocks[at].height;
  while (blocks[at].keep_with_next && at + 1 < blocks.size()) {
    height += blocks[at].space_after + blocks[at + 1].height;
    ++at;
  }
  return height;
}

}  // namespace

std::vector<PlannedPage> plan_pages(const std::vector<Block>& blocks, double body_height) {
  std::vector<PlannedPage> pages(1);
  double y = 0;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    const Block& block = blocks[at];
    if (!pages.back().empty() && y + needed_height(blocks, at) > body_height) {
      pages.emplace_back();
      y = 0;
      if (block.header != nullptr) {
        pages.back().push_back({block.header.get(), y});
        y += block.header->height + block.header->space_after;
      }
    }
    pages.back().push_back({&block, y});
    y += block.height + block.space_after;
  }
  return pages;
}

}  // namespace paper::pdf
