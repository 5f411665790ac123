#pragma once
// binder: from the required-files check to the make run.

#include <string>

namespace KUTEST {

// binder's exit status when make fails or when binder gives up before it (a required file missing,
// a unit that cannot be made, a processor that cannot be started): a script must not go on with an
// old test program.
inline constexpr int GAVE_UP = 1;

// The state of one run, kept where the steps can reach it.
struct RUN_STATE {
  // The directory and the file names hold their bytes on disk (toolkit/disk_names.h).
  std::string CURRENT_DIRECTORY;
  std::string A_NUMBER_OF_QUESTIONS;
  int NUMBER_OF_QUESTIONS = 0;
  std::string CURRENT_QUESTION_NAME;
};

// binder's main routine: one run from the required-files check to the make run.
void MAIN();

}  // namespace KUTEST
