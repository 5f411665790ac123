// The question text composer: its joins, its menu, its window and its variable pick.

#include <gtest/gtest.h>

#include <string>

#include "editor/main_menu.h"
#include "editor/question_composer.h"
#include "tests/editor/editor_flow.h"

namespace {

using testing_support::row;
using testing_support::rows_match;
using testing_support::text_at;

// Builds question text piece by piece and checks the result, first through the joining functions
// alone and then through the editor's own keys and screens. The table tests give after_step a
// running line and one Step and compare the line that comes back. The Composer tests start a small
// question, type a key string, and look at the created item, the recorded screens and the bell
// count. A screen is recorded for each key waited for, so a screen's index follows from its place
// in the typed keys.
struct Step {
  enum { text, variable } what;
  std::string typed;  // the text piece, or the picked variable's identifier
  std::string line;   // the running text afterwards
};

// The joins return an optional line; an empty one becomes "(refused)", so a refusal can stand in
// the tables as an expected result like any other.
std::string after_step(const std::string& line, const Step& step) {
  return (step.what == Step::text ? KUPROCS::add_text_piece(line, step.typed)
                                  : KUPROCS::add_variable_reference(line, KUPROCS::variable_reference(step.typed)))
      .value_or("(refused)");
}

// The line is carried from step to step, so each expected line is also the input of the next join
// and a wrong one spoils those after it.
TEST(ComposerJoins, WorkedExampleStepByStep) {
  const Step steps[] = {{Step::text, "What is", "' What is '"},
                        {Step::variable, "I_A", "' What is ' + A_I_A"},
                        {Step::text, "times 2?", "' What is ' + A_I_A+' times 2? '"}};
  std::string line;
  for (const Step& step : steps) {
    line = after_step(line, step);
    EXPECT_EQ(line, step.line) << step.typed;
  }
}

// A text piece is put between "' " and " '" with its apostrophes doubled, and follows a bare +
// when the line is not empty; a variable follows " + ". So '' becomes a quote, a blank, four
// apostrophes, a blank and a quote. An empty piece still adds a literal of two blanks.
TEST(ComposerJoins, TextJoinsWithoutBlanksAndVariablesWithABlankEachSide) {
  const struct {
    std::string before;
    Step step;
  } cases[] = {
      {"", {Step::text, "first", "' first '"}},
      {"' first '", {Step::text, "second", "' first '+' second '"}},
      {"' first '", {Step::variable, "I_A", "' first ' + A_I_A"}},
      {"", {Step::variable, "I_A", "A_I_A"}},
      {"A_I_A", {Step::variable, "R_B", "A_I_A + A_R_B"}},
      {"A_I_A", {Step::text, "  as typed, Not Trimmed ", "A_I_A+'   as typed, Not Trimmed  '"}},
      {"", {Step::text, "", "'  '"}},
      {"", {Step::text, "What's", "' What''s '"}},
      {"", {Step::text, "''", "' '''' '"}},
  };
  for (const auto& c : cases) EXPECT_EQ(after_step(c.before, c.step), c.step.line) << c.before << " / " << c.step.typed;
}

// The prefix is left out only when the identifier starts with a capital A and an underscore. I_A_B
// holds A_ further in, a_x has a small letter and A lacks the underscore, so all three get one.
TEST(ComposerJoins, VariableReferenceAddsAUnlessTheIdentifierBeginsWithIt) {
  const struct {
    const char* identifier;
    const char* reference;
  } cases[] = {{"I_A", "A_I_A"},         {"A_COUNT", "A_COUNT"}, {"I_A_B", "A_I_A_B"},
               {"R_XA_", "A_R_XA_"},     {"a_x", "A_a_x"},       {"A", "A_A"}};
  for (const auto& c : cases) EXPECT_EQ(KUPROCS::variable_reference(c.identifier), c.reference) << c.identifier;
}

// The length is that of the finished line, with joins, quotes and doubled apostrophes. A hundred
// apostrophes make a literal of 204 characters; after 50 characters and the + that is exactly 255
// and fits, after 51 it is 256 and does not. Counted undoubled, the last case would come to 156
// and pass.
TEST(ComposerJoins, APieceThatWouldMakeTheLineLongerThan255CharactersIsRefusedWhole) {
  const std::string line_252 = "' " + std::string(248, 'x') + " '";
  const struct {
    std::string before;
    Step step;
  } cases[] = {
      {line_252, {Step::text, "", "(refused)"}},                 // +'  ' gives 257
      {line_252, {Step::variable, "I_A", "(refused)"}},          // + A_I_A gives 260
      {std::string(250, 'y'), {Step::variable, "", std::string(250, 'y') + " + A_"}},  // exactly 255
      {std::string(250, 'y'), {Step::text, "", std::string(250, 'y') + "+'  '"}},  // exactly 255
      {std::string(251, 'y'), {Step::text, "", "(refused)"}},
      {"", {Step::text, std::string(100, '\''), "' " + std::string(200, '\'') + " '"}},  // 204
      {std::string(50, 'z'),
       {Step::text, std::string(100, '\''), std::string(50, 'z') + "+' " + std::string(200, '\'') + " '"}},
      {std::string(51, 'z'), {Step::text, std::string(100, '\''), "(refused)"}},  // the doubled apostrophes count
  };
  for (const auto& c : cases)
    EXPECT_EQ(after_step(c.before, c.step), c.step.line) << c.before.size() << " / " << c.step.typed;
}

class Composer : public testing_support::EditorFlow {
 protected:
  // The string variable stands first, so the pick list opens on an item it refuses; one Down
  // reaches I_A and two reach A_I_B, whose identifier already has the prefix.
  Composer() { start_question({{'S', "TEXT", "'x'"}, {'I', "I_A", "5"}, {'I', "A_I_B", "6"}}); }
  // Creates a question text item on the keys that follow the kind answer.
  const question::OPLINES* compose(const std::string& keys) {
    if (!create("q Enter " + keys)) return nullptr;
    // Items count from one and a new one is appended, so the last index is SIZE(). The document
    // keeps the item; the pointer is for reading while the fixture lives.
    return document.ZELLINES.at(document.ZELLINES.SIZE());
  }
  // The interior rows of the running-text window.
  std::vector<std::string> running_text(const tk::Screen& s) const {
    // The frame's corners are at column 4 of row 19 and column 76 of row 25, which leaves 71
    // columns and five rows inside.
    std::vector<std::string> rows;
    for (int y = 20; y <= 24; ++y) rows.push_back(text_at(s, 5, y, 71));
    return rows;
  }
};

TEST_F(Composer, WorkedExampleThroughTheMenuWithTheRunningTextShownAfterEveryStep) {
  const question::OPLINES* item = compose("t \"What is\" Enter v Down Enter t \"times 2?\" Enter e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->KIND, 'Q');
  EXPECT_EQ(item->LINE, "' What is ' + A_I_A+' times 2? '");
  EXPECT_EQ(item->LINE_2, "");
  const tk::Screen& menu = backend.at_key().at(2);  // the composer's menu, first shown
  EXPECT_TRUE(rows_match(menu, 1,
                         {"╒═════════════════════╕" + std::string(45, ' ') + " F9 Preview ", "│ Variable  Text  End │",
                          "╘═════════════════════╛"}))
      << "F9 is named at the right end of row 1";
  EXPECT_EQ(menu.at(3, 2).attr, KUPROCS::MENUCOLORS.ALTSELITEMCOLOR) << "Variable is highlighted";
  EXPECT_EQ(text_at(menu, 4, 19, 27), "╒ Running text of question ");
  EXPECT_EQ(text_at(menu, 76, 25, 1), "╛");
  // The subtraction is unsigned, so a text given here must not be longer than 71 characters.
  auto pad = [](const std::string& s) { return s + std::string(71 - s.size(), ' '); };
  // Three steps write six lines and leave a blank row below them, seven rows for a window of five.
  // The first step's pair has therefore scrolled out, and the top row is the line as it stood
  // before the variable was added.
  const tk::Screen& before_end = last_screen();
  EXPECT_EQ(running_text(before_end),
            (std::vector<std::string>{pad("' What is '"), pad("' What is ' + A_I_A"), pad("' What is ' + A_I_A"),
                                      pad("' What is ' + A_I_A+' times 2? '"), pad("")}))
      << "each step writes the text before and after it; the window scrolls";
  EXPECT_FALSE(document.QUESTION_SAVED);
}

TEST_F(Composer, EndFirstGivesAnEmptyLineAndEscAtTheMenuChangesNothing) {
  const question::OPLINES* item = compose("Esc Esc e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, "");
  EXPECT_EQ(item->LINE_2, "");
  // Five keys are typed, q and Enter for the kind and then Esc, Esc and e, so a sixth screen would
  // mean that Esc had opened something else.
  EXPECT_EQ(backend.at_key().size(), 5u) << "the kind answer, then the menu three times";
}

TEST_F(Composer, EscInTheTextPopupStillAddsAnEmptyPiece) {
  // The typed word is dropped, but the popup's Esc does not cancel the join: it adds '  ', and the
  // next piece follows that with a +.
  const question::OPLINES* item = compose("t gone Esc t \"What's\" Enter e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, "'  '+' What''s '");
  const tk::Screen* popup = shown_with(5, "│ TEXT:");
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(row(*popup, 4).find(" Creating question (text) "), std::string::npos);
}

TEST_F(Composer, VariablePickShowsAgainForAnythingButANumberVariableAndEscGoesBackToTheMenu) {
  // After the refused Enter the list opens at its top again, so Down Down lands on A_I_B. The pick
  // left by Esc adds nothing to the line.
  const question::OPLINES* item = compose("v Enter Down Down Enter t x Enter v Down Esc v Down Enter e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, "A_I_B+' x ' + A_I_A") << "A_I_B is used without a second A_";
  const tk::Screen* list = shown_with(2, "PICK SOMETHING TO EDIT");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(text_at(*list, 15, 3, 12), "S:TEXT<=>'x'");
}

// The pick takes integer and real variables alone; anything else rings the bell and says on row
// 1, over the composer's erased menu, until the next key, what goes: for a string variable, how
// it goes into the text.
TEST_F(Composer, AnItemThatIsNoNumberVariableIsRefusedWithTheBellAndAWordOnRowOne) {
  // This replaces the fixture's question. The one number variable now stands last, behind two
  // items that the pick refuses for different reasons.
  start_question({{'S', "S_FRUIT", "'pears'"}, {'E', "I_A+1", "One too many"}, {'I', "I_A", "5"}});
  const question::OPLINES* item = compose("v Enter Down Enter Down Down Enter e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, "A_I_A");
  EXPECT_EQ(backend.bells(), 2);
  const std::string string_note =
      " A string variable goes in by Edit of the Q item: ' kg of ' + S_FRUIT + ' at '";
  // Screen 3 is the list as first opened, 4 the list after the string variable was refused and 6
  // after the E item was; 5 and 7 each come one key later, when the note must be gone.
  const auto& at = backend.at_key();
  ASSERT_EQ(at.size(), 10u);  // the kind and Enter, the menu, the list three times, the menu again
  EXPECT_EQ(row(at[3], 1), std::string(69, ' ') + "F9 Preview") << "before the pick";
  EXPECT_EQ(row(at[4], 1), string_note);
  EXPECT_EQ(at[4].at(2, 1).attr, 0x1E);
  EXPECT_NE(row(at[4], 2).find("PICK SOMETHING TO EDIT"), std::string::npos) << "the list is shown again";
  EXPECT_EQ(row(at[5], 1), row(at[3], 1)) << "until the next key";
  EXPECT_EQ(row(at[6], 1), " Only an integer or real variable is picked here");
  EXPECT_EQ(row(at[7], 1), row(at[3], 1));
}

TEST_F(Composer, WithoutANumberVariableThePickIsAnErrorAndTheMenuComesBack) {
  start_question({{'S', "TEXT", "'x'"}});
  // The x only closes the error message; the t after it is then read by the menu.
  const question::OPLINES* item = compose("v x t y Enter e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, "' y '");
  EXPECT_NE(shown_with(5, "No integer or real variable to pick. Press any key..."), nullptr);
  EXPECT_EQ(shown_with(2, "PICK SOMETHING TO EDIT"), nullptr);
}

TEST_F(Composer, APieceThatDoesNotFitTheLineIsRefusedWithAMessageAndTheLineStays) {
  const std::string a(100, 'a'), b(100, 'b'), c(38, 'c');
  // The pieces take 104, 105 and 43 characters with their quotes and joins, 252 in all. The
  // variable would need 8 more and the second text 105, so both are refused.
  const std::string full = "' " + a + " '+' " + b + " '+' " + c + " '";  // 252 characters
  const question::OPLINES* item = compose("t \"" + a + "\" Enter t \"" + b + "\" Enter t \"" + c +
                                          "\" Enter v Down Enter x t \"" + a + "\" Enter x e");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->LINE, full);
  int refusals = 0;
  // A message waits for a single key, the x, so each refusal shows on exactly one recorded screen.
  for (const tk::Screen& screen : backend.at_key())
    if (row(screen, 5).find("The question line is full; start a new Q item. Press any key...") != std::string::npos)
      ++refusals;
  EXPECT_EQ(refusals, 2) << "once for the variable, once for the text";
}

TEST_F(Composer, MenuHotKeysChooseTheirCodes) {
  std::unique_ptr<tk::MENU> M;
  ASSERT_EQ(KUPROCS::INITMENU(M), 0);
  const struct {
    const char* keys;
    std::uint32_t code;
  } cases[] = {{"v", KUPROCS::MIVARIABLE1}, {"T", KUPROCS::MITEXT0}, {"e", KUPROCS::MIEND2}};
  // The key is queued before the menu runs, so PROCESS finds it waiting. The capital T shows that
  // case does not matter.
  for (const auto& c : cases) {
    backend.type(c.keys);
    M->DRAW();
    M->PROCESS();
    M->ERASE();
    EXPECT_EQ(M->GETLASTCOMMAND(), tk::CCSELECT) << c.keys;
    EXPECT_EQ(M->MENUCHOICE(), c.code) << c.keys;
  }
}

}  // namespace
