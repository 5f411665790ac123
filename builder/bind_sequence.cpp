/*
 * Takes a test from its required files to a finished program, putting every question and message
 * to the user through the front end. bind_test writes a unit for each question, has the included
 * questions checked when asked, puts the units in place and only then runs make. The working
 * directory noted at the start is the fixed point: it is restored after each prototype is read and
 * again before make.
 */
#include "builder/bind_sequence.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include "builder/question_units.h"
#include "builder/required_files.h"
#include "builder/saved_values.h"
#include "builder/test_program.h"
#include "builder/test_units.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_array.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {
namespace {

void change_back(const std::string& CURRENT_DIRECTORY) {
  if (const std::error_code ec = tk::set_working_directory(CURRENT_DIRECTORY))
    tk::io_error_exit(CURRENT_DIRECTORY, ec);
}

void find_required_files(BindFrontEnd& front) {
  front.show_progress();
  for (const std::string& name : REQUIRED_FILES) {
    std::string PATH_FOUND;
    if (!LOCATE_FILE(name, PATH_FOUND)) front.required_file_missing("Could not find " + name + " aborting");
    front.report(name + " found...." + front.shown_name(PATH_FOUND));
  }
  front.hide_progress();
}

// Question n's unit, written beside its place.
StagedUnit write_unit(BindFrontEnd& front, int question, const std::string& CURRENT_DIRECTORY) {
  front.end_if_interrupted();
  const std::string T_Q_NUMBER = tk::LONG2STR(question);
  std::uint16_t INITSTATUS = 0;
  const auto TEXT_LINES = tk::STRINGARRAY::READTEXT(front.prototype(question), INITSTATUS);
  // The front end's call must not return here, because TEXT_LINES is dereferenced below.
  if (!TEXT_LINES) front.prototype_unreadable("Failed to Create StringArray, Status = " + tk::LONG2STR(INITSTATUS));
  // A file dialog may have left the working directory.
  change_back(CURRENT_DIRECTORY);
  const std::string OVR_PATH = unit_name(question);
  // The include file is asked for from inside write_question_unit, through this function, so the
  // prototype has been read before the user is asked for it.
  StagedUnit unit = write_question_unit(OVR_PATH, *TEXT_LINES, T_Q_NUMBER, [&] {
    const std::string include = front.include_file(question);
    front.report(OVR_PATH + " uses " + front.shown_name(include));
    return include;
  });
  // Two failures are told apart: a unit whose file couldn't be created, and one that was created
  // but not fully written.
  if (!unit.written.created) front.unit_not_made(OVR_PATH, unit.written.error);
  if (unit.written.error) front.unit_not_written(OVR_PATH, unit.written.error);
  return unit;
}

// Checks the questions the written units include, each file once for its question.
void check_included_questions(BindFrontEnd& front, const TestUnits& units) {
  const std::vector<QuestionFile> files =
      question_files(units.written(), [&](const std::string& path) { return front.check_name(path); });
  front.begin_checks();
  QuestionChecks checks(files);
  std::vector<int> with_problems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int question = files[i].question;
    front.report("Checking question " + std::to_string(question) + " (" + files[i].name + ")...");
    const QuestionCheck check = checks.check(i);
    if (check.signal != 0) {
      checks.wait();
      front.checks_interrupted(check.signal);
    }
    // A missing compiler concerns no single question, so it is reported without a number and ends
    // the loop. Any other reason for not checking is reported for its question, and the next file
    // follows.
    if (check.no_compiler) {
      front.not_checked(std::nullopt, check.not_checked);
      break;
    }
    if (!check.checked) {
      front.not_checked(question, check.not_checked);
      continue;
    }
    front.findings(files[i], check);
    // Looking at the last entry alone is enough while the files of one question stand together:
    // problems in files of questions 2, 2 and 3 give {2, 3}.
    if (check.problems != 0 && (with_problems.empty() || with_problems.back() != question))
      with_problems.push_back(question);
  }
  checks.wait();
  front.checks_done(with_problems);
}

}  // namespace

void bind_test(BindFrontEnd& front, bool check_questions) {
  const std::string CURRENT_DIRECTORY = front.working_directory();
  find_required_files(front);
  // Declining ends the run before any unit is written or make is started.
  if (!front.confirmed(CURRENT_DIRECTORY)) return;
  const int NUMBER_OF_QUESTIONS = front.number_of_questions();
  const std::string A_NUMBER_OF_QUESTIONS = tk::LONG2STR(NUMBER_OF_QUESTIONS);
  front.find_makefile("TESTRUN" + A_NUMBER_OF_QUESTIONS);
  front.before_units();
  {
    front.show_progress();
    // Every unit is written beside its place first; none replaces an earlier one before all are
    // written, and checked.
    TestUnits units;
    for (int question = 1; question <= NUMBER_OF_QUESTIONS; ++question)
      units.add(write_unit(front, question, CURRENT_DIRECTORY));
    if (check_questions) check_included_questions(front, units);
    // This is the last look for an interrupt before put_in_place starts to replace the units of an
    // earlier test.
    front.end_if_interrupted();
    if (const auto refused = units.put_in_place()) front.unit_not_made(refused->OVR_PATH, refused->error);
    remove_stale_saved_values(units.written(), CURRENT_DIRECTORY, [&](const std::string& line) { front.report(line); });
    front.hide_progress();
  }
  change_back(CURRENT_DIRECTORY);
  // The programs already there must be noted before make runs, since program_made compares against
  // them to tell what make produced. If it finds none, no test is announced.
  const Programs before_make = programs_in(CURRENT_DIRECTORY);
  front.run_make(A_NUMBER_OF_QUESTIONS);
  if (const std::optional<std::filesystem::path> program = program_made(CURRENT_DIRECTORY, before_make))
    front.test_ready(program->string());
}

}  // namespace KUTEST
