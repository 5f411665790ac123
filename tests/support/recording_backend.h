#pragma once
// A headless back end that keeps every screen sent to the terminal, also those shown while no
// key is awaited (a notice that stands while work goes on).

#include <vector>

#include "toolkit/platform/headless_backend.h"
#include "toolkit/platform/screen.h"

namespace testing_support {

class RecordingBackend : public tk::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void present(const tk::Screen& s) override {
    HeadlessBackend::present(s);
    presented.push_back(s);
  }
  std::vector<tk::Screen> presented;
};

}  // namespace testing_support
