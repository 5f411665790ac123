#include "builder/bind_without_dialogs.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "builder/bind_sequence.h"
#include "builder/example_kit.h"
#include "builder/exit_status.h"
#include "builder/question_checks.h"
#include "builder/question_units.h"
#include "builder/run_make.h"
#include "builder/test_program.h"
#include "builder/unit_rewriting.h"
#include "check/check_report.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/command_processor.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/program_exit.h"

namespace KUTEST {
namespace {

[[noreturn]] void fail(const std::string& message) {
  throw tk::ProgramExit(kGaveUp, message, tk::ProgramExit::Stream::err);
}

[[noreturn]] void ended_by(int signal) {
  throw tk::ProgramExit(128 + signal, tk::signal_ending(signal), tk::ProgramExit::Stream::err);
}

// Why `name` cannot be read as a file; none when it can.
std::optional<std::string> not_a_file(const std::string& name) {
  const tk::NameUse use = tk::name_use(name);
  if (use.kind == tk::NameUse::nothing) return name + ": " + use.error.message();
  if (use.kind != tk::NameUse::file) return name + ": not a file";
  return std::nullopt;
}

// The bind for scripts: the answers come from the command line, progress goes to standard output
// and problems to standard error, and a question with problems is refused once every one is
// checked.
class PrintingFrontEnd : public BindFrontEnd {
 public:
  explicit PrintingFrontEnd(const BinderCommand& command)
      : command_(command), prototype_(tk::DEFAULTEXTENSION(command.prototype, "PAS")) {}

  std::string working_directory() override { return "."; }

  void show_progress() override {}
  void hide_progress() override {}
  // Each line as it comes, also through a pipe: the check may take a while.
  void report(const std::string& line) override {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  std::string shown_name(const std::string& name) const override { return name; }

  // The hint on a line of its own.
  [[noreturn]] void required_file_missing(const std::string& message) override { fail(message + "\n" + kKitHint); }

  bool confirmed(const std::string&) override { return true; }
  int number_of_questions() override { return command_.questions; }

  void find_makefile(const std::string& name) override {
    if (const auto why = not_a_file(name)) fail("the makefile " + *why);
  }

  void before_units() override {
    if (const auto why = not_a_file(prototype_)) fail("the prototype unit " + *why);
    for (const std::string& given : command_.include_files) {
      const std::string name = tk::DEFAULTEXTENSION(given, "IN1");
      if (const auto why = not_a_file(name)) fail(*why);
      // The unit names its include file by its full path, as the file dialog gives it.
      includes_.push_back(std::filesystem::absolute(name).lexically_normal().string());
      if (const std::optional<char> brace = brace_in(includes_.back()))
        fail(name + ": cannot be included: its name holds " + *brace);
      given_names_.emplace(includes_.back(), name);
    }
    // A signal ends binder between units, never halfway through one, so that no temporary file
    // of a unit is left behind; while make runs it goes to make.
    interrupts_.emplace();
  }

  void end_if_interrupted() override {
    if (interrupts_ && interrupts_->signal() != 0) ended_by(interrupts_->signal());
  }

  std::string prototype(int) override { return prototype_; }
  [[noreturn]] void prototype_unreadable(const std::string& message) override { fail(message); }
  std::string include_file(int question) override { return includes_.at(static_cast<std::size_t>(question - 1)); }

  [[noreturn]] void unit_not_made(const std::string& OVR_PATH, const std::error_code& error) override {
    fail("Failed to Create " + unit_failure(OVR_PATH, error));
  }
  [[noreturn]] void unit_not_written(const std::string& OVR_PATH, const std::error_code& error) override {
    fail(unit_failure(OVR_PATH, error));
  }

  // As the command line named it.
  std::string check_name(const std::string& path) const override { return given_names_.at(path); }
  void begin_checks() override {}

  void not_checked(std::optional<int> question, const std::string& why) override {
    const std::string which = question ? "question " + std::to_string(*question) : "questions";
    tk::show_on_standard_error("binder", which + " not checked: " + why);
  }

  void findings(const QuestionFile& file, const QuestionCheck& check) override {
    std::fputs(check::report_in_utf8(check.findings, file.name).c_str(), stderr);
  }

  [[noreturn]] void checks_interrupted(int signal) override { ended_by(signal); }

  // Every question is checked before any is refused, so that each faulty one is named.
  void checks_done(const std::vector<int>& with_problems) override {
    end_if_interrupted();
    if (!with_problems.empty())
      fail(questions_with_problems(with_problems) + "; no unit was replaced (--no-check binds without checking)");
  }

  void run_make(const std::string& A_NUMBER_OF_QUESTIONS) override {
    std::fflush(stdout);
    // make is the job of this program: an interrupt or a request to end goes to it and everything
    // it started, and binder ends once make has.
    tk::ChildOptions job;
    job.capture_output = false;
    job.on_ending_signal = tk::OnEndingSignal::pass_on;
    const tk::ChildResult make = tk::run_command_line(make_command_line(A_NUMBER_OF_QUESTIONS), job);
    if (make.interrupted != 0) ended_by(make.interrupted);
    if (!make.succeeded()) fail(tk::failure_message(make, make.start_error ? tk::command_processor() : "make"));
  }

  // The last line, after make's output.
  void test_ready(const std::string& program) override { report(how_to_start(program)); }

 private:
  const BinderCommand& command_;
  const std::string prototype_;
  // Question k's include file, by its full path, is the k-th.
  std::vector<std::string> includes_;
  std::map<std::string, std::string> given_names_;
  std::optional<tk::DeferredInterrupts> interrupts_;
};

}  // namespace

int bind_without_dialogs(const BinderCommand& command) {
  try {
    PrintingFrontEnd lines(command);
    bind_test(lines, command.check_questions);
    return 0;
  } catch (const tk::ProgramExit& ending) {
    // After the progress so far, as it was written.
    std::fflush(stdout);
    if (ending.line().empty()) return ending.code();
    if (ending.stream() == tk::ProgramExit::Stream::out)
      std::printf("%s\n", ending.line().c_str());
    else
      tk::show_on_standard_error("binder", ending.line());
    return ending.code();
  }
}

}  // namespace KUTEST
