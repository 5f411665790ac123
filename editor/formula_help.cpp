/*
 * Supplies the rows that explain how a formula is written and opens the input field that offers
 * them as extra key help.
 */
#include "editor/formula_help.h"

#include "dialogs/key_help.h"
#include "dialogs/popups.h"
#include "toolkit/command.h"

namespace KUPROCS {

std::vector<std::string> formula_help() {
  return {
      "",
      "How a formula is written (the test program works it out in Pascal):",
      "I_N, R_X: integer and real variables (quill puts I_ and R_ in front);",
      "  a string variable keeps its name as typed: S_NAME is a good one.",
      "A_I_N is I_N as text, as the question shows it. A string variable goes in",
      "  by Edit of the Q item, not by Variable: ' kg of ' + S_FRUIT + ' at '.",
      "+ - * / div mod ( ): 7 / 2 is 3.5, div and mod whole numbers: 7 mod 2 is 1.",
      "Random(n) draws 0 to n-1: Random(19) is 0..18; a to b: Random(b-a+1)+a.",
      "An I_ variable holds -32768 to 32767; the check reports an overflow.",
      "Abs Sqr Sqrt Round Trunc Exp Ln Sin Cos, for strings Length and Copy:",
      "  Sqrt(I_N), Round(R_X*100)/100, Copy(S_NAME, 1, 3).",
      "A string stands in apostrophes, one in it doubled: 'Don''t round.'",
      "F9 in the main menu checks the question: it works out every formula.",
  };
}

bool popup_get_formula(const std::string& HEADER, const std::string& PROMPT, int MAXLEN, std::string& S) {
  // A named object, so that it lives until the popup has returned; a temporary would be gone
  // before the field opens.
  const KUUTILS::KeyHelpAddition help(tk::kHelpField, formula_help());
  return KUUTILS::POPUPGETSTRING(HEADER, PROMPT, false, false, MAXLEN, S);
}

}  // namespace KUPROCS
