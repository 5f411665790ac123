/*
 * Runs the editor from its opening question to Quit. MainLoop::run sets up the screen and the
 * document, then repeats menu_cycle, which builds a new menu, waits for a choice and passes its
 * code to run_command. The commands all work on the one document the loop refers to. They steer
 * the loop through two flags: STARTING protects the item commands in the next menu, and FINISHED
 * ends the run.
 */
#include "editor/main_loop.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "dialogs/directory_viewer.h"
#include "dialogs/key_help.h"
#include "editor/commands.h"
#include "editor/include_file_notes.h"
#include "editor/main_menu.h"
#include "editor/unsaved_question.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

std::vector<std::string> MAIN(question::Opening opening) {
  question::QuestionDocument document;
  return MainLoop(document).run(std::move(opening));
}

std::vector<std::string> MainLoop::run(question::Opening opening) {
  // Set before the screen and the question are, and in force until run returns. It reaches the
  // document through this, so it sees whichever question is open when the ending comes.
  const tk::OnTermination keep(
      [this](std::string_view ending) { return keep_unsaved_question(document_, ending); });
  tk::REINITCRT();
  KUUTILS::INSTALLKEYHELP();
  tk::CLRSCR();
  STARTING = true;
  FINISHED = false;
  QUESTION_PATH = tk::current_directory();
  switch (opening.kind) {
    case question::Opening::Kind::ask_name:
      START_UP_AGAIN(document_);
      break;
    // A name given on the command line is the teacher's choice of a new question, and a loaded
    // one a question to work on: the first menu offers every command.
    case question::Opening::Kind::new_named:
      document_ = question::QuestionDocument::new_question(opening.name, opening.directory);
      STARTING = false;
      break;
    case question::Opening::Kind::loaded:
      // The items are taken without a test, so an opening of this kind must carry them.
      document_ = question::QuestionDocument::loaded(std::move(*opening.items), opening.file);
      STARTING = false;
      break;
  }
  do {
    menu_cycle();
  } while (!FINISHED);
  tk::CLRSCR();
  return include_file_notes(saved_, document_.QUESTION_NAME_STRING);
}

void MainLoop::menu_cycle() {
  tk::CLRSCR();
  // Never drawn, the help line stays on the screen when the cycle ends, until the next cycle's
  // screen is cleared.
  std::unique_ptr<tk::RAWWINDOW> help_line;
  // Declared after help_line and so destroyed before it: the menu's item procedure below holds a
  // reference to help_line.
  std::unique_ptr<tk::MENU> M;
  std::uint16_t STATUS = INITMENU2(M);
  if (STATUS != 0) tk::end_program(1, "Error initializing menu: " + tk::LONG2STR(STATUS));
  STATUS = INITHELPLINE(help_line);
  if (STATUS != 0) tk::end_program(1, "Error initializing help line: " + tk::LONG2STR(STATUS));
  MainKeysRow keys_row;
  keys_row.show();
  M->SETCURRENTITEMPROC(
      [&help_line](tk::MENUITEMNODE* item, tk::MENU* menu) { UPDATEHELPLINE(*help_line, item, menu); });
  // Items are protected only in a first cycle: a try at one says how to leave it.
  M->SETERRORPROC([](std::uint8_t unit, std::uint16_t& code, const std::string& msg) {
    // This procedure takes the place of the one INITMENU2 set, so the bell has to be rung from
    // here.
    ERRORHANDLER(unit, code, msg);
    if (code == tk::ECPROTECTEDITEM) show_on_keys_row(kFirstMenuNote);
  });
  show_menu_mouse();
  for (std::uint32_t code : kProtectedItems) STARTING ? M->PROTECTITEM(code) : M->UNPROTECTITEM(code);
  // Cleared before the command runs, so that New, chosen later in this same cycle, can set it
  // again for the next menu.
  STARTING = false;
  M->DRAW();
  M->PROCESS();
  M->ERASE();
  keys_row.take_off();
  // A menu left in some other way, neither by a selection nor by a key of kMenuKeys, runs nothing;
  // the next cycle then offers every command.
  if (M->GETLASTCOMMAND() == tk::CCSELECT) run_command(M->MENUCHOICE());
  for (const MenuKey& k : kMenuKeys)
    if (M->GETLASTCOMMAND() == k.command) run_command(k.code);
  tk::HIDEMOUSE();
}

void MainLoop::run_command(std::uint32_t code) {
  switch (code) {
    case MILOAD5: READ_OLD_QUESTION(document_); break;
    case MINEW12:
      if (new_question(document_)) STARTING = true;
      break;
    case MISAVE6: note_saved(SAVE_NEW_QUESTION(document_)); break;
    case MISAVE7: note_saved(save_as(document_)); break;
    case MIWRITE8: WRITE_NONOVERLAY(document_); break;
    case MIDIRECTORY9: KUUTILS::SHOW_CURRENT_DIRECTORY(); break;
    case MICHANGE10: change_directory(document_, QUESTION_PATH); break;
    case MIQUIT11:
      if (quit(document_)) FINISHED = true;
      break;
    case MICREATE1: create_item(document_); break;
    case MIEDIT2: edit_item(document_); break;
    case MIDELETE3: DELETESOMETHING(document_); break;
    case MILIST4: list_items(document_); break;
    case MIEXCHANGE13: exchange_items(document_); break;
    case MICHECK14: check_question(document_); break;
    default: break;
  }
}

void MainLoop::note_saved(SaveOutcome outcome) {
  const std::string& file = document_.QUESTION_NAME_STRING;
  // The name is read after the save has returned. Saving A, B and A again leaves A, B.
  if (outcome == SaveOutcome::stored && std::find(saved_.begin(), saved_.end(), file) == saved_.end())
    saved_.push_back(file);
}

}  // namespace KUPROCS
