#pragma once
// binder: from the required-files check to the make run.

#include <string>

namespace KUTEST {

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
