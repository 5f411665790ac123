#include <cstdio>
#include <iostream>
#include <string>

#include "check_command.h"
#include "command_line.h"
#include "dialogs/settings.h"
#include "editor.h"
#include "export_command.h"
#include "toolkit/command_line.h"
#include "toolkit/program_main.h"
#include "toolkit/version.h"

int main(int argc, char* argv[]) {
  try {
    const KUPROCS::QUILL_COMMAND command = KUPROCS::read_quill_command_line(argc, argv);
    switch (command.mode) {
      case KUPROCS::QUILL_MODE::HELP: return tk::show_on_standard_output("quill", KUPROCS::QUILL_USAGE);
      case KUPROCS::QUILL_MODE::VERSION:
        return tk::show_on_standard_output("quill", std::string("quill ") + tk::PROGRAM_VERSION + "\n");
      // The check and the export run without a terminal: nothing of the editor is started for them.
      case KUPROCS::QUILL_MODE::CHECK:
        return KUPROCS::check_library_file(command.library, command.draws, std::cout, std::cerr);
      case KUPROCS::QUILL_MODE::EXPORT:
        return KUPROCS::export_question(command.exporting, KUPROCS::draw_question, std::cout, std::cerr);
      case KUPROCS::QUILL_MODE::EDIT: break;
    }
    KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
    KUPROCS::OPENING opening = command.question ? KUPROCS::opening_for(*command.question) : KUPROCS::OPENING{};
    return tk::run_program("quill", [&] { KUPROCS::MAIN(std::move(opening)); });
  } catch (const tk::USAGE_ERROR& e) {
    std::fprintf(stderr, "quill: %s (quill --help lists what it takes)\n", e.what());
    return 2;
  } catch (const KUPROCS::OPENING_ERROR& e) {
    std::fprintf(stderr, "quill: %s\n", e.what());
    return 1;
  }
}
