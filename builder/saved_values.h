#pragma once
// The values a question drew, which the test program keeps in "Q" + n + ".SAV" so that a student
// who takes the test again gets the same question. A .SAV file fits only the question whose
// formulas drew it: the test stops with a run-time error on one of another question.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/question_units.h"

namespace KUTEST {

// Why the values in `saved` may not fit question `question`, whose unit has just been written as
// `unit`: the unit is new, it includes another file than the one it replaced, or its question's
// include file is newer than the values. None when they fit.
std::optional<std::string> stale_because(int question, const UnitWritten& unit, const std::filesystem::path& saved);

// Once every unit is in place (`units[k]` for question k + 1), removes the .SAV file in
// `directory` of each question whose values may not fit it, and tells `report` of each.
void remove_stale_saved_values(const std::vector<UnitWritten>& units, const std::filesystem::path& directory,
                               const std::function<void(const std::string&)>& report);

}  // namespace KUTEST
