#pragma once
// binder's bind, one sequence for the screen and for scripts: the required files, the
// confirmation, the number of questions, the makefile, one unit per question written beside its
// place, the check of the questions the units include, the units put in place together, the .SAV
// files that no longer fit, make, and how to start the test program make built. A front end asks
// and tells: through the dialogs and the progress window W (KUTEST::MAIN), or in lines on
// standard output and error (binder -n). Where a step of the front end ends the bind, it ends it
// through tk::ProgramExit.

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "builder/question_checks.h"

namespace KUTEST {

class BindFrontEnd {
 public:
  virtual ~BindFrontEnd() = default;

  // The directory the test is built in: the units and the .SAV files are there, and make runs
  // there.
  virtual std::string working_directory() = 0;

  // Progress lines between show_progress() and hide_progress() go to W on the screen; a front end
  // that ends the bind with W shown closes it.
  virtual void show_progress() = 0;
  virtual void hide_progress() = 0;
  virtual void report(const std::string& line) = 0;
  // A name on disk as a line shows it.
  virtual std::string shown_name(const std::string& name) const = 0;

  // Ends the bind: a required file is missing (`message` says which).
  [[noreturn]] virtual void required_file_missing(const std::string& message) = 0;
  // Whether the bind goes on in `directory`.
  virtual bool confirmed(const std::string& directory) = 0;
  // From 1 to 9.
  virtual int number_of_questions() = 0;
  // Makes sure of the makefile `name`, or ends the bind.
  virtual void find_makefile(const std::string& name) = 0;
  // Before the first unit is written: files given beforehand are looked at here, so that a
  // mistyped name changes nothing.
  virtual void before_units() = 0;
  // A point where binder may end: it ends the bind when an ending signal was held back meanwhile,
  // so that it never ends halfway through a unit.
  virtual void end_if_interrupted() = 0;

  // The prototype unit of question `question`.
  virtual std::string prototype(int question) = 0;
  // Ends the bind: the prototype cannot be read (`message` gives the status).
  [[noreturn]] virtual void prototype_unreadable(const std::string& message) = 0;
  // The include file for a line of question `question`'s unit that names the default question
  // file.
  virtual std::string include_file(int question) = 0;
  // Ends the bind: the unit `OVR_PATH` could not be made, or could not take its place.
  [[noreturn]] virtual void unit_not_made(const std::string& OVR_PATH, const std::error_code& error) = 0;
  // Ends the bind: the unit `OVR_PATH` was made but could not be written whole.
  [[noreturn]] virtual void unit_not_written(const std::string& OVR_PATH, const std::error_code& error) = 0;

  // The check of the questions. The name a file the units include (`path`) is checked by.
  virtual std::string check_name(const std::string& path) const = 0;
  // The checks start.
  virtual void begin_checks() = 0;
  // A file's check could not run: question `question`'s, or none could (no question).
  virtual void not_checked(std::optional<int> question, const std::string& why) = 0;
  // The problems and warnings of a file that was checked.
  virtual void findings(const QuestionFile& file, const QuestionCheck& check) = 0;
  // Ends the bind: an ending signal stopped the checks, which have all ended.
  [[noreturn]] virtual void checks_interrupted(int signal) = 0;
  // Every check has ended and been reported; `with_problems` are the questions found with
  // problems, in order. The bind goes on when this returns.
  virtual void checks_done(const std::vector<int>& with_problems) = 0;

  // Runs make on "TESTRUN" + A_NUMBER_OF_QUESTIONS, with the working directory current; returns
  // only when make built the test.
  virtual void run_make(const std::string& A_NUMBER_OF_QUESTIONS) = 0;
  // make built the test program `program` (its full path): binder says how to start it.
  virtual void test_ready(const std::string& program) = 0;
};

// Binds a test through `front`, each question checked before its unit takes its place unless
// `check_questions` is false. Returns once make has run, or when the bind was not confirmed.
void bind_test(BindFrontEnd& front, bool check_questions);

}  // namespace KUTEST
