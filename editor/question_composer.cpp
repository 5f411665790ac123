/*
 * Builds the LINE of a question item as a Pascal string expression, one piece for each pass
 * through a small menu. compose_question_text empties the item, sets up the text window, the
 * termination guard and the menu, and then loops. A picked variable or a typed text goes through
 * add_variable_reference or add_text_piece, which hand back the whole longer line or none, and the
 * item changes only when a line comes back. The guard and the preview key hold the item by
 * reference, so both see the text as it stands, while the document itself is never changed.
 */
#include "editor/question_composer.h"

#include "dialogs/popups.h"
#include "editor/main_menu.h"
#include "editor/question_preview.h"
#include "editor/unsaved_question.h"
#include "editor/variable_picks.h"
#include "question/include_text.h"
#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/system/program_exit.h"
#include "toolkit/system/string_helpers.h"
#include "toolkit/window.h"

namespace KUPROCS {
namespace {

constexpr int kExplosionDelay = 20;
constexpr int kTextPieceMaxLen = 100;

}  // namespace

// The error is read twice: first so that no items go into a menu that was not built, then after
// ITEMSDONE for what went wrong on the way. M is set even when the status is not 0, so the caller
// must go by the status and not by the pointer.
std::uint16_t INITMENU(std::unique_ptr<tk::MENU>& M) {
  M = std::make_unique<tk::MENU>(2, 2, 22, 2, MENUCOLORS,
                                 tk::WBORDERED | tk::WCLEAR | tk::WUSERCONTENTS | tk::WCOVERSONDEMAND, tk::HORIZONTAL);
  if (M->RAWERROR() != 0) return M->RAWERROR();
  M->MNOPTIONSON(tk::MNALPHAMATCH | tk::MNSELECTONMATCH | tk::MNARROWSELECT | tk::MNALLHOTSPOTS);
  M->MNOPTIONSOFF(tk::MNALLOWPENDING | tk::MNPOPONSELECT | tk::MNUSEITEMFORTOPIC | tk::MNSELECTONCLICK | tk::MNALTMATCH);
  M->WFRAME.SETFRAMETYPE(FRAME1);
  M->ADDITEMHELP("Variable", 2, 1, MIVARIABLE1, "add a variable to the running question.");
  M->ADDITEMHELP("Text", 12, 1, MITEXT0, "add text to the question");
  M->ADDITEMHELP("End", 18, 1, MIEND2, "exit creating this line of the question text (more possible).");
  M->ITEMSDONE();
  return M->RAWERROR();
}

std::string variable_reference(std::string_view identifier) {
  if (identifier.starts_with("A_")) return std::string(identifier);
  return "A_" + std::string(identifier);
}

namespace {

// A line of exactly kMaxString characters still fits.
std::optional<std::string> fitting(std::string line) {
  if (line.size() > tk::kMaxString) return std::nullopt;
  return line;
}

void tell_line_full() { KUUTILS::POPUPERRORMESSAGE("The question line is full; start a new Q item"); }

}  // namespace

// The limit applies to the finished expression, not to what was typed. LINE "A_X" and the piece
// "it's" give "A_X+' it''s '": four typed characters take ten, counting the plus, the quotes, the
// inner spaces and the doubled apostrophe.
std::optional<std::string> add_text_piece(std::string_view LINE, std::string_view piece) {
  const std::string literal = "' " + question::pascal_literal_text(piece) + " '";
  return fitting(LINE.empty() ? literal : std::string(LINE) + "+" + literal);
}

std::optional<std::string> add_variable_reference(std::string_view LINE, std::string_view reference) {
  return fitting(LINE.empty() ? std::string(reference) : std::string(LINE) + " + " + std::string(reference));
}

void compose_question_text(const question::QuestionDocument& document, question::OPLINES& item) {
  tk::CLRSCR();
  // Named before the running-text window is made, which the composer's text output goes to.
  const KeyLabel preview_key(tk::SCREENWIDTH() - static_cast<int>(std::string_view(kPreviewLabel).size()) + 1, 1,
                             kPreviewLabel);
  tk::RAWWINDOW running_text(5, 20, 75, 24, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  running_text.ENABLEEXPLOSIONS(kExplosionDelay);
  running_text.WFRAME.ADDHEADER(" Running text of question ", tk::HETL);
  running_text.AFRAME.SETFRAMETYPE(tk::SGLWINDOWFRAME);
  // Without its window the composer still works; the running text then lands on the screen.
  running_text.DRAW();
  // Emptied before the guard below is set, since the guard takes any text in LINE for text
  // composed here.
  item.LINE.clear();
  item.LINE_2.clear();
  // Ended from outside meanwhile, the text composed so far is kept with the question, as its last
  // item.
  const tk::OnTermination keep([&document, &item](std::string_view ending) {
    // The item joins a copy, because the caller's document is const and does not hold the
    // unfinished item yet.
    question::QuestionDocument composing = document;
    if (!item.LINE.empty()) composing.ZELLINES.APPEND(item);
    return keep_unsaved_question(composing, ending);
  });
  bool M_FINISHED = false;
  std::unique_ptr<tk::MENU> M;
  const std::uint16_t STATUS = INITMENU(M);
  if (STATUS != 0) tk::end_program(1, "Error initializing menu: " + tk::LONG2STR(STATUS));
  // The text piece by piece as it stands: the item as far as it goes, once it holds a piece.
  add_preview_key(*M, document, [&document, &item] {
    question::ItemList question = document.ZELLINES;
    // With no piece yet, the preview draws the document's items alone.
    if (!item.LINE.empty()) question.APPEND(item);
    return question;
  });
  show_menu_mouse();
  do {
    M->DRAW();
    M->PROCESS();
    M->ERASE();
    // The text is written before a popup opens, so the user sees what the new piece will follow,
    // and again at the end of the pass with the piece added.
    tk::WRITELN(item.LINE);
    // A command other than CCSELECT brings the menu back, so End is the one way out of the loop.
    if (M->GETLASTCOMMAND() == tk::CCSELECT) {
      switch (M->MENUCHOICE()) {
        case MIVARIABLE1:
          // Leaving the pick without a variable keeps the line as it is.
          if (const std::optional<std::string> identifier = pick_text_variable(document.ZELLINES)) {
            if (std::optional<std::string> line = add_variable_reference(item.LINE, variable_reference(*identifier)))
              item.LINE = std::move(*line);
            else
              tell_line_full();
          }
          break;
        case MITEXT0: {
          std::string piece;
          KUUTILS::POPUPGETSTRING("Creating question (text)", "TEXT:", false, false, kTextPieceMaxLen, piece);
          if (std::optional<std::string> line = add_text_piece(item.LINE, piece))
            item.LINE = std::move(*line);
          else
            tell_line_full();
          break;
        }
        case MIEND2: M_FINISHED = true; break;
        default: break;
      }
    }
    tk::WRITELN(item.LINE);
  } while (!M_FINISHED);
  running_text.ERASE();
  tk::HIDEMOUSE();
}

}  // namespace KUPROCS
