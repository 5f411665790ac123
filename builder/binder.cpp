/*
 * Turns the command line into one of binder's modes and hands that mode's result back as the exit
 * status. The look of the dialogs is set before any mode runs, since confirmation_prompt measures
 * the directory against that band. A failure of the harness cache is told last and leaves the
 * status as it was.
 */
#include <string>

#include "builder/bind_without_dialogs.h"
#include "builder/command_line.h"
#include "builder/dialog_settings.h"
#include "builder/example_kit.h"
#include "builder/kutest.h"
#include "check/harness_cache.h"
#include "dialogs/settings.h"
#include "toolkit/program_main.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/version.h"

namespace {

int run_binder(int argc, char* argv[]) {
  try {
    const KUTEST::BinderCommand command = KUTEST::read_binder_command_line(argc, argv);
    switch (command.mode) {
      case KUTEST::BinderMode::help: return tk::show_on_standard_output("binder", KUTEST::kBinderUsage);
      case KUTEST::BinderMode::version:
        return tk::show_on_standard_output("binder", std::string("binder ") + tk::kProgramVersion + "\n");
      case KUTEST::BinderMode::without_dialogs: return KUTEST::bind_without_dialogs(command);
      case KUTEST::BinderMode::init: return KUTEST::copy_example_kit();
      case KUTEST::BinderMode::dialogs: break;
    }
    // Only the dialogs mode gets here, by its break; the other cases return from the switch.
    return tk::run_program("binder", [&] { KUTEST::MAIN(command.check_questions); });
  } catch (const tk::UsageError& e) {
    // A command line binder cannot take ends with 2, apart from kGaveUp's 1, so a script can tell
    // the two.
    tk::show_on_standard_error("binder", std::string(e.what()) + " (binder --help lists what it takes)");
    return 2;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  tk::take_file_size_limit_as_error();
  KUUTILS::use_settings(KUTEST::kBinderDialogs);
  const int status = run_binder(argc, argv);
  // Once, however many questions were checked, and once the screen is the shell's again.
  if (const auto failure = check::harness_cache_failure()) tk::show_on_standard_error("binder", *failure);
  return status;
}
