// Records taken for the questions given: by the names their trace lists, and by the text they
// show, whose literal pieces must stand in it in order around the variables' text forms.

#include <gtest/gtest.h>

#include <string>

#include "results/given_question.h"
#include "results/student_log.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"

namespace {

using check_questions::apples;
using results::given_question;
using results::shows_text;

// The variable is item 1, the pieces follow in the order given, and the answer is last. With no
// pieces the question has no text at all.
question::ItemList with_text(const std::vector<std::string>& pieces) {
  question::ItemList items;
  items.APPEND({'I', "I_X", "Random(9)"});
  for (const std::string& piece : pieces) items.APPEND({'Q', piece, ""});
  items.APPEND({'A', "I_X", ""});
  return items;
}

// Each A item adds an "answer" of its own to the trace, so the word can stand there twice, while
// the S and E items add nothing. The variables leave out S as well, and a lower-case r counts like
// R.
TEST(GivenQuestion, ListsTheTracedNamesInItemOrderAndTheVariables) {
  question::ItemList items;
  for (const question::OPLINES& item : {question::OPLINES{'r', "R_A", "1"}, {'A', "R_A", ""}, {'S', "S", "'x'"},
                                        {'I', "I_B", "2"}, {'E', "I_B", "no"}, {'A', "I_B", ""}})
    items.APPEND(item);
  const results::GivenQuestion given = given_question("Q.LIB", items);
  EXPECT_EQ(given.traced, (std::vector<std::string>{"R_A", "answer", "I_B", "answer"}));
  EXPECT_EQ(given.variables, (std::vector<std::string>{"R_A", "I_B"}));
}

// Only the literal pieces are compared; a variable or a call stands for whatever text lies between
// them. "Add 3 and 4." therefore passes although both numbers come from A_I_X. In the character
// codes, #65 is A and #$42, hexadecimal for 66, is B.
TEST(GivenQuestion, ShowsTheTextsItsPiecesMakeAndNoOthers) {
  // Together with "' and more'" this passes 250 only when the quotes are counted: 242 + 11 = 253,
  // where the text itself has 240 + 9 = 249 characters.
  const std::string long_piece = "'" + std::string(240, 'a') + "'";
  // In the cases cut at 255, the text is 190 + 30 + 35 characters, so 35 of the 40 d's are left
  // and the missing five must not count against it. The last case differs in its 190th character,
  // well before the cut.
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::string text;
    bool shown;
  } cases[] = {
      {"the walk-through's text", {check_questions::kApplesText}, " What do 7 apples at 0.25 each cost? ", true},
      {"a number of several digits", {check_questions::kApplesText}, " What do 1234 apples at 0.25 each cost? ", true},
      {"another price", {check_questions::kApplesText}, " What do 7 apples at 0.5 each cost? ", false},
      {"the end missing", {check_questions::kApplesText}, " What do 7 apples at 0.25 each", false},
      {"something before", {check_questions::kApplesText}, "Now: What do 7 apples at 0.25 each cost? ", false},
      {"pieces joined", {"'Add '+A_I_X", "' and '+A_I_X+'.'"}, "Add 3 and 4.", true},
      {"an apostrophe doubled and character codes", {"'Don''t '+#65+#$42+A_I_X"}, "Don't AB12", true},
      {"a call with + and quotes inside", {"'Sum: '+Copy(A_I_X+'+', 1, 2)+'!'"}, "Sum: 3+!", true},
      {"no question text", {}, "", true},
      {"no question text, some text", {}, "x", false},
      // The piece that takes the text past 250 characters goes to question2, which the log leaves out.
      {"question2 not logged", {long_piece, "' and more'"}, std::string(240, 'a'), true},
      {"question2 not logged, the first piece still checked", {long_piece, "' and more'"}, std::string(240, 'b'),
       false},
      // A text of 255 characters was cut there: what there is of it must fit.
      {"cut at 255", {"'" + std::string(190, 'c') + "'+A_I_X+'" + std::string(40, 'd') + "'"},
       std::string(190, 'c') + std::string(30, '9') + std::string(35, 'd'), true},
      {"cut at 255, wrong before the cut", {"'" + std::string(190, 'c') + "'+A_I_X+'" + std::string(40, 'd') + "'"},
       std::string(189, 'c') + "e" + std::string(30, '9') + std::string(35, 'd'), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shows_text(given_question("Q.LIB", with_text(c.pieces)), c.text), c.shown) << c.what;
}

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; at() then throws if
// there is no record, instead of reading past the end. The record is returned by value, as the log
// ends with this function.
results::LogRecord record_of(const std::string& text) {
  const results::StudentLog log = results::read_student_log(text);
  EXPECT_EQ(log.records.size(), 1u);
  return log.records.at(0);
}

// For the apples record, OTHER.LIB fails on a name, TWO.LIB on a second "answer" in its trace, and
// PEARS.LIB on its text alone. APPLES.LIB and AGAIN.LIB both fit, and the earlier one, index 3, is
// taken.
TEST(GivenQuestion, ARecordIsOfTheFirstQuestionThatListsItsNamesAndShowsItsText) {
  question::ItemList pears = apples();
  pears.at(4)->LINE = "' What do ' + A_I_APPLES+' pears at 0.25 each cost? '";
  question::ItemList other_names = apples();
  other_names.at(1)->LINE = "I_PEARS";
  question::ItemList two_answers = apples();
  two_answers.APPEND({'A', "I_APPLES", ""});
  const std::vector<results::GivenQuestion> questions = {
      given_question("OTHER.LIB", other_names), given_question("TWO.LIB", two_answers),
      given_question("PEARS.LIB", pears), given_question("APPLES.LIB", apples()),
      given_question("AGAIN.LIB", apples())};
  const results::LogRecord record = record_of(results_testing::apples_record("Ann", 5, "1", false));
  EXPECT_EQ(results::question_of(questions, record), 3u);
  // The date line with its newline takes 20 characters and " What do 5 " 11 more, so "apples "
  // starts at 31. A number of two digits would move it. The names in the trace stay as they were,
  // so only the text leads to PEARS.LIB.
  const std::string pear_record =
      std::string(results_testing::apples_record("Ann", 5, "1", false)).replace(31, 7, "pears ");
  EXPECT_EQ(results::question_of(questions, record_of(pear_record)), 2u) << pear_record;
  // With just the two questions whose names do not fit, the result is empty rather than the
  // nearest match.
  EXPECT_FALSE(results::question_of({questions[0], questions[1]}, record));
}

}  // namespace
