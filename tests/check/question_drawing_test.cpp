// Drawing a question with the real compiler: every draw's values, the faults that stop the
// question from compiling or a draw from running, and the teacher's files left alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "check/question_drawing.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using check::draw_question;
using check::DrawStatus;
using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// Gives each test an empty current directory and points TMPDIR into it, so a test can see both
// what the check leaves there and whether it touches the files beside it.
class QuestionDrawing : public ::testing::Test {
 protected:
  // The check's temporary directories go to a directory of the test's own, to be looked into.
  QuestionDrawing() : temp_(fs::current_path() / "tmp"), tmpdir_("TMPDIR", (fs::create_directory(temp_), temp_)) {}

  // Must stay the first member: members are made in the order they are declared, and temp_ is
  // taken from the current directory this one sets up.
  testing_support::TempDir here_;
  fs::path temp_;
  // The comma expression that fills it creates the directory before TMPDIR names it. Being last,
  // it is undone first, so the variable is put back while the directory still exists.
  testing_support::ScopedEnv tmpdir_;
};

// Takes the number of apples from the question's text and works out from it what the answer, the
// wrong answer and the variables must be, so the parts of a draw are checked against each other.
TEST_F(QuestionDrawing, ApplesDrawsEveryValueTheTestProgramWouldShowFromConsecutiveSeeds) {
  const auto outcome = draw_question(check_questions::apples(), check_questions::drawing(40, 7));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  EXPECT_EQ(outcome.seed, 7u);
  EXPECT_FALSE(outcome.no_answer);
  ASSERT_EQ(outcome.instances.size(), 40u);
  std::set<std::string> questions;
  for (const auto& d : outcome.instances) {
    SCOPED_TRACE(d.draw);
    // Draws are counted from 1, so draw 1 has seed 7 and draw 40 has seed 46. A failing draw can
    // thus be repeated alone from its own seed.
    EXPECT_EQ(d.seed, 7 + d.draw - 1);
    ASSERT_FALSE(d.failed) << d.error;
    std::smatch m;
    // The text still has its blanks at both ends here; they are taken out only when it is laid out
    // for showing.
    ASSERT_TRUE(std::regex_match(d.question, m, std::regex(" What do ([0-9]+) apples at 0.25 each cost\\? ")))
        << d.question;
    const int apples = std::stoi(m[1]);
    // The number is Random(10)+2, and Random(10) gives 0 to 9, so 2 and 11 are the ends.
    EXPECT_GE(apples, 2);
    EXPECT_LE(apples, 11);
    EXPECT_TRUE(d.answer_set);
    // Exact comparison is right here: a multiple of 0.25 this small has an exact binary value, so
    // nothing may be lost on the way back from the Pascal program.
    EXPECT_EQ(d.answer, apples * 0.25);
    ASSERT_EQ(d.wrong_answers.size(), 1u);
    EXPECT_EQ(d.wrong_answers[0].value, apples);
    EXPECT_EQ(d.wrong_answers[0].remark, "That is the number of apples");
    EXPECT_FALSE(d.wrong_answers[0].equals_answer);
    ASSERT_EQ(d.variables.size(), 3u);
    EXPECT_EQ(d.variables[0].name, "I_APPLES");
    EXPECT_EQ(d.variables[0].value, m[1]);
    EXPECT_EQ(d.variables[1].name, "R_TOTAL");
    // Compared as a number, since a real may be written in more than one form; the integer and the
    // string are compared as text.
    EXPECT_EQ(std::stod(d.variables[1].value), apples * 0.25);
    EXPECT_EQ(d.variables[2].name, "FRUIT");
    EXPECT_EQ(d.variables[2].value, "apples");
    questions.insert(d.question);
  }
  // At most ten different texts exist, for 2 to 11 apples, so the bar of 3 leaves room for repeats
  // and still catches draws that all come out alike.
  EXPECT_GT(questions.size(), 3u) << "each draw must start afresh, not from the previous draw's .SAV file";
}

// As a test taken again: each draw reads its values from a .SAV file given, strings too, and one
// that does not fit the question fails its own draw alone.
TEST_F(QuestionDrawing, DrawsFromGivenSavFilesTakeEveryValueFromThem) {
  question::ItemList items = check_questions::apples();
  // A wrong answer that depends on the length of FRUIT, so a string not taken from the file would
  // show in a number.
  items.APPEND({'E', "Length(FRUIT)*I_APPLES", "Letters times apples"});
  check::DrawSettings settings = check_questions::drawing(1, 7);
  // 37 apples cannot be drawn, since the most is 11, so that number can only come from the file.
  // The third file has x where the number belongs, and the fourth repeats the first to show that a
  // draw after a failed one is sound again.
  settings.saved_files = {"37\n9.25\napples\n", "4\n 1.0000000000000000E+000\npears\n", "x\n1\nfigs\n",
                          "37\n9.25\napples\n"};
  const auto outcome = draw_question(items, settings);
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  // The settings ask for one draw, but there are four files, and the files decide the number.
  ASSERT_EQ(outcome.instances.size(), 4u);
  const struct {
    const char* question;
    double answer;
    double apples;
    double letters_times_apples;
  } expected[] = {{" What do 37 apples at 0.25 each cost? ", 9.25, 37, 6 * 37},
                  {" What do 4 apples at 0.25 each cost? ", 1, 4, 5 * 4}};
  for (std::size_t d : {0u, 1u, 3u}) {
    SCOPED_TRACE(d);
    const auto& draw = outcome.instances[d];
    // Draw 3 has the same file as draw 0 and shares its row; draw 2 is left out of the loop
    // because it must fail. Row 0 expects 6 * 37 = 222 from "apples", row 1 expects 5 * 4 = 20
    // from "pears".
    const auto& e = expected[d == 3 ? 0 : d];
    ASSERT_FALSE(draw.failed) << draw.error;
    EXPECT_EQ(draw.question, e.question);
    EXPECT_EQ(draw.answer, e.answer);
    ASSERT_EQ(draw.wrong_answers.size(), 2u);
    EXPECT_EQ(draw.wrong_answers[0].value, e.apples);
    EXPECT_EQ(draw.wrong_answers[1].value, e.letters_times_apples);
  }
  EXPECT_TRUE(outcome.instances[2].failed);
  EXPECT_EQ(outcome.instances[2].error_item, 1u) << "the apples cannot be read from x";
}

TEST_F(QuestionDrawing, TheSameSeedDrawsTheSameValuesAndNoSeedPicksOneOfItsOwn) {
  const auto first = draw_question(check_questions::apples(), check_questions::drawing(5, 123456789));
  const auto again = draw_question(check_questions::apples(), check_questions::drawing(5, 123456789));
  ASSERT_EQ(first.status, DrawStatus::ran) << first.message;
  ASSERT_EQ(again.instances.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(first.instances[i].question, again.instances[i].question);
  const auto own = draw_question(check_questions::apples(), check_questions::drawing(1));
  ASSERT_EQ(own.status, DrawStatus::ran) << own.message;
  // A seed the drawing picks itself is still reported, and it is the seed of the first draw, so
  // the run can be repeated.
  EXPECT_EQ(own.instances.at(0).seed, own.seed);
}

TEST_F(QuestionDrawing, TextOfEveryByteComesBackAsItWasWritten) {
  std::string remark;
  // The counter is an int because a char could not reach the end value 0x100. The quote is left
  // out since it would end the Pascal string; the 223 bytes that remain fit a Pascal short string,
  // which holds at most 255.
  for (int c = 0x20; c < 0x100; ++c)
    if (c != '\'') remark += static_cast<char>(c);
  auto items = check_questions::apples();
  items.at(5)->LINE_2 = remark;
  // The line is a Pascal expression, so the text has its own quotes and the number is joined on
  // with a plus sign.
  items.at(4)->LINE = "'\x82t\xE9 \xB0\xDB ' + A_I_APPLES";
  const auto outcome = draw_question(items, check_questions::drawing(2, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  EXPECT_EQ(outcome.instances.at(0).wrong_answers.at(0).remark, remark);
  // The first six bytes are 0x82, t, 0xE9, a blank, 0xB0 and 0xDB; they must come back as single
  // bytes, not changed into another encoding.
  EXPECT_EQ(outcome.instances.at(0).question.substr(0, 6), "\x82t\xE9 \xB0\xDB");
}

TEST_F(QuestionDrawing, QuestionTextThatRunsOnIntoQuestion2ComesBackWhole) {
  auto items = check_questions::apples();
  // Each part of 200 letters fits a short string of 255 by itself, but the 400 together do not, so
  // the text has to be carried in two strings and joined again.
  items.at(4)->LINE = "'" + std::string(200, 'a') + "'";
  items.APPEND({'Q', "'" + std::string(200, 'b') + "'", ""});
  const auto outcome = draw_question(items, check_questions::drawing(1, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  EXPECT_EQ(outcome.instances.at(0).question, std::string(200, 'a') + std::string(200, 'b'));
}

TEST_F(QuestionDrawing, AFormulaTypoDoesNotCompileOnItsItem) {
  const auto outcome = draw_question(check_questions::formula_typo(), check_questions::drawing(3, 1));
  ASSERT_EQ(outcome.status, DrawStatus::does_not_compile) << outcome.message;
  // Item 2 is the one that holds the mistyped formula for R_TOTAL.
  EXPECT_EQ(outcome.error_item, 2u);
  EXPECT_GT(outcome.error_line, 0u);
  EXPECT_FALSE(outcome.message.empty());
  // Nothing was run, so there are no draws, not even failed ones.
  EXPECT_TRUE(outcome.instances.empty());
}

TEST_F(QuestionDrawing, AMissingSemicolonFoundOnTheNextLineBelongsToTheItemBefore) {
  auto items = check_questions::apples();
  // The // hides the semicolon that is written after the formula on the same line. The compiler
  // only notices at the next statement, which belongs to another item, yet the blame must stay
  // with item 1.
  items.at(1)->LINE_2 = "Random(10)+2 // the rest of the line is a comment";
  const auto outcome = draw_question(items, check_questions::drawing(1, 1));
  ASSERT_EQ(outcome.status, DrawStatus::does_not_compile) << outcome.message;
  EXPECT_NE(outcome.message.find("expected but"), std::string::npos) << outcome.message;
  EXPECT_EQ(outcome.error_item, 1u);
}

TEST_F(QuestionDrawing, ADuplicateNameIsOnTheItemThatDeclaresItAgain) {
  // The compiler finds it where the list of strings ends, which is no item's.
  const auto outcome = draw_question(check_questions::duplicate_name(), check_questions::drawing(1, 1));
  ASSERT_EQ(outcome.status, DrawStatus::does_not_compile) << outcome.message;
  EXPECT_EQ(outcome.message, "Duplicate identifier \"A_N\"");
  EXPECT_EQ(outcome.error_item, 2u);
  auto twice = check_questions::apples();
  // Appended to the six items of the apples question, so it is item 7. Both the kind and the name
  // are in small letters.
  twice.APPEND({'i', "i_apples", "3"});
  const auto again = draw_question(twice, check_questions::drawing(1, 1));
  ASSERT_EQ(again.status, DrawStatus::does_not_compile) << again.message;
  EXPECT_EQ(again.error_item, 7u) << "Pascal's names are the same in either case";
}

// The division is by I_APPLES - 5, so exactly the draws of 5 apples should fail, while the others
// go on and keep their values.
TEST_F(QuestionDrawing, ADivisorThatIsSometimesZeroFailsOnlyThoseDrawsOnItsItem) {
  const auto outcome = draw_question(check_questions::divisor_sometimes_zero(), check_questions::drawing(60, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  std::size_t failed = 0;
  for (const auto& d : outcome.instances) {
    if (!d.failed) {
      // The other half of the check: a draw that ran must not have had the value that makes the
      // divisor zero.
      EXPECT_NE(d.variables.at(0).value, "5");
      continue;
    }
    ++failed;
    EXPECT_EQ(d.error, "Division by zero");
    EXPECT_EQ(d.error_item, 2u);
    EXPECT_GT(d.error_line, 0u);
  }
  EXPECT_GT(failed, 0u);
  // With the line before, this asks for a mixture: some draws fail and some run, so both branches
  // of the loop were taken.
  EXPECT_LT(failed, 60u);
}

TEST_F(QuestionDrawing, AWrongAnswerThatIsTheAnswerIsMarkedInEveryDraw) {
  const auto outcome = draw_question(check_questions::wrong_answer_is_the_answer(), check_questions::drawing(10, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  for (const auto& d : outcome.instances) EXPECT_TRUE(d.wrong_answers.at(0).equals_answer);
}

TEST_F(QuestionDrawing, WrongAnswersEqualToAnEarlierOneNameIt) {
  auto items = check_questions::apples();
  items.APPEND({'E', "I_APPLES*0.5", "half"});
  // With 7 apples the wrong answers are 7, 3.5 and 7.001. The last is too near the first to be
  // told apart, though the two are not the same number.
  items.APPEND({'E', "I_APPLES+0.001", "nearly the number"});
  const auto outcome = draw_question(items, check_questions::drawing(3, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  const auto& wrong = outcome.instances.at(0).wrong_answers;
  ASSERT_EQ(wrong.size(), 3u);
  // 0 means that it equals no earlier one. The others are counted from 1, so the 1 expected of the
  // third names the first.
  EXPECT_EQ(wrong[0].equals_wrong_answer, 0u);
  EXPECT_EQ(wrong[1].equals_wrong_answer, 0u);
  EXPECT_EQ(wrong[2].equals_wrong_answer, 1u);
}

TEST_F(QuestionDrawing, WithoutAnAnswerItemNoDrawHasAnAnswer) {
  const auto outcome = draw_question(check_questions::no_answer(), check_questions::drawing(2, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  EXPECT_TRUE(outcome.no_answer);
  for (const auto& d : outcome.instances) EXPECT_FALSE(d.answer_set);
}

TEST_F(QuestionDrawing, WithoutFreePascalItSaysHowToInstallIt) {
  fs::create_directory("empty");
  // PATH holds only the empty directory, so no installed compiler can be found. The old value
  // comes back when `path` goes out of scope.
  const testing_support::ScopedEnv path("PATH", (fs::current_path() / "empty").string());
  const auto outcome = draw_question(check_questions::apples(), check_questions::drawing(1, 1));
  EXPECT_EQ(outcome.status, DrawStatus::no_compiler);
  EXPECT_NE(outcome.message.find("apt-get install fp-compiler fp-units-rtl"), std::string::npos) << outcome.message;
}

TEST_F(QuestionDrawing, AnFpcInTheCurrentDirectoryOrARelativePathEntryIsNeverRun) {
  write_bytes("fpc", "#!/bin/sh\ntouch RAN\n");
  // Without the execute permission the file would be passed over for that reason, and the test
  // would show nothing about where it lies.
  fs::permissions("fpc", fs::perms::owner_all);
  // Three entries that depend on the current directory: the dot, the empty entry between the
  // colons, which means the current directory too, and a relative name.
  const testing_support::ScopedEnv path("PATH", ".::empty");
  const auto outcome = draw_question(check_questions::apples(), check_questions::drawing(1, 1));
  EXPECT_EQ(outcome.status, DrawStatus::no_compiler);
  EXPECT_FALSE(fs::exists("RAN"));
}

TEST_F(QuestionDrawing, TheTeachersFilesAreNeitherReadNorChangedAndNothingIsLeftBehind) {
  // A .SAV file that would give every draw the same values, and files of the names the check uses.
  const std::set<std::string> files = {"CHECK.SAV", "Q1.SAV", "QUESTION.IN1", "DR.TMP", "QCHECK.PAS", "TESTKIT.PAS"};
  for (const std::string& name : files) write_bytes(name, "7\r\n");
  const auto outcome = draw_question(check_questions::apples(), check_questions::drawing(20, 1));
  ASSERT_EQ(outcome.status, DrawStatus::ran) << outcome.message;
  std::set<std::string> questions;
  for (const auto& d : outcome.instances) questions.insert(d.question);
  // If one of the planted files had been read for values, each draw would have had 7 apples and
  // the set would hold a single text.
  EXPECT_GT(questions.size(), 1u);
  for (const std::string& name : files) EXPECT_EQ(read_bytes(name), "7\r\n") << name;
  std::set<std::string> expected = files;
  expected.insert("tmp");
  // The current directory holds the planted files and the fixture's tmp, and nothing else.
  EXPECT_EQ(names_in("."), expected);
  // The check did its work under TMPDIR, which is this directory, and must have removed what it
  // made there.
  EXPECT_TRUE(names_in(temp_).empty());
}

}  // namespace
