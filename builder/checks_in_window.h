#pragma once
// binder's check of a test's questions on the screen: in the progress window W, each question's
// file as it is checked, then its problems and warnings; a question with problems is bound only
// when the teacher says so.

#include "builder/test_units.h"

namespace KUTEST {

// Checks the questions the staged units include, with W open. When the teacher does not answer
// Yes for a question with problems, the program ends (exit code 1) and no unit is replaced.
void check_questions_in_window(const TestUnits& units);

}  // namespace KUTEST
