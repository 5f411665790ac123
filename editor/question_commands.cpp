// The commands that act on the question as a whole: New, Save as, Change and Quit.

#include <string>

#include "dialogs/fitted_path.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "editor/commands.h"
#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

void START_UP_AGAIN(question::QuestionDocument& document) {
  tk::REINITCRT();
  // Discarded before the name is asked, without a further question (New has asked): nothing of
  // it is kept when quill is ended meanwhile.
  document = question::QuestionDocument();
  std::string QUESTION_NAME;
  KUUTILS::popup_get_disk_name("Opening", "What name will this program use?", false, true, 8, QUESTION_NAME);
  document = question::QuestionDocument::new_question(QUESTION_NAME, tk::ADDBACKSLASH(tk::current_directory()));
}

bool new_question(question::QuestionDocument& document) {
  if (!KUUTILS::CONFIRMACTION("Re-Initializing entire system.")) return false;
  START_UP_AGAIN(document);
  return true;
}

SaveOutcome save_as(question::QuestionDocument& document) {
  const std::string TEMP_STRING = document.QUESTION_NAME;
  const std::string old_name_string = document.QUESTION_NAME_STRING;
  document.QUESTION_NAME_STRING.clear();
  if (!KUUTILS::popup_get_disk_name("Saving, old name =" + tk::shown_name(document.QUESTION_NAME), "New name =", true,
                                    true, 8, document.QUESTION_NAME))
    document.QUESTION_NAME = TEMP_STRING;
  document.QUESTION_NAME_STRING = document.library_file();
  // A question that could not be stored under the new name is still the old file's: Save offers
  // that file again and Save as the old name.
  const SaveOutcome outcome = SAVE_NEW_QUESTION(document);
  if (outcome == SaveOutcome::failed) {
    document.QUESTION_NAME = TEMP_STRING;
    document.QUESTION_NAME_STRING = old_name_string;
  }
  return outcome;
}

void change_directory(question::QuestionDocument& document, std::string& QUESTION_PATH) {
  const std::string OLD_QUESTION_PATH = QUESTION_PATH;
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
  document.QUESTION_NAME_STRING = tk::ADDBACKSLASH(QUESTION_PATH) + document.QUESTION_NAME + ".LIB";
}

bool quit(question::QuestionDocument& document) {
  if (document.QUESTION_SAVED) {
    document.CLEAN_UP();
    return true;
  }
  std::string STRING_OUT = "N";
  KUUTILS::POPUPGETSTRING("Question Not Saved Yet", "Quit Anyway (Y/N)", true, true, 1, STRING_OUT);
  return !STRING_OUT.empty() && STRING_OUT[0] == 'Y';
}

}  // namespace KUPROCS
