#include "builder/question_units.h"

#include <system_error>

#include "builder/progress_window.h"
#include "builder/unit_rewriting.h"
#include "dialogs/existing_file.h"
#include "dialogs/file_messages.h"
#include "dialogs/popups.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/staged_file.h"
#include "toolkit/system/string_array.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {
namespace {

// Asks until a file is chosen: neither file dialog of a unit can be cancelled.
void choose_file(const std::string& header, const std::string& prompt, const std::string& default_ext,
                 std::string& name) {
  while (!KUUTILS::POPUPGETEXISTINGFILE(header, prompt, 8, default_ext, name)) {
  }
}

// An include directive, as the compiler reads one whatever the case.
bool is_include_line(const std::string& line) { return tk::STUPCASE(tk::TRIMSPACES(line).substr(0, 4)) == "{$I "; }

// The include directives among the lines of a unit.
std::vector<std::string> include_lines(const tk::STRINGARRAY& lines) {
  std::vector<std::string> found;
  for (std::size_t i = 1; i <= lines.NUMSTRINGS(); ++i)
    if (is_include_line(lines.GETSTRING(i))) found.push_back(lines.GETSTRING(i));
  return found;
}

void change_back(const std::string& directory) {
  if (const std::error_code ec = tk::set_working_directory(directory)) tk::io_error_exit(directory, ec);
}

}  // namespace

std::string unit_name(int question) { return "Q" + std::to_string(question) + "OVR.PAS"; }

StagedUnit generate_question_unit(RunState& run, int question) {
  const std::string T_Q_NUMBER = tk::LONG2STR(question);
  run.CURRENT_QUESTION_NAME = "PROTOTYP";
  choose_file("Obtaining Existing Question", "File name for question number " + T_Q_NUMBER, "PAS",
              run.CURRENT_QUESTION_NAME);
  std::uint16_t INITSTATUS = 0;
  const auto TEXT_LINES = tk::STRINGARRAY::READTEXT(run.CURRENT_QUESTION_NAME, INITSTATUS);
  if (!TEXT_LINES) {
    KUUTILS::POPUPMESSAGE("Catastrophic Error", "Failed to Create StringArray, Status = " + tk::LONG2STR(INITSTATUS));
    tk::end_program(kGaveUp);
  }
  change_back(run.CURRENT_DIRECTORY);
  const std::string OVR_PATH = unit_name(question);
  const auto include_file = [&] {
    // The compiler would wait on a FIFO or read a device without end, and a name with a brace
    // cannot be included: such a name is refused, and the teacher, who may rename or move the
    // file meanwhile, chooses again.
    for (;;) {
      run.CURRENT_QUESTION_NAME = "*.IN1";
      choose_file("For Question Number " + T_Q_NUMBER, "To be used instead of INITQUES.IN1: ", "IN1",
                  run.CURRENT_QUESTION_NAME);
      if (tk::name_use(run.CURRENT_QUESTION_NAME).kind != tk::NameUse::file)
        KUUTILS::POPUPERRORMESSAGE(
            KUUTILS::file_failure_message("Cannot include", run.CURRENT_QUESTION_NAME, tk::not_a_regular_file()));
      else if (const std::optional<char> brace = brace_in(run.CURRENT_QUESTION_NAME))
        KUUTILS::POPUPERRORMESSAGE(KUUTILS::file_failure_message("Cannot include", run.CURRENT_QUESTION_NAME,
                                                                 std::string("its name holds ") + *brace));
      else
        break;
    }
    report_progress(OVR_PATH + " uses " + tk::shown_name(run.CURRENT_QUESTION_NAME));
    return run.CURRENT_QUESTION_NAME;
  };
  StagedUnit unit = write_question_unit(OVR_PATH, *TEXT_LINES, T_Q_NUMBER, include_file);
  if (!unit.written.created) {
    KUUTILS::POPUPMESSAGE("Catastrophic Error", "Failed to Create " + OVR_PATH);
    throw tk::ProgramExit(kGaveUp, unit_failure(OVR_PATH, unit.written.error), tk::ProgramExit::Stream::err);
  }
  if (unit.written.error) tk::io_error_exit(OVR_PATH, unit.written.error);
  return unit;
}

StagedUnit write_question_unit(const std::string& OVR_PATH, const tk::STRINGARRAY& TEXT_LINES,
                               const std::string& T_Q_NUMBER, const std::function<std::string()>& include_file) {
  StagedUnit unit{OVR_PATH, std::make_unique<tk::StagedFile>(OVR_PATH), {}};
  UnitWritten& written = unit.written;
  std::uint16_t status = 0;
  if (tk::name_use(OVR_PATH).taken())
    if (const auto before = tk::STRINGARRAY::READTEXT(OVR_PATH, status)) written.includes_before = include_lines(*before);
  tk::StagedFile& OUTFILE = *unit.OUTFILE;
  if ((written.error = OUTFILE.create())) {
    written.created = false;
    return unit;
  }
  const auto chosen = [&] { return written.include_files.emplace_back(include_file()); };
  for (std::size_t i = 1; i <= TEXT_LINES.NUMSTRINGS(); ++i) {
    const std::string S_TEMP = rewrite_line(TEXT_LINES.GETSTRING(i), T_Q_NUMBER, chosen);
    if (is_include_line(S_TEMP)) written.includes.push_back(S_TEMP);
    if ((written.error = OUTFILE.write(S_TEMP + "\r\n"))) return unit;
  }
  written.error = OUTFILE.finish();
  return unit;
}

std::string unit_failure(const std::string& OVR_PATH, const std::error_code& error) {
  return OVR_PATH + ": " + error.message() + "; no unit was replaced";
}

}  // namespace KUTEST
