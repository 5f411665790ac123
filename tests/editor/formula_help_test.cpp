// F1 in a field where a formula is typed: the field's keys, then how a formula is written, in a
// window that fits a screen of 24 rows; the other fields show their keys alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/key_help.h"
#include "tests/editor/editor_flow.h"

namespace {

using testing_support::row;
using testing_support::row_with;

const std::string kFieldKeys = "Backspace           delete the character before the cursor";
const std::string kFormulas = "How a formula is written";
// The second half of the line is a rule to apply: for 3 to 7, Random(7-3+1)+3 draws 0 to 4 and
// adds 3, giving 3 to 7.
const std::string kRandom = "Random(n) draws 0 to n-1: Random(19) is 0..18; a to b: Random(b-a+1)+a.";
const std::string kClosing = "Esc closes this help.";

class FormulaHelp : public testing_support::EditorFlow {
 protected:
  FormulaHelp() { KUUTILS::INSTALLKEYHELP(); }

  // The screen with the help window that F1 opened after the keys, in the command; an empty
  // screen when none came.
  const tk::Screen& help_after(const std::string& keys, const Command& command) {
    // The backend keeps the screens of earlier calls, so the search starts after them; otherwise a
    // help window from a previous case could be taken for this one.
    const std::size_t before = backend.at_key().size();
    run(keys + " F1 Esc", command);
    for (std::size_t i = before; i < backend.at_key().size(); ++i)
      if (row_with(backend.at_key()[i], " Keys of the entry field ") > 0) return backend.at_key()[i];
    // The result is a reference, so the empty screen has to be a member that outlives the call.
    // Callers notice it because no row of it holds the expected text.
    return none_;
  }
  const tk::Screen none_;
};

TEST_F(FormulaHelp, FollowsTheKeysInTheFormulaFieldsOfCreateAndEdit) {
  start_question({{'I', "I_A", "5"}, {'E', "I_A+1", "One too many"}});
  // The keys lead up to the field under test, and help_after adds the F1 and Esc. An empty string
  // means F1 is pressed in the first field the command opens.
  const struct {
    const char* field;
    const char* keys;
    bool edit;
    bool formula;
  } cases[] = {
      {"Create: a variable's formula", "i Enter count Enter", false, true},
      {"Create: a string variable's formula", "s Enter name Enter", false, true},
      {"Create: a wrong response", "e Enter", false, true},
      {"Create: a variable's name", "r Enter", false, false},
      {"Create: a wrong answer's remark", "e Enter I_A Enter", false, false},
      {"Create: the kind", "", false, false},
      {"Edit: a variable's formula", "Enter Enter", true, true},
      {"Edit: a variable's name", "Enter", true, false},
      {"Edit: a wrong response", "Down Enter", true, true},
      {"Edit: a wrong answer's remark", "Down Enter Enter", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const tk::Screen& s = help_after(c.keys, c.edit ? KUPROCS::edit_item : KUPROCS::create_item);
    const int keys = row_with(s, kFieldKeys), formulas = row_with(s, kFormulas), closing = row_with(s, kClosing);
    ASSERT_GT(keys, 0) << testing_support::dump(s);
    EXPECT_GT(closing, keys);
    // row_with gives 0 for a text that is not on the screen, so here the formula part must be
    // missing while the keys and the closing line are still shown.
    if (!c.formula) {
      EXPECT_EQ(formulas, 0) << testing_support::dump(s);
      continue;
    }
    EXPECT_GT(formulas, keys) << testing_support::dump(s);
    EXPECT_GT(closing, row_with(s, kRandom));
    // Each text must stand below the heading of the formula part, so a match among the field's
    // keys does not count.
    for (const char* said : {"I_ and R_", "A_I_N", "by Edit of the Q item, not by Variable: ' kg of ' + S_FRUIT",
                             "div and mod", "-32768 to 32767", "Sqrt", "Length and Copy", "'Don''t round.'", "F9"})
      EXPECT_GT(row_with(s, said), formulas) << said;
  }
}

TEST_F(FormulaHelp, FitsAScreenOfTwentyFourRowsWithItsFrame) {
  backend.set_size(80, 24);
  tk::REINITCRT();
  const tk::Screen& s = help_after("i Enter count Enter", KUPROCS::create_item);
  ASSERT_EQ(s.height(), 24);
  const int closing = row_with(s, kClosing);
  ASSERT_GT(closing, 0) << testing_support::dump(s);
  EXPECT_GE(row_with(s, " Keys of the entry field "), 1);
  // The bottom frame takes the row under the closing line, so on 24 rows the closing line can be
  // no lower than row 23.
  EXPECT_NE(row(s, closing + 1).find("╘"), std::string::npos) << testing_support::dump(s);
}

}  // namespace
