#include "builder/kutest.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "builder/bind_sequence.h"
#include "builder/confirmation_prompt.h"
#include "builder/example_kit.h"
#include "builder/exit_status.h"
#include "builder/progress_window.h"
#include "builder/question_units.h"
#include "builder/run_make.h"
#include "builder/test_program.h"
#include "builder/unit_rewriting.h"
#include "dialogs/existing_file.h"
#include "dialogs/file_messages.h"
#include "dialogs/key_help.h"
#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {
namespace {

// Asks until a file is chosen: none of binder's file dialogs can be cancelled.
void choose_file(const std::string& header, const std::string& prompt, const std::string& default_ext,
                 std::string& name) {
  while (!KUUTILS::POPUPGETEXISTINGFILE(header, prompt, 8, default_ext, name)) {
  }
}

// The bind on the screen: the teacher answers the dialogs, progress shows in W, and a problem is
// the teacher's to decide on at once.
class ScreenFrontEnd : public BindFrontEnd {
 public:
  std::string working_directory() override {
    // Nothing can be built in a directory that is gone, and the root must not stand in for it.
    const std::optional<std::string> here = tk::working_directory();
    if (!here) {
      KUUTILS::POPUPERRORMESSAGE(std::string(tk::EMPATHNOTFOUND));
      tk::end_program(kGaveUp);
    }
    return *here;
  }

  void show_progress() override { W = open_progress_window(); }
  void hide_progress() override { W.reset(); }
  void report(const std::string& line) override { report_progress(line); }
  std::string shown_name(const std::string& name) const override { return tk::shown_name(name); }

  [[noreturn]] void required_file_missing(const std::string& message) override {
    KUUTILS::POPUPERRORMESSAGE(message);
    W.reset();
    tk::CLRSCR();
    tk::end_program(kGaveUp, kKitHint);
  }

  bool confirmed(const std::string& directory) override {
    bool escaped = false;
    return KUUTILS::POPUPYESNO("Is it OK to continue?", confirmation_prompt(tk::shown_name(directory)), 'N', escaped);
  }

  int number_of_questions() override {
    // Only the text counts, whatever the dialog gives back: after Esc it is the "4" offered.
    for (;;) {
      std::string A_NUMBER_OF_QUESTIONS = "4";
      KUUTILS::POPUPGETSTRING("How many questions on test?", "Enter a number[1..9]", true, true, 1,
                              A_NUMBER_OF_QUESTIONS);
      const auto n = tk::STR2INT(A_NUMBER_OF_QUESTIONS);
      if (n && *n >= 1 && *n <= 9) return *n;
    }
  }

  void find_makefile(const std::string& name) override {
    CURRENT_QUESTION_NAME = name;
    // Any file chosen will do: make is run on the makefile of this name all the same.
    if (!tk::EXISTONPATH(CURRENT_QUESTION_NAME))
      choose_file("Obtaining Existing Question", "File name for question number TESTRUN: ", "PAS",
                  CURRENT_QUESTION_NAME);
  }

  // The files are chosen question by question.
  void before_units() override {}
  // An ending signal is held back only while the questions are checked.
  void end_if_interrupted() override {}

  std::string prototype(int question) override {
    CURRENT_QUESTION_NAME = "PROTOTYP";
    choose_file("Obtaining Existing Question", "File name for question number " + tk::LONG2STR(question), "PAS",
                CURRENT_QUESTION_NAME);
    return CURRENT_QUESTION_NAME;
  }

  [[noreturn]] void prototype_unreadable(const std::string& message) override {
    KUUTILS::POPUPMESSAGE("Catastrophic Error", message);
    tk::end_program(kGaveUp);
  }

  std::string include_file(int question) override {
    // The compiler would wait on a FIFO or read a device without end, and a name with a brace
    // cannot be included: such a name is refused, and the teacher, who may rename or move the
    // file meanwhile, chooses again.
    for (;;) {
      CURRENT_QUESTION_NAME = "*.IN1";
      choose_file("For Question Number " + tk::LONG2STR(question), "To be used instead of INITQUES.IN1: ", "IN1",
                  CURRENT_QUESTION_NAME);
      if (tk::name_use(CURRENT_QUESTION_NAME).kind != tk::NameUse::file)
        KUUTILS::POPUPERRORMESSAGE(
            KUUTILS::file_failure_message("Cannot include", CURRENT_QUESTION_NAME, tk::not_a_regular_file()));
      else if (const std::optional<char> brace = brace_in(CURRENT_QUESTION_NAME))
        KUUTILS::POPUPERRORMESSAGE(KUUTILS::file_failure_message("Cannot include", CURRENT_QUESTION_NAME,
                                                                 std::string("its name holds ") + *brace));
      else
        return CURRENT_QUESTION_NAME;
    }
  }

  [[noreturn]] void unit_not_made(const std::string& OVR_PATH, const std::error_code& error) override {
    KUUTILS::POPUPMESSAGE("Catastrophic Error", "Failed to Create " + OVR_PATH);
    throw tk::ProgramExit(kGaveUp, unit_failure(OVR_PATH, error), tk::ProgramExit::Stream::err);
  }

  [[noreturn]] void unit_not_written(const std::string& OVR_PATH, const std::error_code& error) override {
    tk::io_error_exit(OVR_PATH, error);
  }

  // By their names alone: W is narrow.
  std::string check_name(const std::string& path) const override {
    return tk::shown_name(std::filesystem::path(path).filename().string());
  }

  // An ending signal waits for the checks' temporary directories to go.
  void begin_checks() override { interrupts_.emplace(); }

  void not_checked(std::optional<int> question, const std::string& why) override {
    if (question)
      report_progress_lines("Question " + std::to_string(*question) + " not checked: " + why + "\n");
    else
      report_progress_lines("Questions not checked: " + why + "\n");
  }

  void findings(const QuestionFile&, const QuestionCheck& check) override { report_progress_lines(check.findings); }

  [[noreturn]] void checks_interrupted(int signal) override {
    interrupts_.reset();
    tk::end_by_signal(signal);
  }

  // Once every question is checked and its findings are in W, the teacher decides on those with
  // problems at once.
  void checks_done(const std::vector<int>& with_problems) override {
    stop_holding_signals_back();
    if (with_problems.empty()) return;
    const std::string which = questions_with_problems(with_problems);
    std::string header = which;
    header.front() = 'Q';
    if (header.size() > KUUTILS::header_room())
      header = std::to_string(with_problems.size()) + " questions have problems";
    bool escaped = false;
    if (!KUUTILS::POPUPYESNO(header, "Bind anyway?", 'N', escaped))
      throw tk::ProgramExit(kGaveUp, which + "; no unit was replaced", tk::ProgramExit::Stream::err);
  }

  void run_make(const std::string& A_NUMBER_OF_QUESTIONS) override {
    tk::CLRSCR();
    ZELEXECDOS(A_NUMBER_OF_QUESTIONS);
    tk::CLRSCR();
  }

  // Said once the screen is restored, where it stays in the shell's view.
  [[noreturn]] void test_ready(const std::string& program) override { tk::end_program(0, how_to_start(program)); }

 private:
  // Nothing runs while the teacher answers, when the terminal's own handling of signals is back; a
  // signal that came meanwhile ends binder now.
  void stop_holding_signals_back() {
    if (!interrupts_) return;
    const int signal = interrupts_->signal();
    interrupts_.reset();
    if (signal != 0) tk::end_by_signal(signal);
  }

  std::unique_ptr<tk::RAWWINDOW> W;
  // The file name field of the file dialogs.
  std::string CURRENT_QUESTION_NAME;
  std::optional<tk::DeferredInterrupts> interrupts_;
};

}  // namespace

void MAIN(bool check_questions) {
  tk::REINITCRT();
  KUUTILS::INSTALLKEYHELP();
  tk::CLRSCR();
  ScreenFrontEnd screen;
  bind_test(screen, check_questions);
}

}  // namespace KUTEST
