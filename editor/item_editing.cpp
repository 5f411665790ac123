// The Edit command and the editing of one item's strings.

#include "editor/item_editing.h"

#include <algorithm>

#include "dialogs/popups.h"
#include "editor/commands.h"
#include "editor/formula_help.h"
#include "editor/main_menu.h"
#include "editor/pick_lists.h"
#include "editor/question_preview.h"
#include "toolkit/crt.h"

namespace KUPROCS {
namespace {

constexpr std::size_t kPromptCut = 20;
constexpr std::size_t kEntryMaxLen = 100;

const std::string kUpdateHeader = "Updating entry, [ENTER] keeps entry the same";

void edit_string(std::string& s, bool formula) {
  const std::string OLD_LINE = s;
  // A string longer than the field may hold (a long question text) keeps its own length as the
  // maximum, so that the editor never cuts it.
  const int max_len = static_cast<int>(std::max(kEntryMaxLen, OLD_LINE.size()));
  if (formula)
    popup_get_formula(kUpdateHeader, update_prompt(OLD_LINE), max_len, s);
  else
    KUUTILS::POPUPGETSTRING(kUpdateHeader, update_prompt(OLD_LINE), false, false, max_len, s);
}

}  // namespace

std::optional<int> update_number(char KIND) {
  switch (KIND) {
    case 'I':
    case 'R':
    case 'S':
    case 'E': return 2;
    case 'A':
    case 'Q': return 1;
    default: return std::nullopt;
  }
}

std::string update_prompt(std::string_view OLD_LINE) { return std::string(OLD_LINE.substr(0, kPromptCut)) + "...:"; }

void update_item(question::OPLINES& item, int NUMBER) {
  tk::FASTTEXT("[ENTER] keeps entry the same", 1, 1);
  // A wrong answer's response is a formula, as a variable's second string is.
  const bool variable = item.KIND == 'I' || item.KIND == 'R' || item.KIND == 'S';
  edit_string(item.LINE, item.KIND == 'E');
  if (NUMBER == 1) return;
  edit_string(item.LINE_2, variable);
}

// A question of one item can be edited as well as a longer one.
void edit_item(question::QuestionDocument& document) {
  if (document.ZELLINES.empty()) return;
  const std::unique_ptr<MYPICKLIST> ZELPICKLIST = open_pick_list(document.ZELLINES, "PICK SOMETHING TO EDIT");
  add_preview_key(*ZELPICKLIST, document, [&document] { return document.ZELLINES; });
  bool chosen = false;
  {
    const KeyLabel keys(1, kKeysRow, keys_row_text(kEditKeysRowEntries));
    chosen = run_pick_list(*ZELPICKLIST);
  }
  if (!chosen) return;
  document.QUESTION_SAVED = false;
  question::OPLINES* picked = document.ZELLINES.at(ZELPICKLIST->GETLASTCHOICE());
  if (const std::optional<int> NUMBER = update_number(picked->KIND)) update_item(*picked, *NUMBER);
}

}  // namespace KUPROCS
