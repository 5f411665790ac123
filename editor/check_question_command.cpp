// The check key of the main menu: the question in memory drawn with the compiler (Esc stops the
// draws where they are), and the report shown in the browser that List uses. Nothing is written
// where the teacher works and nothing is asked afterwards.

#include <optional>
#include <string>

#include "check/check_report.h"
#include "dialogs/popups.h"
#include "editor/browsing.h"
#include "editor/checked_draw.h"
#include "editor/commands.h"
#include "toolkit/browser.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {

void check_question(const question::QuestionDocument& document) {
  const std::optional<check::DrawOutcome> outcome = draw_in_editor(document.ZELLINES);
  if (!outcome) return;
  const check::CheckReport report =
      check_report(tk::shown_name(document.QUESTION_NAME + document.QUESTION_EXT), document.ZELLINES, *outcome);
  tk::CLRSCR();
  {
    tk::BROWSER B(4, 3, tk::SCREENWIDTH() - 1, tk::SCREENHEIGHT() - 1, tk::DEFAULTCOLORSET,
                  tk::DEFWINDOWOPTIONS | tk::WBORDERED);
    if (B.RAWERROR() != 0) {
      KUUTILS::POPUPERRORMESSAGE("Unknown error in Browser" + tk::LONG2STR(B.RAWERROR()));
      return;
    }
    // The border shows the name in CP437, as it shows a file's name on disk.
    // Wrapped at the browser's width, a report reads with Up and Down alone.
    B.OPENTEXT("Check of " + document.QUESTION_NAME,
               check::wrapped_report(report.text, static_cast<std::size_t>(B.WIDTH())));
    browse(B);
  }
  tk::CLRSCR();
}

}  // namespace KUPROCS
