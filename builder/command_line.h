#pragma once
// binder's command line: the dialogs on the screen, a build without them for scripts, or a copy of
// the example kit to start a test with.

#include <string>
#include <vector>

namespace KUTEST {

enum class BinderMode { dialogs, without_dialogs, init, help, version };

struct BinderCommand {
  BinderMode mode = BinderMode::dialogs;
  int questions = 0;                       // without_dialogs: -n
  std::string prototype = "PROTOTYP";      // without_dialogs: --prototype, default extension PAS
  std::vector<std::string> include_files;  // without_dialogs: question k's .IN1 is the k-th
  bool check_questions = true;             // dialogs and without_dialogs: --no-check binds unchecked
};

// Throws tk::UsageError for a command line binder cannot take.
BinderCommand read_binder_command_line(int argc, char* argv[]);

// What --help prints.
extern const char* const kBinderUsage;

}  // namespace KUTEST
