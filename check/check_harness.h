#pragma once
// Where the check harness's Pascal sources are, installed beside the programs; and what Free
// Pascal is given to build it.

#include <optional>
#include <string>
#include <vector>

namespace check {

struct HarnessFiles {
  // QCHECK.PAS, DRAWNQ.PAS and SAVFILE.PAS.
  std::string check_dir;
  // TESTKIT.PAS.
  std::string testkit_dir;
};

// <program's directory>/../share/quill/{check,testkit}, as installed (and as the build tree holds
// them), when they hold the sources; none, with the path of the first that is missing in
// `missing`, when they do not.
std::optional<HarnessFiles> find_harness_files(std::string& missing);

// The paths of the sources in `files`: kHarnessSources in their order, then kTestkitSource.
std::vector<std::string> harness_source_paths(const HarnessFiles& files);

// The options the harness's code is compiled with: Turbo Pascal mode, line information to name
// the line of a run-time error, range and overflow checks so that a value that does not fit its
// variable is an error, not a silent wrap, and stack checks so that endless recursion is an
// error on its line, not a crash.
std::vector<std::string> harness_code_options();

// The system's configuration of the Free Pascal `fpc`, which the check names to it: the
// compiler's own beside it (../etc/fpc.cfg), else /etc/fpc.cfg; none when there is neither.
std::optional<std::string> system_configuration(const std::string& fpc);

// What Free Pascal `fpc` is given before anything else: -n, so that no configuration of the
// user's (~/.fpc.cfg) or of the directory it runs in changes the check, and the system's own,
// named (@file), when there is one.
std::vector<std::string> compiler_configuration(const std::string& fpc);

// What Free Pascal `fpc` is given, in the harness's directory, to build the harness program around
// the question: its configuration, the code options, no banner, errors only, everything written
// there.
std::vector<std::string> harness_compile_arguments(const std::string& fpc);

// The same, to compile without linking: Free Pascal leaves its link script (kLinkScript and the
// file of the linker's input it names) to link the program with.
std::vector<std::string> harness_object_arguments(const std::string& fpc);

// What compiles the question's unit alone, on the harness's other units compiled before.
std::vector<std::string> question_unit_arguments(const std::string& fpc);

inline constexpr const char* kHarnessProgram = "QCHECK";
inline constexpr const char* kHarnessSources[] = {"QCHECK.PAS", "DRAWNQ.PAS", "SAVFILE.PAS"};
// The unit that includes the question's text.
inline constexpr const char* kQuestionUnitSource = "DRAWNQ.PAS";
inline constexpr const char* kTestkitSource = "TESTKIT.PAS";
// The name the question's include text is given for the harness.
inline constexpr const char* kQuestionInclude = "QUESTION.IN1";
// The shell script with which Free Pascal links what it compiled without linking.
inline constexpr const char* kLinkScript = "ppas.sh";

}  // namespace check
