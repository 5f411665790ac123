#include "builder/bind_without_dialogs.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "builder/example_kit.h"
#include "builder/question_checks.h"
#include "builder/question_units.h"
#include "builder/required_files.h"
#include "builder/run_make.h"
#include "builder/saved_values.h"
#include "builder/test_units.h"
#include "builder/unit_rewriting.h"
#include "check/check_report.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/command_processor.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/string_array.h"

namespace KUTEST {
namespace {

// Each line as it comes, also through a pipe: the check may take a while.
void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int ended_by(int signal) {
  std::fflush(stdout);
  tk::show_on_standard_error("binder", tk::signal_ending(signal));
  return 128 + signal;
}

int fail(const std::string& message) {
  std::fflush(stdout);
  tk::show_on_standard_error("binder", message);
  return 1;
}

// Why `name` cannot be read as a file; none when it can.
std::optional<std::string> not_a_file(const std::string& name) {
  const tk::NameUse use = tk::name_use(name);
  if (use.kind == tk::NameUse::nothing) return name + ": " + use.error.message();
  if (use.kind != tk::NameUse::file) return name + ": not a file";
  return std::nullopt;
}

// Checks the questions' files: progress on standard output, each file's problems and warnings on
// standard error. The exit status when binder is not to go on, else 0.
int check_questions(const std::vector<QuestionFile>& files, const tk::DeferredInterrupts& interrupts) {
  QuestionChecks checks(files);
  std::vector<int> with_problems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    say("Checking question " + std::to_string(files[i].question) + " (" + files[i].name + ")...");
    const QuestionCheck check = checks.check(i);
    if (check.signal != 0) {
      checks.wait();
      return ended_by(interrupts.signal());
    }
    if (check.no_compiler) {
      tk::show_on_standard_error("binder", "questions not checked: " + check.not_checked);
      break;
    }
    if (!check.checked) {
      tk::show_on_standard_error("binder", "question " + std::to_string(files[i].question) + " not checked: " + check.not_checked);
      continue;
    }
    std::fputs(check::report_in_utf8(check.findings, files[i].name).c_str(), stderr);
    if (check.problems != 0 && (with_problems.empty() || with_problems.back() != files[i].question))
      with_problems.push_back(files[i].question);
  }
  if (interrupts.signal() != 0) return ended_by(interrupts.signal());
  if (with_problems.empty()) return 0;
  return fail(questions_with_problems(with_problems) + "; no unit was replaced (--no-check binds without checking)");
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
  std::map<std::string, std::string> given_names;
  for (const std::string& given : command.include_files) {
    const std::string name = tk::DEFAULTEXTENSION(given, "IN1");
    if (const auto why = not_a_file(name)) return fail(*why);
    // The unit names its include file by its full path, as the file dialog gives it.
    includes.push_back(std::filesystem::absolute(name).lexically_normal().string());
    if (const std::optional<char> brace = brace_in(includes.back()))
      return fail(name + ": cannot be included: its name holds " + *brace);
    given_names.emplace(includes.back(), name);
  }

  // A signal ends binder between units, never halfway through one, so that no temporary file of
  // a unit is left behind; while make runs it goes to make.
  const tk::DeferredInterrupts interrupts;
  // Every unit is written beside its place first; none replaces an earlier one before all are
  // written, and checked.
  TestUnits units;
  for (int question = 1; question <= command.questions; ++question) {
    if (interrupts.signal() != 0) return ended_by(interrupts.signal());
    std::uint16_t INITSTATUS = 0;
    const auto TEXT_LINES = tk::STRINGARRAY::READTEXT(prototype, INITSTATUS);
    if (!TEXT_LINES) return fail("Failed to Create StringArray, Status = " + std::to_string(INITSTATUS));
    const std::string T_Q_NUMBER = std::to_string(question);
    const std::string OVR_PATH = unit_name(question);
    const std::string& include = includes[static_cast<std::size_t>(question - 1)];
    StagedUnit unit = write_question_unit(OVR_PATH, *TEXT_LINES, T_Q_NUMBER, [&] {
      say(OVR_PATH + " uses " + include);
      return include;
    });
    if (!unit.written.created) return fail("Failed to Create " + unit_failure(OVR_PATH, unit.written.error));
    if (unit.written.error) return fail(unit_failure(OVR_PATH, unit.written.error));
    units.add(std::move(unit));
  }
  if (command.check_questions) {
    const std::vector<QuestionFile> files =
        question_files(units.written(), [&](const std::string& path) { return given_names.at(path); });
    if (const int status = check_questions(files, interrupts)) return status;
  }
  if (interrupts.signal() != 0) return ended_by(interrupts.signal());
  if (const auto refused = units.put_in_place())
    return fail("Failed to Create " + unit_failure(refused->OVR_PATH, refused->error));
  remove_stale_saved_values(units.written(), ".", say);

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
