#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "check_command.h"
#include "dialogs/settings.h"
#include "editor.h"
#include "export_command.h"
#include "toolkit/program_main.h"

int main(int argc, char* argv[]) {
  // The export runs without a terminal: nothing of the editor is started for it.
  if (argc > 1 && std::string_view(argv[1]) == "--export")
    return KUPROCS::run_export(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (const auto status = KUPROCS::check_command_line(argc, argv, std::cout, std::cerr)) return *status;
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
  return tk::run_program(KUPROCS::MAIN);
}
