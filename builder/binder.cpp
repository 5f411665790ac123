#include <cstdio>

#include "bind_without_dialogs.h"
#include "command_line.h"
#include "example_kit.h"
#include "dialogs/settings.h"
#include "kutest.h"
#include "toolkit/command_line.h"
#include "toolkit/program_main.h"
#include "toolkit/version.h"

int main(int argc, char* argv[]) {
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::BINDER);
  try {
    const KUTEST::BINDER_COMMAND command = KUTEST::read_binder_command_line(argc, argv);
    switch (command.mode) {
      case KUTEST::BINDER_MODE::HELP: std::fputs(KUTEST::BINDER_USAGE, stdout); return 0;
      case KUTEST::BINDER_MODE::VERSION: std::printf("binder %s\n", tk::PROGRAM_VERSION); return 0;
      case KUTEST::BINDER_MODE::WITHOUT_DIALOGS: return KUTEST::BIND_WITHOUT_DIALOGS(command);
      case KUTEST::BINDER_MODE::INIT: return KUTEST::COPY_EXAMPLE_KIT();
      case KUTEST::BINDER_MODE::DIALOGS: break;
    }
    return tk::run_program(KUTEST::MAIN);
  } catch (const tk::USAGE_ERROR& e) {
    std::fprintf(stderr, "binder: %s (binder --help lists what it takes)\n", e.what());
    return 2;
  }
}
