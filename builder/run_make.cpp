/*
 * Runs make through the command processor and ends the program with kGaveUp when the processor
 * cannot be started or make fails. EXECDOS calls back at the stages of the run, and the callback
 * saves the screen, prompts the user and restores the screen. The saved cells and the screen size
 * are locals that those calls share by reference.
 */
#include "builder/run_make.h"

#include <vector>

#include "builder/exit_status.h"
#include "dialogs/popups.h"
#include "toolkit/crt.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"

namespace KUTEST {

std::string make_command_line(const std::string& A_NUMBER_OF_QUESTIONS) {
  return "make -fTESTRUN" + A_NUMBER_OF_QUESTIONS;
}

void ZELEXECDOS(const std::string& A_NUMBER_OF_QUESTIONS) {
  // Measured once, so that saving and restoring cover the same rectangle.
  const int width = tk::CURRENTWIDTH(), height = tk::SCREENHEIGHT();
  // The whole screen while make has it.
  std::vector<tk::Cell> saved_screen;
  const auto MYEXECDOSPROC = [&](tk::ACTIONCODETYPE ACTIONCODE, std::uint16_t /*PARAM*/) {
    switch (ACTIONCODE) {
      case tk::EXECSAVESCREEN: tk::SAVEWINDOW(1, 1, width, height, saved_screen); break;
      case tk::EXECPAUSEAFTERRUN:
        tk::console_write("Press <ENTER>...");
        tk::console_read_line();
        break;
      case tk::EXECRESTORESCREEN: tk::RESTOREWINDOW(1, 1, width, height, saved_screen); break;
      case tk::EXECBEFORERUN: tk::console_write("Ctrl-C stops the build.\n"); break;
      case tk::EXECSHOWMEMORY: break;
    }
  };
  const int CODE = tk::EXECDOS(make_command_line(A_NUMBER_OF_QUESTIONS), MYEXECDOSPROC);
  // Two separate results: CODE tells whether the command could be run at all, and DOSEXITCODE
  // below, read only when CODE is 0, what make itself returned.
  if (CODE != 0) {
    KUUTILS::POPUPERRORMESSAGE("DOS ERROR " + tk::LONG2STR(CODE));
    saved_screen.clear();
    KUUTILS::POPUPERRORMESSAGE("ABORTING...");
    tk::end_program(kGaveUp);
  }
  // A failed build leaves an old test program, or none: that must not pass for success.
  if (const int status = tk::DOSEXITCODE(); status != 0) {
    KUUTILS::POPUPERRORMESSAGE("make failed, exit status " + tk::LONG2STR(status));
    tk::end_program(kGaveUp);
  }
}

}  // namespace KUTEST
