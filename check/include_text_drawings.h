#pragma once
// Several include texts drawn at once, as a test of several questions is checked: as many at a
// time as the machine has processors, each in a thread of its own and each as draw_include_text
// draws it, from a seed of its own. The outcomes are taken in the texts' order, each as soon as
// its text is drawn.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "check/question_drawing.h"

namespace check {

class IncludeTextDrawings {
 public:
  // Starts drawing text i from seeds[i], as `settings` say otherwise. `settings.should_stop`, when
  // given, is asked from the drawing threads.
  IncludeTextDrawings(std::vector<std::string> texts, std::vector<std::uint32_t> seeds, DrawSettings settings);
  // Waits for the texts being drawn; those not yet started are not drawn.
  ~IncludeTextDrawings();
  IncludeTextDrawings(const IncludeTextDrawings&) = delete;
  IncludeTextDrawings& operator=(const IncludeTextDrawings&) = delete;

  // The outcome of text `i` (from 0), once it is drawn.
  const DrawOutcome& outcome(std::size_t i);
  // Once every text is drawn.
  void wait();

 private:
  void draw_texts();

  const std::vector<std::string> texts_;
  const std::vector<std::uint32_t> seeds_;
  const DrawSettings settings_;
  std::mutex mutex_;
  std::condition_variable drawn_;
  std::size_t next_ = 0;
  bool ending_ = false;
  std::vector<std::optional<DrawOutcome>> outcomes_;
  std::vector<std::exception_ptr> failures_;
  std::size_t done_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace check
