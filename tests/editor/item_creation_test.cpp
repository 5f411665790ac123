// The Create command and its creation dialog: kinds, variable names, wrong answers and the answer.

#include <gtest/gtest.h>

#include <string>

#include "editor/item_creation.h"
#include "tests/editor/editor_flow.h"
#include "toolkit/colors.h"

namespace {

using question::OPLINES;
using testing_support::row;
using testing_support::text_at;

// A failed ASSERT leaves only this helper, not the test that called it. That is enough to keep a
// null item from being read below.
void expect_item(const OPLINES* item, const OPLINES& expected) {
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->KIND, expected.KIND);
  EXPECT_EQ(item->LINE, expected.LINE);
  EXPECT_EQ(item->LINE_2, expected.LINE_2);
}

class CreateItem : public testing_support::EditorFlow {};

TEST_F(CreateItem, KindAnswerIsTheFirstLetterInEitherCaseAndAnythingElseAsksAgain) {
  const struct {
    const char* keys;
    char kind;
  } cases[] = {{"i Enter", 'I'},         {"R Enter", 'R'},          {"s Enter", 'S'},
               {"x Enter i Enter", 'I'}, {"Enter e Enter", 'E'},    {"Esc i Enter", 'I'},
               {"\" \" Enter s Enter", 'S'}, {"xi Enter", 'I'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The items of earlier cases stay in the document, so the new one is found by the count before
    // it. Positions start at 1, which puts it at before + 1.
    const std::size_t before = document.ZELLINES.SIZE();
    ASSERT_TRUE(create(std::string(c.keys) + " Enter Enter"));
    ASSERT_EQ(document.ZELLINES.SIZE(), before + 1);
    EXPECT_EQ(document.ZELLINES.at(before + 1)->KIND, c.kind);
  }
  const tk::Screen* asked = shown_with(5, "(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(text_at(*asked, 22, 4, 37), " What kind of thing will you create? ");
  // The box is 79 cells wide: 2 before the text, 54 of text, 22 blanks and the right edge. The
  // title of 37 leaves 42, or 21 on either side, so it starts at column 22.
  EXPECT_EQ(row(*asked, 5), "│ (I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion" + std::string(22, ' ') + "│");
}

TEST_F(CreateItem, VariableNamesAreCleanedAndPrefixed) {
  // A number variable gets its prefix unless the name already holds it somewhere in capitals:
  // MAXI_VAL contains I_ and stays, i_count does not and becomes I_i_count, and PI_VAL lacks R_
  // and becomes R_PI_VAL. Strings get none. Blanks at the ends go, and each inner blank becomes an
  // underscore. The 30 characters allowed do not count the prefix.
  const struct {
    char kind;
    std::string typed;
    std::string identifier;
    std::string in_formula_prompt;
  } cases[] = {
      {'I', "  my var  ", "I_my_var", "my_var"},
      {'I', "I_COUNT", "I_COUNT", "I_COUNT"},
      {'I', "MAXI_VAL", "MAXI_VAL", "MAXI_VAL"},
      {'I', "i_count", "I_i_count", "i_count"},
      {'R', "PI_VAL", "R_PI_VAL", "PI_VAL"},
      {'R', "R_X", "R_X", "R_X"},
      {'S', "TEXT", "TEXT", "TEXT"},
      {'S', " two  blanks ", "two__blanks", "two__blanks"},
      {'I', "", "I_", ""},
      {'R', "", "R_", ""},
      {'S', "", "", ""},
      {'I', std::string(30, 'n'), "I_" + std::string(30, 'n'), std::string(30, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + " \"" + c.typed + "\"");
    EXPECT_EQ(KUPROCS::variable_identifier(c.kind, KUPROCS::clean_variable_name(c.typed)), c.identifier);
    // A new backend drops the screens of the case before, so shown_with below can find only the
    // prompt of this one.
    backend = tk::HeadlessBackend();
    ASSERT_TRUE(create(std::string(1, c.kind) + " Enter \"" + c.typed + "\" Enter \"f(x)\" Enter"));
    expect_item(document.ZELLINES.at(document.ZELLINES.SIZE()), {c.kind, c.identifier, "f(x)"});
    // The prompt names the variable as cleaned but without the prefix added to it, so it differs
    // from the stored identifier.
    const std::string prompt = " Formula for [" + c.in_formula_prompt + "] (use PREFIXES) = ";
    const tk::Screen* formula = shown_with(5, prompt);
    ASSERT_NE(formula, nullptr);
    EXPECT_NE(row(*formula, 4).find(" Creating a variable "), std::string::npos);
    EXPECT_EQ(row(*formula, 1), c.in_formula_prompt) << "the cleaned name is written behind the popups";
  }
  // These look at the screens of the last case alone, because the backend was replaced at the
  // start of each.
  ASSERT_NE(shown_with(4, " Creating a variable, computer adds prefix "), nullptr);
  EXPECT_NE(shown_with(5, "│ Line 1 (variable name[30 char max.]) = "), nullptr);
}

TEST_F(CreateItem, WrongAnswerAsksForTheResponseThenTheRemarkNamingIt) {
  ASSERT_TRUE(create("e Enter \"I_A+1\" Enter \"Add nothing.\" Enter"));
  expect_item(document.ZELLINES.at(1), {'E', "I_A+1", "Add nothing."});
  const tk::Screen* response = shown_with(5, "│ Line 1 (wrong response, formula or variable) = ");
  ASSERT_NE(response, nullptr);
  EXPECT_NE(row(*response, 4).find(" Creating an error value "), std::string::npos);
  const tk::Screen* remark = shown_with(5, "│ Line 2 (teacher answer for [I_A+1]) =");
  ASSERT_NE(remark, nullptr);
  EXPECT_NE(row(*remark, 4).find(" Creating an error response "), std::string::npos);
}

TEST_F(CreateItem, ARemarkCanBeTypedInFullAfterAResponseTooLongForItsPrompt) {
  // With the whole response in it, the prompt of the remark would take 30 + 60 + 4 = 94 cells,
  // more than a row of 80 has. The remark must still take all of its 100 characters.
  const std::string response(60, 'r'), remark(100, 'k');
  ASSERT_TRUE(create("e Enter " + response + " Enter " + remark + " Enter"));
  expect_item(document.ZELLINES.at(1), {'E', response, remark});
}

TEST_F(CreateItem, EscInTheEntriesGoesOnWithEmptyStrings) {
  // Esc drops what was typed in its own entry and the next entry still opens. The empty name then
  // gets its prefix as usual, which leaves I_.
  ASSERT_TRUE(create("i Enter abc Esc def Esc"));
  expect_item(document.ZELLINES.at(1), {'I', "I_", ""});
  ASSERT_TRUE(create("e Enter abc Esc Esc"));
  expect_item(document.ZELLINES.at(2), {'E', "", ""});
}

class CreateAnswer : public testing_support::EditorFlow {
 protected:
  // The one variable that can be an answer stands between two items that cannot, so both ends of
  // the list serve as refused picks. The question starts as saved, which lets the tests see
  // whether a command changed that.
  CreateAnswer() { start_saved_question({{'S', "TEXT", "'x'"}, {'R', "R_X", "1.5"}, {'E', "R_X*2", "Doubled."}}); }
};

TEST_F(CreateAnswer, TakesThePickedVariablesIdentifierAndShowsTheListAgainForAnythingElse) {
  // After the kind, Enter on TEXT is refused, End and Enter on the wrong answer are refused too,
  // and Up and Enter take R_X.
  ASSERT_TRUE(create("a Enter Enter End Enter Up Enter"));
  ASSERT_EQ(document.ZELLINES.SIZE(), 4u);
  expect_item(document.ZELLINES.at(4), {'A', "R_X", ""});
  EXPECT_FALSE(document.QUESTION_SAVED);
  const tk::Screen* list = shown_with(2, "PICK PRE-EXISTING VARIABLE FOR ANSWER");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(text_at(*list, 15, 3, 12), "S:TEXT<=>'x'");
  EXPECT_EQ(text_at(*list, 15, 4, 12), "R:R_X<=>1.5 ");
  // This is the list as it waited for the final Enter. One Up from the last row reaches row 4 only
  // if the refused pick left the highlight there.
  EXPECT_EQ(text_at(last_screen(), 15, 4, 3), "R:R") << "the list came back with the highlight where it was";
  EXPECT_EQ(last_screen().at(15, 4).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR);
}

TEST_F(CreateAnswer, EscInThePickCancelsTheCreation) {
  // Unlike Esc in the typed entries, Esc in this list gives up the whole item, and the question
  // still counts as saved.
  ASSERT_TRUE(create("a Enter Down Esc"));
  EXPECT_EQ(document.ZELLINES.SIZE(), 3u);
  EXPECT_FALSE(document.QUESTION_SAVED);
}

TEST_F(CreateAnswer, WithoutANumberVariableAnErrorSaysSoAndNothingIsMade) {
  // This replaces the fixture's question with one that has no number variable. The x at the end of
  // the keys answers the error's wait for a key.
  start_saved_question({{'S', "TEXT", "'x'"}, {'E', "R_X*2", "Doubled."}});
  ASSERT_TRUE(create("A Enter x"));
  EXPECT_EQ(document.ZELLINES.SIZE(), 2u);
  const tk::Screen& error = last_screen();
  EXPECT_NE(row(error, 4).find(" Error "), std::string::npos);
  EXPECT_NE(row(error, 5).find("No integer or real variable to pick. Press any key..."), std::string::npos);
  EXPECT_EQ(backend.bells(), 1);
  EXPECT_EQ(shown_with(2, "PICK PRE-EXISTING VARIABLE FOR ANSWER"), nullptr);
}

TEST_F(CreateAnswer, CreateFromTheMainMenuAppendsAndComesBackToTheMenu) {
  backend.type("Q1 Enter Esc c s Enter name Enter 'abc' Enter c a Enter Esc");
  // The keys never quit the program, so it ends by running out of them. The last screen is
  // therefore the one that waited for the next key, and it must be the main menu.
  EXPECT_THROW(testing_support::run_quill(document), tk::ScriptExhausted);
  ASSERT_EQ(document.ZELLINES.SIZE(), 1u) << "an answer with no variable to pick adds nothing";
  expect_item(document.ZELLINES.at(1), {'S', "name", "'abc'"});
  EXPECT_EQ(row(last_screen(), 2), "│ File  Create    Edit      Delete    List      Exchange│");
}

}  // namespace
