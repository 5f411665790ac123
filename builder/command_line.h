#pragma once
// binder's command line: the dialogs on the screen, a build without them for scripts, or a copy of
// the example kit to start a test with.

#include <string>
#include <vector>

namespace KUTEST {

enum class BINDER_MODE { DIALOGS, WITHOUT_DIALOGS, INIT, HELP, VERSION };

struct BINDER_COMMAND {
  BINDER_MODE mode = BINDER_MODE::DIALOGS;
  int questions = 0;                       // WITHOUT_DIALOGS: -n
  std::string prototype = "PROTOTYP";      // WITHOUT_DIALOGS: --prototype, default extension PAS
  std::vector<std::string> include_files;  // WITHOUT_DIALOGS: question k's .IN1 is the k-th
};

// Throws tk::USAGE_ERROR for a command line binder cannot take.
BINDER_COMMAND read_binder_command_line(int argc, char* argv[]);

// What --help prints.
extern const char* const BINDER_USAGE;

}  // namespace KUTEST
