#pragma once
// A limit on the memory this process may still take, for the cases where an allocation must
// fail: the data segment may grow by `extra_bytes` beyond what it holds now. Meant for a child
// process (see returns_in_time), which ends with its limit. False when it cannot be set.

#include <cstdint>

namespace testing_support {

bool limit_memory_growth(std::uintmax_t extra_bytes);

}  // namespace testing_support
