#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "check_command.h"
#include "command_line.h"
#include "dialogs/settings.h"
#include "editor.h"
#include "export_command.h"
#include "toolkit/command_line.h"
#include "toolkit/program_main.h"
#include "toolkit/version.h"

int main(int argc, char* argv[]) {
  // The export and the check run without a terminal: nothing of the editor is started for them.
  if (argc > 1 && std::string_view(argv[1]) == "--export")
    return KUPROCS::run_export(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (const auto status = KUPROCS::check_command_line(argc, argv, std::cout, std::cerr)) return *status;
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
  try {
    const KUPROCS::QUILL_COMMAND command = KUPROCS::read_quill_command_line(argc, argv);
    switch (command.mode) {
      case KUPROCS::QUILL_MODE::HELP: std::fputs(KUPROCS::QUILL_USAGE, stdout); return 0;
      case KUPROCS::QUILL_MODE::VERSION: std::printf("quill %s\n", tk::PROGRAM_VERSION); return 0;
      case KUPROCS::QUILL_MODE::EDIT: break;
    }
    KUPROCS::OPENING opening = command.question ? KUPROCS::opening_for(*command.question) : KUPROCS::OPENING{};
    return tk::run_program([&] { KUPROCS::MAIN(std::move(opening)); });
  } catch (const tk::USAGE_ERROR& e) {
    std::fprintf(stderr, "quill: %s (quill --help lists what it takes)\n", e.what());
    return 2;
  } catch (const KUPROCS::OPENING_ERROR& e) {
    std::fprintf(stderr, "quill: %s\n", e.what());
    return 1;
  }
}
