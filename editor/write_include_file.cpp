// The Write command: names the include file, asks before replacing one, and writes the question's
// Pascal text through a temporary file, so that a failure leaves an old file, the question and
// its names as they were.

#include <system_error>

#include "dialogs/file_messages.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "editor/editor.h"
#include "editor/main_menu.h"
#include "question/include_text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/staged_file.h"

namespace KUPROCS {
namespace {

// The width of a number's text form as the teacher types it; Esc keeps the default.
std::string ask_width(const question::OPLINES& variable) {
  std::string TEMPLINE(question::default_width(variable.KIND));
  if (variable.KIND == 'R')
    KUUTILS::POPUPGETSTRING("Setting [xx.yyy] length(5)/decima(3) of real variable",
                            variable.LINE + ",number of digits:decimal places = ", false, false, 10, TEMPLINE);
  else
    KUUTILS::POPUPGETSTRING("Setting length of integer variable", variable.LINE + ",number of digits max = ", false,
                            false, 10, TEMPLINE);
  return TEMPLINE;
}

void tell_no_answer() { KUUTILS::POPUPMESSAGE("Message", "There is no answer line set!"); }

const std::string kNoOutput = "No output generated, exiting subroutine.";

}  // namespace

void EDITOR::WRITE_NONOVERLAY() {
  tk::CLRSCR();
  W1 = std::make_unique<tk::RAWWINDOW>(5, 20, 75, 24, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  W1->WFRAME.ADDHEADER(" Messages ", tk::HETL);
  W1->AFRAME.SETFRAMETYPE(tk::SGLWINDOWFRAME);
  W1->DRAW();
  tk::WRITELN("Writing the PASCAL text for the include file.");
  tk::WRITELN("Text need not be saved in {PASCAL_text}.IN1 file named with same name.");
  tk::WRITELN("Current LIBRARY directory is " + tk::shown_name(QUESTION_DIRECTORY));

  const std::string old_name = QUESTION_NAME;
  const std::string old_filename = Q_FILENAME;
  if (!KUUTILS::popup_get_disk_name("Writing .IN1 file, name =" + tk::shown_name(QUESTION_NAME), "New name =", true,
                                    true, 8, QUESTION_NAME)) {
    W1.reset();
    return;
  }
  Q_FILENAME = QUESTION_DIRECTORY + QUESTION_NAME + ".IN1";
  W1.reset();

  // Whatever stands at the name is asked about, also what cannot be read; a directory, which no
  // yes could replace, is reported at once when the file is made.
  if (tk::name_use(Q_FILENAME).taken() && !KUUTILS::POPUPYESNO("FILE exists", "Replace?", 'N', ESCAPED)) {
    tk::WRITELN(kNoOutput);
    // The menu's screen clears the line at once: it stays in view over the keys row until the
    // next key, so that a Replace declined with Enter does not pass for a file written.
    show_on_keys_row(kNoOutput);
    return;
  }

  // The file is made before the width questions, so that a directory that takes no file is
  // reported before the teacher answers them.
  tk::StagedFile file(Q_FILENAME);
  std::error_code ec = file.create();
  // The text goes to the file while it is built; a write that fails is told once every width has
  // been asked, as when the text is written whole.
  if (!ec)
    question::include_text(ZELLINES, {ask_width, tell_no_answer}, [&](std::string_view piece) {
      if (!ec) ec = file.write(piece);
    });
  if (!ec) ec = file.commit();
  if (ec) {
    KUUTILS::POPUPERRORMESSAGE(KUUTILS::file_failure_message("Cannot write", Q_FILENAME, ec));
    QUESTION_NAME = old_name;
    Q_FILENAME = old_filename;
  }
}

}  // namespace KUPROCS
