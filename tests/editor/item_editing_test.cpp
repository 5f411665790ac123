// The Edit command: what it offers for each kind, its prompts, and what it stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/main_colors.h"
#include "editor/item_editing.h"
#include "tests/editor/editor_flow.h"

namespace {

using question::OPLINES;
using testing_support::row;
using testing_support::text_at;

const std::string kHeader = " Updating entry, [ENTER] keeps entry the same ";

// Each name ends in a blank so that more keys can follow directly; for 0 the result is empty.
std::string downs(std::size_t n) {
  std::string keys;
  for (std::size_t i = 0; i < n; ++i) keys += "Down ";
  return keys;
}

class EditItem : public testing_support::EditorFlow {
 protected:
  // The question holding `items`, as it was saved.
  void set_items(const std::vector<OPLINES>& items) { start_saved_question(question::ItemList(items)); }
  // Edit, picking the item at `position`, then the keys for its popups; every key is used.
  void edit(std::size_t position, const std::string& keys) {
    // The pick list opens on its first item, so position 1 needs no Down and position 3 needs two.
    ASSERT_TRUE(run(downs(position - 1) + "Enter " + keys, KUPROCS::edit_item));
    // Keys left over mean that fewer popups opened than the test expected.
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left over";
  }
  // The screens that waited in an editing popup.
  std::vector<const tk::Screen*> popups() const {
    // The pointers lead into the backend's own screens, so use them before more keys are run or
    // the backend is replaced. Popups of every edit since the last replacement are included.
    std::vector<const tk::Screen*> found;
    for (const tk::Screen& s : backend.at_key())
      if (row(s, 4).find(kHeader) != std::string::npos) found.push_back(&s);
    return found;
  }
  int field_cells(const tk::Screen& s) const {
    int n = 0;
    // The width of the input field is measured by its colour, on the row the popup uses for prompt
    // and field.
    for (int x = 1; x <= 80; ++x) n += s.at(x, 5).attr == KUUTILS::MAINCOLORS.SELFIELDCOLOR;
    return n;
  }
  void expect_item(std::size_t position, const OPLINES& expected) const {
    const OPLINES* item = document.ZELLINES.at(position);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->KIND, expected.KIND);
    EXPECT_EQ(item->LINE, expected.LINE);
    EXPECT_EQ(item->LINE_2, expected.LINE_2);
  }
};

TEST_F(EditItem, OffersBothStringsOfVariablesAndErrorsOneOfAnswerAndTextNoneOfAnUnknownKind) {
  // The last item has a small i, which is not the kind I, and serves as the unknown kind.
  const std::vector<OPLINES> items = {{'I', "I_A", "5"},          {'R', "R_B", "I_A/2"}, {'S', "UNIT", "'cm'"},
                                      {'E', "I_A+1", "One more"}, {'A', "I_A", ""},      {'Q', "' How many? '", ""},
                                      {'i', "I_low", "3"}};
  const struct {
    std::size_t position;
    std::vector<std::string> prompts;
  } cases[] = {{1, {" I_A...:", " 5...:"}},         {2, {" R_B...:", " I_A/2...:"}}, {3, {" UNIT...:", " 'cm'...:"}},
               {4, {" I_A+1...:", " One more...:"}}, {5, {" I_A...:"}},               {6, {" ' How many? '...:"}},
               {7, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The items are set anew for each case because an edit clears the saved mark that is checked
    // below.
    set_items(items);
    backend = tk::HeadlessBackend();
    // Clearing the screen removes the note an earlier case left on the top row, which the check
    // for the unknown kind needs to find empty.
    tk::CLRSCR();
    std::string enters;
    // One Enter answers each expected popup; the unknown kind gets none beyond the Enter that
    // picks it.
    for (std::size_t i = 0; i < c.prompts.size(); ++i) enters += "Enter ";
    edit(c.position, enters);
    const std::vector<const tk::Screen*> shown = popups();
    ASSERT_EQ(shown.size(), c.prompts.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(text_at(*shown[i], 2, 5, static_cast<int>(c.prompts[i].size())), c.prompts[i]);
      EXPECT_EQ(row(*shown[i], 1), "[ENTER] keeps entry the same");
    }
    for (std::size_t p = 1; p <= items.size(); ++p) expect_item(p, items[p - 1]);
    EXPECT_FALSE(document.QUESTION_SAVED) << "a choice was made, even when nothing changed";
    if (c.prompts.empty()) {
      EXPECT_EQ(row(tk::screen(), 1), "") << "an unknown kind is not edited";
    }
  }
  ASSERT_NE(shown_with(2, "═PICK SOMETHING TO EDIT═"), nullptr);
}

TEST_F(EditItem, PromptsShowTheFirst20CharactersAndTheFieldNarrowsToFit) {
  set_items({{'E', "abcdefghijklmnopqrstuvwxyz0123", ""}});
  edit(1, "Enter Enter");
  const std::vector<const tk::Screen*> shown = popups();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(text_at(*shown[0], 2, 5, 26), " abcdefghijklmnopqrst...:" + std::string(1, 'a'));
  // A popup has 80 - 6 = 74 cells for prompt and field. This prompt takes 25, a blank, 20
  // characters and the four of "...:", which leaves 49; the empty string's prompt takes 5 and
  // leaves 69.
  EXPECT_EQ(field_cells(*shown[0]), 80 - 6 - 25);
  EXPECT_EQ(text_at(*shown[1], 2, 5, 5), " ...:");
  EXPECT_EQ(field_cells(*shown[1]), 80 - 6 - 5);
  EXPECT_EQ(KUPROCS::update_prompt(std::string(20, 'x')), std::string(20, 'x') + "...:");
}

TEST_F(EditItem, StoresWhatIsTypedAsTypedAndEscKeepsAStringButGoesOn) {
  set_items({{'I', "I_A", "5"}, {'Q', "' a '", ""}});
  // Three Bksp empty I_A, and COUNT is stored without a prefix, unlike in Create. The blanks
  // around the 7 are kept as well.
  edit(1, "End Bksp Bksp Bksp COUNT Enter Bksp \" 7 \" Enter");
  expect_item(1, {'I', "COUNT", " 7 "});
  // Esc throws the X away and leaves COUNT, then the second popup opens with its cursor at the
  // end, so Y lands behind the last blank.
  edit(1, "X Esc Y Enter");
  expect_item(1, {'I', "COUNT", " 7 Y"});
  // Del takes the opening quote, and Bksp at the start of the string has nothing to delete.
  edit(2, "Home Del Bksp \"b+\" Enter");
  expect_item(2, {'Q', "b+ a '", ""});
}

TEST_F(EditItem, AQuestionTextLongerThanTheFieldStaysWholeAndCanBeEditedAtItsEnd) {
  // The lengths are 1 + 253 + 1 = 255 and 1 + 148 + 1 = 150 characters, both far beyond the 49
  // cells of the field.
  const std::string longest = "'" + std::string(253, 'q') + "'";
  const std::string longer = "'" + std::string(148, 'q') + "'";
  for (const std::string& text : {longest, longer}) {
    SCOPED_TRACE(text.size());
    set_items({{'Q', text, ""}});
    edit(1, "Enter");
    expect_item(1, {'Q', text, ""});
    edit(1, "Home Del Esc");
    expect_item(1, {'Q', text, ""});
    // With a new backend, the first popup found below is the one of this edit and not of the two
    // before.
    backend = tk::HeadlessBackend();
    edit(1, "Bksp x Enter");
    expect_item(1, {'Q', text.substr(0, text.size() - 1) + "x", ""});
    const tk::Screen& start = *popups().at(0);
    // The prompt fills columns 2 to 26 and the field columns 27 to 75, so the last three
    // characters stand at 73 to 75 and the cursor at 76.
    EXPECT_EQ(text_at(start, 27 + 48 - 2, 5, 3), "qq'") << "the field opens on the end of the text";
    EXPECT_EQ(start.cursor_x, 27 + 48 + 1) << "the field is full: the cursor stands past it";
  }
}

TEST_F(EditItem, TheTopLineNoteKeepsTheColoursOnTheScreen) {
  set_items({{'A', "I_A", ""}});
  // The row is filled with dots in one colour first, so that the test can tell the 28 cells the
  // note writes from the 52 it must leave alone.
  tk::screen().write(1, 1, std::string(80, '.'), 0x1E);
  edit(1, "Enter");
  const tk::Screen& s = *popups().at(0);
  EXPECT_EQ(row(s, 1), "[ENTER] keeps entry the same" + std::string(52, '.'));
  for (int x = 1; x <= 80; ++x) ASSERT_EQ(s.at(x, 1).attr, 0x1E) << x;
}

TEST_F(EditItem, EscInThePickListOrAnEmptyQuestionChangesNothing) {
  set_items({{'I', "I_A", "5"}});
  ASSERT_TRUE(run("Esc", KUPROCS::edit_item));
  // Leaving the list by Esc keeps the saved mark, whereas picking an item clears it even if
  // nothing is changed.
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_TRUE(popups().empty());
  expect_item(1, {'I', "I_A", "5"});

  set_items({});
  // The count of screens that waited for a key must not grow, which shows that an empty question
  // opens no list at all.
  const std::size_t screens = backend.at_key().size();
  ASSERT_TRUE(run("", KUPROCS::edit_item)) << "no pick list waits for a key";
  EXPECT_EQ(backend.at_key().size(), screens);
  EXPECT_TRUE(document.QUESTION_SAVED);
}

}  // namespace
