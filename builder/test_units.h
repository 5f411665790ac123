#pragma once
// The units of a test, put in place as one: each is written beside its place first, and only once
// every one is written whole, and each may still take its place, are they moved in. A test is
// never left with some units new and some old.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "builder/question_units.h"

namespace KUTEST {

class TestUnits {
 public:
  // Question k's unit is the k-th added.
  void add(StagedUnit unit);

  // The unit that could not take its place, and why.
  struct Refusal {
    std::string OVR_PATH;
    std::error_code error;
  };
  // Moves every unit into its place when each of them may still be replaced there (something
  // may have come to stand at a unit's name since it was written); otherwise none is moved. A
  // move the system refuses once all were found replaceable leaves the units before it moved.
  std::optional<Refusal> put_in_place();

  // What each unit, in question order, includes and was to replace.
  std::vector<UnitWritten> written() const;

 private:
  std::vector<StagedUnit> units_;
};

}  // namespace KUTEST
