// The Save command: the question goes to the file QUESTION_NAME_STRING names.

#include <fcntl.h>
#include <unistd.h>

#include "dialogs/fitted_path.h"
#include "dialogs/popups.h"
#include "editor.h"
#include "library_writer.h"

namespace KUPROCS {
namespace {

// A file exists when it can be opened for reading.
bool file_exists(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

void EDITOR::SAVE_NEW_QUESTION() {
  const std::string old_filename = Q_FILENAME;
  Q_FILENAME = QUESTION_NAME_STRING;
  // A long path shows its end, so that the question and the file's name are read whole.
  const std::string question =
      KUUTILS::fit_path("OK to save=> ", QUESTION_NAME_STRING, "?", KUUTILS::yes_no_prompt_room());
  if (!KUUTILS::POPUPYESNO("Warning message", question, 'Y', ESCAPED)) return;
  if (file_exists(Q_FILENAME) && !KUUTILS::POPUPYESNO("File exists", "Replace ? ", 'Y', ESCAPED)) return;
  // The new file is written beside the old one and takes its place only when it is complete and
  // on the disk, so a failure anywhere leaves the old file and the question in memory whole.
  const STORE_RESULT stored = store_question(ZELLINES, Q_FILENAME);
  STATUS = stored.STATUS;
  if (!stored.stored()) {
    Q_FILENAME = old_filename;
    KUUTILS::POPUPERRORMESSAGE("Failed to Store");
    return;
  }
  QUESTION_SAVED = true;
}

}  // namespace KUPROCS
