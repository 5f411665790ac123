// The Write command: names the include file, asks before replacing one, and writes the question's
// Pascal text through a temporary file, so that a failure leaves an old file, the question and
// its names as they were.

#include <string>
#include <system_error>

#include "dialogs/file_messages.h"
#include "dialogs/name_entry.h"
#include "dialogs/popups.h"
#include "editor/commands.h"
#include "editor/main_menu.h"
#include "question/include_text.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/staged_file.h"
#include "toolkit/window.h"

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

// Says in a window of messages what is written and where, and asks for the include file's name
// in QUESTION_NAME; false after Esc. The window is gone when it returns.
bool ask_include_name(question::QuestionDocument& document) {
  tk::RAWWINDOW messages(5, 20, 75, 24, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  messages.WFRAME.ADDHEADER(" Messages ", tk::HETL);
  messages.AFRAME.SETFRAMETYPE(tk::SGLWINDOWFRAME);
  messages.DRAW();
  tk::WRITELN("Writing the PASCAL text for the include file.");
  tk::WRITELN("Text need not be saved in {PASCAL_text}.IN1 file named with same name.");
  tk::WRITELN("Current LIBRARY directory is " + tk::shown_name(document.QUESTION_DIRECTORY));
  return KUUTILS::popup_get_disk_name("Writing .IN1 file, name =" + tk::shown_name(document.QUESTION_NAME),
                                      "New name =", true, true, 8, document.QUESTION_NAME);
}

}  // namespace

void WRITE_NONOVERLAY(question::QuestionDocument& document) {
  tk::CLRSCR();
  const std::string old_name = document.QUESTION_NAME;
  const std::string old_filename = document.Q_FILENAME;
  if (!ask_include_name(document)) return;
  document.Q_FILENAME = document.QUESTION_DIRECTORY + document.QUESTION_NAME + ".IN1";

  // Whatever stands at the name is asked about, also what cannot be read; a directory, which no
  // yes could replace, is reported at once when the file is made.
  bool ESCAPED = false;
  if (tk::name_use(document.Q_FILENAME).taken() && !KUUTILS::POPUPYESNO("FILE exists", "Replace?", 'N', ESCAPED)) {
    tk::WRITELN(kNoOutput);
    // The menu's screen clears the line at once: it stays in view over the keys row until the
    // next key, so that a Replace declined with Enter does not pass for a file written.
    show_on_keys_row(kNoOutput);
    return;
  }

  // The file is made before the width questions, so that a directory that takes no file is
  // reported before the teacher answers them.
  tk::StagedFile file(document.Q_FILENAME);
  std::error_code ec = file.create();
  // The text goes to the file while it is built; a write that fails is told once every width has
  // been asked, as when the text is written whole.
  if (!ec)
    question::include_text(document.ZELLINES, {ask_width, tell_no_answer}, [&](std::string_view piece) {
      if (!ec) ec = file.write(piece);
    });
  if (!ec) ec = file.commit();
  if (ec) {
    KUUTILS::POPUPERRORMESSAGE(KUUTILS::file_failure_message("Cannot write", document.Q_FILENAME, ec));
    document.QUESTION_NAME = old_name;
    document.Q_FILENAME = old_filename;
  }
}

}  // namespace KUPROCS
