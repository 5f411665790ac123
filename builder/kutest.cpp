#include "builder/kutest.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "builder/checks_in_window.h"
#include "builder/confirmation_prompt.h"
#include "builder/example_kit.h"
#include "builder/progress_window.h"
#include "builder/question_units.h"
#include "builder/required_files.h"
#include "builder/run_make.h"
#include "builder/run_state.h"
#include "builder/saved_values.h"
#include "builder/test_units.h"
#include "dialogs/existing_file.h"
#include "dialogs/key_help.h"
#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {
namespace {

// Checks the required files in order and reports each in W; false at the first one missing.
bool required_files_found() {
  const auto W = open_progress_window();
  for (const std::string& name : REQUIRED_FILES) {
    std::string PATH_FOUND;
    if (!LOCATE_FILE(name, PATH_FOUND)) {
      KUUTILS::POPUPERRORMESSAGE("Could not find " + name + " aborting");
      return false;
    }
    report_progress(name + " found...." + tk::shown_name(PATH_FOUND));
  }
  return true;
}

void ask_number_of_questions(RunState& run) {
  for (;;) {
    run.A_NUMBER_OF_QUESTIONS = "4";
    KUUTILS::POPUPGETSTRING("How many questions on test?", "Enter a number[1..9]", true, true, 1,
                            run.A_NUMBER_OF_QUESTIONS);
    const auto n = tk::STR2INT(run.A_NUMBER_OF_QUESTIONS);
    if (n && *n >= 1 && *n <= 9) {
      run.NUMBER_OF_QUESTIONS = *n;
      return;
    }
  }
}

}  // namespace

void MAIN(bool check_questions) {
  tk::REINITCRT();
  KUUTILS::INSTALLKEYHELP();
  RunState run;
  tk::CLRSCR();
  // Nothing can be built in a directory that is gone, and the root must not stand in for it.
  const std::optional<std::string> here = tk::working_directory();
  if (!here) {
    KUUTILS::POPUPERRORMESSAGE(std::string(tk::EMPATHNOTFOUND));
    tk::end_program(kGaveUp);
  }
  run.CURRENT_DIRECTORY = *here;
  if (!required_files_found()) {
    tk::CLRSCR();
    tk::end_program(kGaveUp, kKitHint);
  }
  bool escaped = false;
  if (!KUUTILS::POPUPYESNO("Is it OK to continue?", confirmation_prompt(tk::shown_name(run.CURRENT_DIRECTORY)), 'N',
                           escaped))
    return;
  ask_number_of_questions(run);
  run.CURRENT_QUESTION_NAME = "TESTRUN" + run.A_NUMBER_OF_QUESTIONS;
  // Any file chosen will do: make is run on the makefile of this name all the same.
  if (!tk::EXISTONPATH(run.CURRENT_QUESTION_NAME))
    while (!KUUTILS::POPUPGETEXISTINGFILE("Obtaining Existing Question", "File name for question number TESTRUN: ", 8,
                                          "PAS", run.CURRENT_QUESTION_NAME)) {
    }
  {
    const auto W = open_progress_window();
    // Every unit is written beside its place first; none replaces an earlier one before all are
    // written, and checked.
    TestUnits units;
    for (int question = 1; question <= run.NUMBER_OF_QUESTIONS; ++question)
      units.add(generate_question_unit(run, question));
    if (check_questions) check_questions_in_window(units);
    if (const auto refused = units.put_in_place()) {
      KUUTILS::POPUPMESSAGE("Catastrophic Error", "Failed to Create " + refused->OVR_PATH);
      throw tk::ProgramExit(kGaveUp, unit_failure(refused->OVR_PATH, refused->error), tk::ProgramExit::Stream::err);
    }
    remove_stale_saved_values(units.written(), run.CURRENT_DIRECTORY, report_progress);
  }
  tk::CLRSCR();
  if (const std::error_code ec = tk::set_working_directory(run.CURRENT_DIRECTORY))
    tk::io_error_exit(run.CURRENT_DIRECTORY, ec);
  ZELEXECDOS(run.A_NUMBER_OF_QUESTIONS);
  tk::CLRSCR();
}

}  // namespace KUTEST
