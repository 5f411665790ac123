/*
 * Asks the teacher, popup by popup, for one new question item and returns it filled in. The kind
 * letter comes first, since it decides which dialog runs next and what LINE and LINE_2 will hold.
 * The document is only read here; the new item is a local value until ask_new_item returns it, and
 * adding it is left to the caller.
 */
#include "editor/item_creation.h"

#include <algorithm>

#include "dialogs/popups.h"
#include "editor/formula_help.h"
#include "editor/question_composer.h"
#include "editor/variable_picks.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {
namespace {

constexpr std::string_view kKinds = "AEIQRS";
constexpr int kNameMaxLen = 30;
constexpr int kEntryMaxLen = 100;

// Asks until the first letter, in either case, is one of kKinds. An empty answer must be passed
// over before front() is called.
char ask_kind() {
  for (;;) {
    std::string answer;
    KUUTILS::POPUPGETSTRING("What kind of thing will you create?", "(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion",
                            false, false, 1, answer);
    if (answer.empty()) continue;
    const char kind = tk::UPCASE(answer.front());
    if (kKinds.find(kind) != std::string_view::npos) return kind;
  }
}

// LINE holds the bare name while that is shown, and the identifier only once the formula has been
// asked. For kind 'I', "my sum" is shown as "my_sum" and stored as "I_my_sum".
void ask_variable(question::OPLINES& item) {
  std::string name;
  KUUTILS::POPUPGETSTRING("Creating a variable, computer adds prefix", "Line 1 (variable name[30 char max.]) = ", false,
                          false, kNameMaxLen, name);
  name = clean_variable_name(name);
  item.LINE = name;
  tk::WRITELN(item.LINE);
  const std::string identifier = variable_identifier(item.KIND, name);
  item.LINE_2.clear();
  popup_get_formula("Creating a variable", "Formula for [" + name + "] (use PREFIXES) = ", kEntryMaxLen, item.LINE_2);
  item.LINE = identifier;
}

void ask_wrong_answer(question::OPLINES& item) {
  popup_get_formula("Creating an error value", "Line 1 (wrong response, formula or variable) = ", kEntryMaxLen,
                    item.LINE);
  KUUTILS::POPUPGETSTRING("Creating an error response", "Line 2 (teacher answer for [" + item.LINE + "]) =", false,
                          false, kEntryMaxLen, item.LINE_2);
}

}  // namespace

std::string clean_variable_name(std::string_view typed) {
  std::string name = tk::TRIMSPACES(typed);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

std::string variable_identifier(char KIND, const std::string& name) {
  if (KIND != 'I' && KIND != 'R') return name;
  const std::string prefix = std::string(1, KIND) + "_";
  // The search minds case: for 'I', "MAXI_2" stays as it is, but "i_2" becomes "I_i_2".
  return name.find(prefix) != std::string::npos ? name : prefix + name;
}

std::optional<question::OPLINES> ask_new_item(const question::QuestionDocument& document) {
  tk::CLRSCR();
  question::OPLINES item{ask_kind(), "", ""};
  switch (item.KIND) {
    case 'I':
    case 'R':
    case 'S': ask_variable(item); break;
    case 'E': ask_wrong_answer(item); break;
    case 'A': {
      const std::optional<std::string> identifier = pick_answer_variable(document.ZELLINES);
      // Without a choice the whole item is dropped, so no half-filled answer is returned.
      if (!identifier) return std::nullopt;
      item.LINE = *identifier;
      break;
    }
    case 'Q': compose_question_text(document, item); break;
    default: break;
  }
  return item;
}

}  // namespace KUPROCS
