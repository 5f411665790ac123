// The Save command: the question goes to the file QUESTION_NAME_STRING names.

#include <string>

#include "dialogs/fitted_path.h"
#include "dialogs/popups.h"
#include "editor/commands.h"
#include "question/library_writer.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"

namespace KUPROCS {

SaveOutcome SAVE_NEW_QUESTION(question::QuestionDocument& document) {
  const std::string old_filename = document.Q_FILENAME;
  document.Q_FILENAME = document.QUESTION_NAME_STRING;
  // A long path shows its end, so that the question and the file's name are read whole.
  const std::string question = KUUTILS::fit_path("OK to save=> ", tk::shown_name(document.QUESTION_NAME_STRING), "?",
                                                 KUUTILS::yes_no_prompt_room());
  bool ESCAPED = false;
  if (!KUUTILS::POPUPYESNO("Warning message", question, 'Y', ESCAPED)) return SaveOutcome::declined;
  // Whatever stands at the name is asked about, also what cannot be read; a directory, which no
  // yes could replace, is reported at once by the store.
  if (tk::name_use(document.Q_FILENAME).taken() && !KUUTILS::POPUPYESNO("File exists", "Replace ? ", 'Y', ESCAPED))
    return SaveOutcome::declined;
  // The new file is written beside the old one and takes its place only when it is complete and
  // on the disk, so a failure anywhere leaves the old file and the question in memory whole.
  if (!question::store_question(document.ZELLINES, document.Q_FILENAME).stored()) {
    document.Q_FILENAME = old_filename;
    KUUTILS::POPUPERRORMESSAGE("Failed to Store");
    return SaveOutcome::failed;
  }
  document.QUESTION_SAVED = true;
  return SaveOutcome::stored;
}

}  // namespace KUPROCS
