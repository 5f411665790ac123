#include <iostream>

#include "check_command.h"
#include "dialogs/settings.h"
#include "editor.h"
#include "toolkit/program_main.h"

int main(int argc, char* argv[]) {
  if (const auto status = KUPROCS::check_command_line(argc, argv, std::cout, std::cerr)) return *status;
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
  return tk::run_program(KUPROCS::MAIN);
}
