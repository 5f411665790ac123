#pragma once
// Where the check harness's Pascal sources are: installed beside the programs, or in the source
// tree for a program run from its build directory.

#include <optional>
#include <string>
#include <vector>

namespace KUPROCS {

struct HarnessFiles {
  // QCHECK.PAS and DRAWNQ.PAS.
  std::string check_dir;
  // TESTKIT.PAS.
  std::string testkit_dir;
};

// <program's directory>/../share/quill/{check,testkit} when they hold the sources, else the
// source tree (the harness beside this code, the kit in examples/testkit); none when neither does.
std::optional<HarnessFiles> find_harness_files();

// What Free Pascal is given to build the harness around the question, in the harness's directory:
// Turbo Pascal mode, line information to name the line of a run-time error, range and overflow
// checks so that a value that does not fit its variable is an error, not a silent wrap, and stack
// checks so that endless recursion is an error on its line, not a crash.
std::vector<std::string> harness_compile_arguments();

inline constexpr const char* kHarnessProgram = "QCHECK";
inline constexpr const char* kHarnessSources[] = {"QCHECK.PAS", "DRAWNQ.PAS"};
inline constexpr const char* kTestkitSource = "TESTKIT.PAS";
// The name the question's include text is given for the harness.
inline constexpr const char* kQuestionInclude = "QUESTION.IN1";

}  // namespace KUPROCS
