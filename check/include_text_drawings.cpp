/*
 * Draws the texts on a few threads, which take the next index under a shared mutex and do the
 * drawing outside it. Each result or exception goes into the slot of its index, so callers can
 * wait for one text whatever order they finish in.
 */
#include "check/include_text_drawings.h"

#include <algorithm>

namespace check {

IncludeTextDrawings::IncludeTextDrawings(std::vector<std::string> texts, std::vector<std::uint32_t> seeds,
                                         DrawSettings settings)
    : texts_(std::move(texts)),
      seeds_(std::move(seeds)),
      settings_(std::move(settings)),
      outcomes_(texts_.size()),
      failures_(texts_.size()) {
  // hardware_concurrency may give 0, hence at least 1; 8 processors and 3 texts make 3 threads.
  const std::size_t at_once = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), texts_.size());
  for (std::size_t t = 0; t < at_once; ++t) threads_.emplace_back([this] { draw_texts(); });
}

IncludeTextDrawings::~IncludeTextDrawings() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  // Joined with the mutex released, since a drawing thread needs it to store its result.
  for (std::thread& t : threads_) t.join();
}

void IncludeTextDrawings::draw_texts() {
  for (;;) {
    std::size_t i = 0;
    {
      const std::lock_guard lock(mutex_);
      if (ending_ || next_ == texts_.size()) return;
      i = next_++;
    }
    std::optional<DrawOutcome> outcome;
    std::exception_ptr failure;
    try {
      DrawSettings drawing = settings_;
      drawing.seed = seeds_[i];
      outcome = draw_include_text(texts_[i], drawing);
    } catch (...) {
      // An exception leaving the thread would end the program; outcome() throws it to the caller
      // instead.
      failure = std::current_exception();
    }
    const std::lock_guard lock(mutex_);
    outcomes_[i] = std::move(outcome);
    failures_[i] = failure;
    ++done_;
    drawn_.notify_all();
  }
}

const DrawOutcome& IncludeTextDrawings::outcome(std::size_t i) {
  std::unique_lock lock(mutex_);
  drawn_.wait(lock, [&] { return outcomes_[i] || failures_[i]; });
  if (failures_[i]) std::rethrow_exception(failures_[i]);
  return *outcomes_[i];
}

void IncludeTextDrawings::wait() {
  std::unique_lock lock(mutex_);
  drawn_.wait(lock, [&] { return done_ == texts_.size(); });
}

}  // namespace check
