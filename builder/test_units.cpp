/*
 * Collects staged units and moves them in two passes, so that a unit found irreplaceable in the
 * first pass stops the work before any commit.
 */
#include "builder/test_units.h"

namespace KUTEST {

void TestUnits::add(StagedUnit unit) { units_.push_back(std::move(unit)); }

std::optional<TestUnits::Refusal> TestUnits::put_in_place() {
  for (const StagedUnit& unit : units_)
    if (const std::error_code ec = unit.OUTFILE->replaceable()) return Refusal{unit.OVR_PATH, ec};
  for (StagedUnit& unit : units_)
    if (const std::error_code ec = unit.OUTFILE->commit()) return Refusal{unit.OVR_PATH, ec};
  return std::nullopt;
}

// The order of the add calls carries over, so element 0 describes question 1.
std::vector<UnitWritten> TestUnits::written() const {
  std::vector<UnitWritten> written;
  for (const StagedUnit& unit : units_) written.push_back(unit.written);
  return written;
}

}  // namespace KUTEST
