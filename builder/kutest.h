#pragma once
// binder: from the required-files check to the make run.

namespace KUTEST {

// binder's main routine: one run from the required-files check to the make run, each question
// checked before its unit takes its place unless `check_questions` is false.
void MAIN(bool check_questions = true);

}  // namespace KUTEST
