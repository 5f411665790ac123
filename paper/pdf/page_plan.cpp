/*
 * Fills pages from the top down: add() holds blocks back until one comes that need not keep with
 * the next, then places the whole run, and page_done_ sees each page just before its blocks are
 * freed.
 */
#include "paper/pdf/page_plan.h"

#include <utility>

namespace paper::pdf {

PagePlanner::PagePlanner(double body_height, PageDone page_done)
    : body_height_(body_height), page_done_(std::move(page_done)) {}

void PagePlanner::add(Block block) {
  const bool kept = block.keep_with_next;
  held_.push_back(std::move(block));
  if (!kept) place_held();
}

std::size_t PagePlanner::finish() {
  place_held();
  page_done_(page_, pages_);
  page_.clear();
  blocks_.clear();
  return pages_;
}

void PagePlanner::place_held() {
  for (std::size_t at = 0; at < held_.size(); ++at) place(at);
  held_.clear();
}

void PagePlanner::place(std::size_t at) {
  // The height the block needs where it stands: itself, and the blocks it keeps with after it.
  double needed = held_[at].height;
  // With y_ at 80 of 100, a heading of 10 with 5 below it and a block of 20 need 35, so the
  // heading already moves on.
  for (std::size_t next = at; held_[next].keep_with_next && next + 1 < held_.size(); ++next)
    needed += held_[next].space_after + held_[next + 1].height;
  if (!page_.empty() && y_ + needed > body_height_) {
    next_page();
    if (const std::shared_ptr<const Block>& header = held_[at].header) {
      // The bare pointer stays valid because the block, moved into blocks_ below, shares ownership
      // of its header.
      page_.push_back({header.get(), y_, true});
      y_ += header->height + header->space_after;
    }
  }
  blocks_.push_back(std::make_unique<const Block>(std::move(held_[at])));
  const Block& block = *blocks_.back();
  page_.push_back({&block, y_});
  y_ += block.height + block.space_after;
}

void PagePlanner::next_page() {
  page_done_(page_, pages_);
  page_.clear();
  blocks_.clear();
  ++pages_;
  y_ = 0;
}

std::size_t count_pages(double body_height, const std::function<void(PagePlanner& planner)>& blocks) {
  // Plans without drawing, as the callback ignores its pages.
  PagePlanner planner(body_height, [](const PlannedPage&, std::size_t) {});
  blocks(planner);
  return planner.finish();
}

}  // namespace paper::pdf
