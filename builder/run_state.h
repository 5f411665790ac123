#pragma once
// What binder's steps share during one run: its exit status for giving up, and the state the
// driver keeps where the steps can reach it.

#include <string>

namespace KUTEST {

// binder's exit status when make fails or when binder gives up before it (a required file missing,
// a unit that cannot be made, a processor that cannot be started): a script must not go on with an
// old test program.
inline constexpr int kGaveUp = 1;

// The state of one run.
struct RunState {
  // The directory and the file names hold their bytes on disk (toolkit/system/disk_names.h).
  std::string CURRENT_DIRECTORY;
  std::string A_NUMBER_OF_QUESTIONS;
  int NUMBER_OF_QUESTIONS = 0;
  std::string CURRENT_QUESTION_NAME;
};

}  // namespace KUTEST
