#include "bind_without_dialogs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "example_kit.h"
#include "question_units.h"
#include "required_files.h"
#include "saved_values.h"
#include "toolkit/command_processor.h"
#include "toolkit/file_names.h"
#include "toolkit/string_array.h"

namespace KUTEST {
namespace {

void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

int fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "binder: %s\n", message.c_str());
  return 1;
}

// Why `name` cannot be read as a file; none when it can.
std::optional<std::string> not_a_file(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return name + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return name + ": not a file";
  return std::nullopt;
}

}  // namespace

int BIND_WITHOUT_DIALOGS(const BINDER_COMMAND& command) {
  for (const std::string& name : REQUIRED_FILES) {
    std::string PATH_FOUND;
    if (!LOCATE_FILE(name, PATH_FOUND)) {
      const int status = fail("Could not find " + name + " aborting");
      std::fprintf(stderr, "%s\n", KIT_HINT);
      return status;
    }
    say(name + " found...." + PATH_FOUND);
  }
  const std::string A_NUMBER_OF_QUESTIONS = std::to_string(command.questions);
  const std::string makefile = "TESTRUN" + A_NUMBER_OF_QUESTIONS;
  if (const auto why = not_a_file(makefile)) return fail("the makefile " + *why);

  const std::string prototype = tk::DEFAULTEXTENSION(command.prototype, "PAS");
  if (const auto why = not_a_file(prototype)) return fail("the prototype unit " + *why);
  // Every file is looked at before the first unit is written, so a mistyped name changes nothing.
  std::vector<std::string> includes;
  for (const std::string& given : command.include_files) {
    const std::string name = tk::DEFAULTEXTENSION(given, "IN1");
    if (const auto why = not_a_file(name)) return fail(*why);
    // The unit names its include file by its full path, as the file dialog gives it.
    includes.push_back(std::filesystem::absolute(name).lexically_normal().string());
  }

  std::vector<UNIT_WRITTEN> units;
  for (int question = 1; question <= command.questions; ++question) {
    std::uint16_t INITSTATUS = 0;
    const auto TEXT_LINES = tk::STRINGARRAY::READTEXT(prototype, INITSTATUS);
    if (!TEXT_LINES) return fail("Failed to Create StringArray, Status = " + std::to_string(INITSTATUS));
    const std::string T_Q_NUMBER = std::to_string(question);
    const std::string OVR_PATH = "Q" + T_Q_NUMBER + "OVR.PAS";
    const std::string& include = includes[static_cast<std::size_t>(question - 1)];
    const UNIT_WRITTEN written = WRITE_QUESTION_UNIT(OVR_PATH, *TEXT_LINES, T_Q_NUMBER, [&] {
      say(OVR_PATH + " uses " + include);
      return include;
    });
    if (!written.created) return fail("Failed to Create " + OVR_PATH);
    if (written.error) return fail(OVR_PATH + ": " + written.error.message());
    units.push_back(written);
  }
  REMOVE_STALE_SAVED_VALUES(units, ".", say);

  std::fflush(stdout);
  const tk::COMMAND_RUN make = tk::run_command_line("make -f" + makefile);
  if (make.start_error != 0)
    return fail("cannot start " + tk::command_processor() + ": " + std::strerror(make.start_error));
  if (make.signal != 0) return fail("make ended by signal " + std::to_string(make.signal));
  if (make.exit_status != 0) return fail("make failed, exit status " + std::to_string(make.exit_status));
  return 0;
}

}  // namespace KUTEST
