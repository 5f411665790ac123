#include <memory>

#include "dialogs/key_help.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "editor/editor.h"
#include "editor/main_menu.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

void MAIN(question::Opening opening) {
  EDITOR editor;
  editor.RUN(std::move(opening));
}

void EDITOR::RUN(question::Opening opening) {
  const tk::OnTermination keep([this](std::string_view ending) { return keep_unsaved_question(ending); });
  tk::REINITCRT();
  KUUTILS::INSTALLKEYHELP();
  tk::CLRSCR();
  STARTING = true;
  FINISHED = false;
  QUESTION_PATH = tk::current_directory();
  switch (opening.kind) {
    case question::Opening::Kind::ask_name:
      START_UP_AGAIN();
      break;
    // A name given on the command line is the teacher's choice of a new question, and a loaded
    // one a question to work on: the first menu offers every command.
    case question::Opening::Kind::new_named:
      start_named(opening.name, opening.directory);
      STARTING = false;
      break;
    case question::Opening::Kind::loaded:
      take_loaded_question(std::move(*opening.items), opening.file);
      STARTING = false;
      break;
  }
  do {
    menu_cycle();
  } while (!FINISHED);
  tk::CLRSCR();
}

void EDITOR::START_UP_AGAIN() {
  tk::REINITCRT();
  if (!STARTING) CLEAN_UP();
  QUESTION_SAVED = false;
  ZELLINES.clear();
  QUESTION_NAME.clear();
  KUUTILS::popup_get_disk_name("Opening", "What name will this program use?", false, true, 8, QUESTION_NAME);
  QUESTION_DIRECTORY = tk::ADDBACKSLASH(tk::current_directory());
  QUESTION_NAME_STRING = QUESTION_DIRECTORY + QUESTION_NAME + ".LIB";
  QUESTION_EXT = ".LIB";
}

void EDITOR::start_named(const std::string& name, const std::string& directory) {
  QUESTION_SAVED = false;
  ZELLINES.clear();
  QUESTION_NAME = name;
  QUESTION_DIRECTORY = directory;
  QUESTION_NAME_STRING = QUESTION_DIRECTORY + QUESTION_NAME + ".LIB";
  QUESTION_EXT = ".LIB";
}

void EDITOR::CLEAN_UP() { ZELLINES.clear(); }

void EDITOR::menu_cycle() {
  tk::CLRSCR();
  std::unique_ptr<tk::MENU> M;
  STATUS = INITMENU2(M);
  if (STATUS != 0) tk::end_program(1, "Error initializing menu: " + tk::LONG2STR(STATUS));
  STATUS = INITHELPLINE(H);
  if (STATUS != 0) tk::end_program(1, "Error initializing help line: " + tk::LONG2STR(STATUS));
  draw_keys_row();
  M->SETCURRENTITEMPROC([this](tk::MENUITEMNODE* item, tk::MENU* menu) { UPDATEHELPLINE(*H, item, menu); });
  // Items are protected only in a first cycle: a try at one says how to leave it.
  M->SETERRORPROC([](std::uint8_t unit, std::uint16_t& code, const std::string& msg) {
    ERRORHANDLER(unit, code, msg);
    if (code == tk::ECPROTECTEDITEM) show_on_keys_row(kFirstMenuNote);
  });
  show_menu_mouse();
  for (std::uint32_t code : kProtectedItems) STARTING ? M->PROTECTITEM(code) : M->UNPROTECTITEM(code);
  STARTING = false;
  M->DRAW();
  M->PROCESS();
  M->ERASE();
  if (M->GETLASTCOMMAND() == tk::CCSELECT) run_command(M->MENUCHOICE());
  for (const MenuKey& k : kMenuKeys)
    if (M->GETLASTCOMMAND() == k.command) run_command(k.code);
  tk::HIDEMOUSE();
}

void EDITOR::run_command(std::uint32_t code) {
  switch (code) {
    case MILOAD5: READ_OLD_QUESTION(); break;
    case MINEW12: new_question(); break;
    case MISAVE6: SAVE_NEW_QUESTION(); break;
    case MISAVE7: save_as(); break;
    case MIWRITE8: WRITE_NONOVERLAY(); break;
    case MIDIRECTORY9: show_directory(); break;
    case MICHANGE10: change_directory(); break;
    case MIQUIT11: quit(); break;
    case MICREATE1: create_item(); break;
    case MIEDIT2: edit_item(); break;
    case MIDELETE3: DELETESOMETHING(); break;
    case MILIST4: list_items(); break;
    case MIEXCHANGE13: exchange_items(); break;
    case MICHECK14: check_question(); break;
    default: break;
  }
}

}  // namespace KUPROCS
