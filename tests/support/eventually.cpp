/*
 * Checks a condition, pausing 20 ms between tries, against a steady clock, so that resetting the
 * system time cannot stretch or cut the wait.
 */
#include "tests/support/eventually.h"

#include <chrono>
#include <thread>

namespace testing_support {

bool eventually(const std::function<bool()>& holds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace testing_support
