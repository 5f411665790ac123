#pragma once
// The example kit's sample question as binder takes it, its include file SAMPLE.IN1, with a fault
// written into it. For the suites that are given the kit's folder as QB_TESTKIT.

#include <string>

#include "tests/support/files.h"

namespace testing_support {

// The walk-through's apples question with a total that divides by zero when there are four apples.
inline std::string sample_dividing_by_zero() {
  std::string text = read_bytes(QB_TESTKIT "/SAMPLE.IN1");
  const std::string total = "R_TOTAL := I_APPLES*0.25;";
  return text.replace(text.find(total), total.size(), "R_TOTAL := I_APPLES*0.25 + 1/(I_APPLES-4);");
}

}  // namespace testing_support
