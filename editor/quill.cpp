/*
 * Reads the command line, runs the mode it asks for and turns the result into the exit status.
 * Help, version, check, export and results return straight from the switch, while edit goes on to
 * set up the dialogs, settle the opening and run the editor inside run_program. main wraps this
 * with the file size limit set beforehand and the harness cache's failure reported afterwards.
 */
#include <iostream>
#include <string>
#include <vector>

#include "check/harness_cache.h"
#include "dialogs/settings.h"
#include "editor/check_command.h"
#include "editor/command_line.h"
#include "editor/dialog_settings.h"
#include "editor/export_command.h"
#include "editor/main_loop.h"
#include "editor/results_command.h"
#include "toolkit/program_main.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/version.h"

namespace {

int run_quill(int argc, char* argv[]) {
  try {
    const KUPROCS::QuillCommand command = KUPROCS::read_quill_command_line(argc, argv);
    switch (command.mode) {
      case KUPROCS::QuillMode::help: return tk::show_on_standard_output("quill", KUPROCS::kQuillUsage);
      case KUPROCS::QuillMode::version:
        return tk::show_on_standard_output("quill", std::string("quill ") + tk::kProgramVersion + "\n");
      // The check and the export run without a terminal: nothing of the editor is started for them.
      case KUPROCS::QuillMode::check:
        return KUPROCS::check_library_files(command.libraries, command.checking, std::cout, std::cerr,
                                            command.choices);
      case KUPROCS::QuillMode::export_bank:
        return KUPROCS::export_question(command.exporting, check::draw_question, std::cout, std::cerr);
      case KUPROCS::QuillMode::results:
        return KUPROCS::report_results(command.results, check::draw_question, std::cout, std::cerr);
      case KUPROCS::QuillMode::edit: break;
    }
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    // Settled before run_program starts, so a name or file that will not do is reported by the
    // handlers below without the editor having run. No operand gives a default Opening.
    question::Opening opening = command.question ? question::opening_for(*command.question) : question::Opening{};
    std::vector<std::string> notes;
    // The notes are kept outside the lambda so that they can be printed after run_program has
    // returned.
    const int status = tk::run_program("quill", [&] { notes = KUPROCS::MAIN(std::move(opening)); });
    for (const std::string& note : notes) tk::show_on_standard_error("quill", note);
    return status;
  } catch (const tk::UsageError& e) {
    tk::show_on_standard_error("quill", std::string(e.what()) + " (quill --help lists what it takes)");
    // Wrong usage ends with 2, a question file that cannot be opened with 1.
    return 2;
  } catch (const question::OpeningError& e) {
    tk::show_on_standard_error("quill", e.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  tk::take_file_size_limit_as_error();
  const int status = run_quill(argc, argv);
  // Once, whatever drew how often, and once the screen is the shell's again.
  if (const auto failure = check::harness_cache_failure()) tk::show_on_standard_error("quill", *failure);
  return status;
}
