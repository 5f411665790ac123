// The commands that act on the question as a whole: New, Save as, Change and Quit.

#include "dialogs/fitted_path.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "editor/editor.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

void EDITOR::new_question() {
  if (!KUUTILS::CONFIRMACTION("Re-Initializing entire system.")) return;
  START_UP_AGAIN();
  STARTING = true;
}

void EDITOR::save_as() {
  TEMP_STRING = QUESTION_NAME;
  const std::string old_name_string = QUESTION_NAME_STRING;
  QUESTION_NAME_STRING.clear();
  if (!KUUTILS::popup_get_disk_name("Saving, old name =" + tk::shown_name(QUESTION_NAME), "New name =", true, true, 8,
                                    QUESTION_NAME))
    QUESTION_NAME = TEMP_STRING;
  QUESTION_NAME_STRING = QUESTION_DIRECTORY + QUESTION_NAME + ".LIB";
  // A question that could not be stored under the new name is still the old file's: Save offers
  // that file again and Save as the old name.
  if (SAVE_NEW_QUESTION() == SaveOutcome::failed) {
    QUESTION_NAME = TEMP_STRING;
    QUESTION_NAME_STRING = old_name_string;
  }
}

void EDITOR::change_directory() {
  OLD_QUESTION_PATH = QUESTION_PATH;
  // A directory too deep for the header shows its end; the field still holds all of it.
  KUUTILS::popup_get_disk_name(
      KUUTILS::fit_path("Old Directory andPath = ", tk::shown_name(QUESTION_PATH), "", KUUTILS::header_room()),
      "Enter new Directory and Path", true, true, 79, QUESTION_PATH);
  if (!QUESTION_PATH.empty()) {
    if (tk::change_directory(QUESTION_PATH)) {
      // The path as typed is upper case; the directory keeps the name the system gives it.
      QUESTION_PATH = tk::current_directory();
    } else {
      KUUTILS::POPUPERRORMESSAGE("Invalid Path");
      QUESTION_PATH = OLD_QUESTION_PATH;
    }
  }
  QUESTION_NAME_STRING = tk::ADDBACKSLASH(QUESTION_PATH) + QUESTION_NAME + ".LIB";
}

void EDITOR::quit() {
  if (QUESTION_SAVED) {
    CLEAN_UP();
    FINISHED = true;
    return;
  }
  STRING_OUT = "N";
  KUUTILS::POPUPGETSTRING("Question Not Saved Yet", "Quit Anyway (Y/N)", true, true, 1, STRING_OUT);
  if (!STRING_OUT.empty() && STRING_OUT[0] == 'Y') FINISHED = true;
}

}  // namespace KUPROCS
