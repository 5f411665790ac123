#pragma once
// Waiting in tests for what another process brings about: the condition is polled, nothing
// sleeps a fixed time.

#include <functional>

namespace testing_support {

// Polls until `holds` is true; false after 20 seconds.
bool eventually(const std::function<bool()>& holds);

}  // namespace testing_support
