#include "builder/bind_without_dialogs.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "builder/example_kit.h"
#include "builder/question_units.h"
#include "builder/required_files.h"
#include "builder/run_make.h"
#include "builder/saved_values.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/command_processor.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/string_array.h"

namespace KUTEST {
namespace {

void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

int ended_by(int signal) {
  std::fflush(stdout);
  std::fprintf(stderr, "binder: ended by signal %d (%s)\n", signal, ::strsignal(signal));
  return 128 + signal;
}

int fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "binder: %s\n", message.c_str());
  return 1;
}

// Why `name` cannot be read as a file; none when it can.
std::optional<std::string> not_a_file(const std::string& name) {
  const tk::NameUse use = tk::name_use(name);
  if (use.kind == tk::NameUse::nothing) return name + ": " + use.error.message();
  if (use.kind != tk::NameUse::file) return name + ": not a file";
  return std::nullopt;
}

}  // namespace

int bind_without_dialogs(const BinderCommand& command) {
  for (const std::string& name : REQUIRED_FILES) {
    std::string PATH_FOUND;
    if (!LOCATE_FILE(name, PATH_FOUND)) {
      const int status = fail("Could not find " + name + " aborting");
      std::fprintf(stderr, "%s\n", kKitHint);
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

  // A signal ends binder between units, never halfway through one, so that no temporary file of
  // a unit is left behind; while make runs it goes to make.
  const tk::DeferredInterrupts interrupts;
  std::vector<UNIT_WRITTEN> units;
  for (int question = 1; question <= command.questions; ++question) {
    if (interrupts.signal() != 0) return ended_by(interrupts.signal());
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
  remove_stale_saved_values(units, ".", say);

  std::fflush(stdout);
  // make is the job of this program: an interrupt or a request to end goes to it and everything
  // it started, and binder ends once make has.
  tk::ChildOptions job;
  job.capture_output = false;
  job.on_ending_signal = tk::OnEndingSignal::pass_on;
  const tk::ChildResult make = tk::run_command_line(make_command_line(A_NUMBER_OF_QUESTIONS), job);
  if (make.interrupted != 0) return ended_by(make.interrupted);
  if (!make.succeeded()) return fail(tk::failure_message(make, make.start_error ? tk::command_processor() : "make"));
  return 0;
}

}  // namespace KUTEST
