// quill --export through the real program and the real compiler, without a terminal: the apples
// question of the walk-through as a bank in each format, read back by gift-pegjs and by xmllint
// and compared with the draws themselves, and the exit statuses of what can go wrong.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/check_report.h"
#include "check/question_drawing.h"
#include "check/student_text.h"
#include "tests/export/format_readers.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/files.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using export_testing::CommandResult;
using export_testing::shell_quoted;
using export_testing::xpath_string;
using Facts = std::vector<std::vector<std::string>>;

constexpr std::uint32_t kSeed = 2024;
constexpr std::size_t kDraws = 12;

// quill --export with `arguments`, no terminal anywhere: standard input empty, TERM unset.
CommandResult quill_export(const std::string& arguments, const std::string& environment = "") {
  return export_testing::run_command("env -u TERM " + environment + " " + shell_quoted(QUILL_PROGRAM) + " --export " +
                                     arguments);
}

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The number of apples a drawn apples question asks about; the answer and the wrong answer are
// known from it without the program's help.
int apples_in(const std::string& text) {
  std::smatch m;
  if (!std::regex_match(text, m, std::regex("What do ([0-9]+) apples at 0\\.25 each cost\\?"))) {
    ADD_FAILURE() << "not an apples question: " << text;
    return 0;
  }
  return std::stoi(m[1]);
}

class ExportProgram : public ::testing::Test {
 protected:
  ExportProgram() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    drawn_ = check::draw_question(check_questions::apples(), check_questions::drawing(kDraws, kSeed));
  }

  // The draws the engine makes of the apples question from kSeed: what the bank must hold.
  const check::DrawOutcome& drawn() {
    EXPECT_EQ(drawn_.status, check::DrawStatus::ran) << drawn_.message;
    EXPECT_EQ(drawn_.instances.size(), kDraws);
    return drawn_;
  }

  testing_support::TempDir dir;
  check::DrawOutcome drawn_;
};

TEST_F(ExportProgram, GiftBankOfTheApplesQuestionReadsBackAsDrawn) {
  const CommandResult exported = quill_export("gift Q1.LIB --draws 12 --seed 2024");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  testing_support::write_bytes("Q1.gift", exported.out);
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("Q1.gift", facts));

  ASSERT_EQ(facts.size(), 1 + 3 * kDraws);
  EXPECT_EQ(facts[0], (std::vector<std::string>{"category", "$course$/top/Q1"}));
  for (std::size_t d = 0; d < kDraws; ++d) {
    const check::DrawnInstance& instance = drawn().instances[d];
    SCOPED_TRACE("draw " + std::to_string(instance.draw));
    const auto& question = facts[1 + 3 * d];
    const auto& answer = facts[2 + 3 * d];
    const auto& wrong = facts[3 + 3 * d];
    ASSERT_EQ(question.size(), 5u);
    ASSERT_EQ(answer.size(), 8u);
    ASSERT_EQ(wrong.size(), 8u);
    EXPECT_EQ(question[1], "Numerical");
    EXPECT_EQ(question[2], "Q1 #" + std::to_string(instance.draw));
    EXPECT_EQ(question[3], "plain");
    EXPECT_EQ(question[4], check::shown_question(instance.question));
    const int apples = apples_in(question[4]);
    // gift-pegjs marks every = answer correct: the weight tells the answer from the wrong one
    EXPECT_EQ(answer[2], "null");
    EXPECT_EQ(number(answer[4]), apples * 0.25);
    EXPECT_EQ(number(answer[4]), instance.answer);
    EXPECT_EQ(number(answer[5]), 0.005);
    EXPECT_EQ(answer[6], "");
    EXPECT_EQ(wrong[2], "0");
    EXPECT_EQ(number(wrong[4]), apples);
    EXPECT_EQ(number(wrong[5]), 0.005);
    EXPECT_EQ(wrong[6], "That is the number of apples");
    EXPECT_EQ(wrong[7], "plain");
  }
}

TEST_F(ExportProgram, MoodleXmlBankOfTheApplesQuestionIsWellFormedAndReadsBackAsDrawn) {
  const CommandResult exported = quill_export("moodle-xml Q1.LIB --draws 12 --seed 2024 -o Q1.xml");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(exported.out, "");
  ASSERT_TRUE(export_testing::well_formed_xml("Q1.xml"));

  EXPECT_EQ(xpath_string("Q1.xml", "count(/quiz/question)"), std::to_string(kDraws + 1));
  EXPECT_EQ(xpath_string("Q1.xml", "/quiz/question[1]/@type"), "category");
  EXPECT_EQ(xpath_string("Q1.xml", "/quiz/question[1]/category/text"), "$course$/top/Q1");
  for (std::size_t d = 0; d < kDraws; ++d) {
    const check::DrawnInstance& instance = drawn().instances[d];
    const std::string at = "/quiz/question[" + std::to_string(d + 2) + "]";
    SCOPED_TRACE(at);
    EXPECT_EQ(xpath_string("Q1.xml", at + "/@type"), "numerical");
    EXPECT_EQ(xpath_string("Q1.xml", at + "/name/text"), "Q1 #" + std::to_string(instance.draw));
    const std::string text = xpath_string("Q1.xml", at + "/questiontext/text");
    EXPECT_EQ(text, check::shown_question(instance.question));
    const int apples = apples_in(text);
    EXPECT_EQ(xpath_string("Q1.xml", "count(" + at + "/answer)"), "2");
    EXPECT_EQ(xpath_string("Q1.xml", at + "/answer[1]/@fraction"), "100");
    EXPECT_EQ(number(xpath_string("Q1.xml", at + "/answer[1]/text")), apples * 0.25);
    EXPECT_EQ(number(xpath_string("Q1.xml", at + "/answer[1]/tolerance")), 0.005);
    EXPECT_EQ(xpath_string("Q1.xml", at + "/answer[2]/@fraction"), "0");
    EXPECT_EQ(number(xpath_string("Q1.xml", at + "/answer[2]/text")), apples);
    EXPECT_EQ(number(xpath_string("Q1.xml", at + "/answer[2]/tolerance")), 0.005);
    EXPECT_EQ(xpath_string("Q1.xml", at + "/answer[2]/feedback/text"), "That is the number of apples");
  }
}

// The check, the bank and the kit's test program judge a reply by one rule, Same_Value: within
// 0.005, also of an integer answer.
TEST_F(ExportProgram, AnIntegerAnswerIsJudgedWithinTheKitsToleranceByTheCheckAndTheBankAlike) {
  const auto wrong_by = [](const char* wrong) {
    return check_questions::list_of(
        {{'I', "I_N", "Random(3)+1"}, {'Q', "' How many? '", ""}, {'E', wrong, "Almost"}, {'A', "I_N", ""}});
  };
  export_testing::write_library("CLOSE.LIB", wrong_by("I_N + 0.004"));
  export_testing::write_library("APART.LIB", wrong_by("I_N + 0.006"));

  // 0.004 from the answer: the test program takes that reply for the answer, so the check
  // reports it and no draw can be a version.
  const CommandResult check = export_testing::run_command(shell_quoted(QUILL_PROGRAM) + " --check CLOSE.LIB --draws 5");
  EXPECT_EQ(check.status, 1) << check.out;
  EXPECT_NE(check.out.find("CLOSE.LIB: item 3 (E:I_N + 0.004): equals the answer in 5 of 5 draws\n"), std::string::npos)
      << check.out;
  const CommandResult close = quill_export("gift CLOSE.LIB --draws 2 --seed 1");
  EXPECT_EQ(close.status, 2);
  EXPECT_TRUE(close.err.starts_with(
      "CLOSE.LIB: item 3 (E:I_N + 0.004): left out: equals the answer in 20 of 20 draws (first in draw 1, seed 1)\n"))
      << close.err;

  // Further than 0.005: the check finds nothing, and every answer of the bank has 0.005.
  const CommandResult apart = export_testing::run_command(shell_quoted(QUILL_PROGRAM) + " --check APART.LIB --draws 5");
  EXPECT_EQ(apart.status, 0) << apart.out;
  const CommandResult gift = quill_export("gift APART.LIB --draws 3 --seed 1 -o APART.gift");
  ASSERT_EQ(gift.status, 0) << gift.err;
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("APART.gift", facts));
  std::size_t answers = 0;
  for (const auto& fact : facts) {
    if (fact[0] != "answer") continue;
    ++answers;
    EXPECT_EQ(number(fact[5]), 0.005);
  }
  EXPECT_EQ(answers, 6u);
  ASSERT_EQ(quill_export("moodle-xml APART.LIB --draws 3 --seed 1 -o APART.xml").status, 0);
  EXPECT_EQ(xpath_string("APART.xml", "count(//answer)"), "6");
  EXPECT_EQ(xpath_string("APART.xml", "count(//answer[tolerance='0.005'])"), "6");
}

// Accented letters in CP437, as quill keeps them, and the characters GIFT and XML treat specially.
question::ItemList french_question() {
  return check_questions::list_of({{'I', "I_N", "Random(5)+2"},
                                   {'Q', "' Combien co\x96tent ' + A_I_N + ' pommes \x85 1 franc? {=} <&> '", ""},
                                   {'E', "I_N+1", "Trop: \x82l\x82ment #1 ~ \\ : \xFB"},
                                   {'A', "I_N", ""}});
}

TEST_F(ExportProgram, TextsInCp437ComeOutInUtf8AndSpecialCharactersReadBackAsThemselves) {
  export_testing::write_library("FRANCS.LIB", french_question());
  const std::regex text("Combien co\xC3\xBBtent ([0-9]+) pommes \xC3\xA0 1 franc\\? \\{=\\} <&>");
  const std::string remark = "Trop: \xC3\xA9l\xC3\xA9ment #1 ~ \\ : \xE2\x88\x9A";

  const CommandResult gift = quill_export("gift FRANCS.LIB --draws 4 --seed 9 -o FRANCS.gift");
  ASSERT_EQ(gift.status, 0) << gift.err;
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("FRANCS.gift", facts));
  ASSERT_EQ(facts.size(), 1 + 3 * 4u);
  for (std::size_t d = 0; d < 4; ++d) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(facts[1 + 3 * d][4], m, text)) << facts[1 + 3 * d][4];
    EXPECT_EQ(number(facts[2 + 3 * d][4]), std::stoi(m[1]));
    EXPECT_EQ(number(facts[3 + 3 * d][4]), std::stoi(m[1]) + 1);
    EXPECT_EQ(facts[3 + 3 * d][6], remark);
  }

  const CommandResult xml = quill_export("moodle-xml FRANCS.LIB --draws 4 --seed 9 -o FRANCS.xml");
  ASSERT_EQ(xml.status, 0) << xml.err;
  ASSERT_TRUE(export_testing::well_formed_xml("FRANCS.xml"));
  for (std::size_t d = 0; d < 4; ++d) {
    const std::string at = "/quiz/question[" + std::to_string(d + 2) + "]";
    std::smatch m;
    const std::string shown = xpath_string("FRANCS.xml", at + "/questiontext/text");
    ASSERT_TRUE(std::regex_match(shown, m, text)) << shown;
    EXPECT_EQ(number(xpath_string("FRANCS.xml", at + "/answer[1]/text")), std::stoi(m[1]));
    EXPECT_EQ(xpath_string("FRANCS.xml", at + "/answer[2]/feedback/text"), remark);
  }
}

// Moodle's reader drops every piece of character data that is only white space: the blanks
// between characters of markup and beside letters beyond ASCII must reach it all the same.
TEST_F(ExportProgram, MoodleXmlKeepsEveryBlankForAReaderThatDropsBlankPieces) {
  const std::string text = "a & <b> \"x\" \xC3\xA9 \xC2\xBD";
  export_testing::write_library("AMP.LIB", check_questions::list_of({{'I', "I_N", "Random(3)"},
                                                                     {'Q', "' a & <b> \"x\" \x82 \xAB '", ""},
                                                                     {'E', "I_N+1", "a & <b> \"x\" \x82 \xAB"},
                                                                     {'A', "I_N", ""}}));
  const CommandResult xml = quill_export("moodle-xml AMP.LIB --draws 2 --seed 4 -o AMP.xml");
  ASSERT_EQ(xml.status, 0) << xml.err;
  std::vector<std::string> texts;
  ASSERT_TRUE(export_testing::texts_without_blank_pieces("AMP.xml", texts));
  // The category, then each version's name, question, answer, its empty feedback, the wrong
  // answer and its remark.
  ASSERT_EQ(texts.size(), 1 + 2 * 6u);
  EXPECT_EQ(texts[0], "$course$/top/AMP");
  for (std::size_t v = 0; v < 2; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    EXPECT_EQ(texts[1 + 6 * v], "AMP #" + std::to_string(v + 1));
    EXPECT_EQ(texts[2 + 6 * v], text);
    EXPECT_EQ(texts[6 + 6 * v], text);
  }
}

TEST_F(ExportProgram, AQuestionTextLongerThanOnePascalStringComesOutWhole) {
  // Three pieces of 120 characters: the test program keeps the third in question2.
  const std::string piece_1(119, 'a'), piece_2(119, 'b'), piece_3(119, 'c');
  export_testing::write_library("LONG.LIB", check_questions::list_of({{'I', "I_N", "Random(5)+2"},
                                                                      {'Q', "'" + piece_1 + " '", ""},
                                                                      {'Q', "'" + piece_2 + " ' + A_I_N", ""},
                                                                      {'Q', "' " + piece_3 + "'", ""},
                                                                      {'A', "I_N", ""}}));
  const CommandResult xml = quill_export("moodle-xml LONG.LIB --draws 2 --seed 3 -o LONG.xml");
  ASSERT_EQ(xml.status, 0) << xml.err;
  ASSERT_TRUE(export_testing::well_formed_xml("LONG.xml"));
  for (const char* at : {"/quiz/question[2]", "/quiz/question[3]"}) {
    const std::string answer = xpath_string("LONG.xml", std::string(at) + "/answer[1]/text");
    EXPECT_EQ(xpath_string("LONG.xml", std::string(at) + "/questiontext/text"),
              piece_1 + " " + piece_2 + " " + answer + " " + piece_3);
  }
}

TEST_F(ExportProgram, ATextCutWhereTheTestProgramsQuestionEndsIsWarnedOfInEveryFormatAndEndsWithOne) {
  // A first piece of 255 characters sends every piece to question2, which the second fills: the
  // test program shows the text cut, and so does every format, which says so as the check does.
  const std::string piece = "' How many eggs" + std::string(239, '.') + "'";
  export_testing::write_library("EGGS.LIB", check_questions::list_of({{'I', "I_N", "Random(5)+2"},
                                                                      {'Q', piece, ""},
                                                                      {'Q', "' in the ' + A_I_N + ' boxes? '", ""},
                                                                      {'A', "I_N", ""}}));
  // The item named as the check names it, its text cut at 40 characters.
  const std::string warning = "EGGS.LIB: item 2 (Q:" + piece.substr(0, 37) +
                              "...): warning: the question text may be cut at 255 characters in 3 of 3 versions\n";
  for (const char* format : {"gift", "moodle-xml", "pdf"}) {
    SCOPED_TRACE(format);
    const CommandResult exported = quill_export(std::string(format) + " EGGS.LIB --draws 3 --seed 3 -o EGGS.out");
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, warning);
    EXPECT_TRUE(std::filesystem::exists("EGGS.out"));
  }
  const CommandResult gift = quill_export("gift EGGS.LIB --draws 3 --seed 3 -o EGGS.gift");
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("EGGS.gift", facts));
  // What the student reads: 255 characters, the number and the rest cut off.
  EXPECT_TRUE(facts[1][4].ends_with("... i")) << facts[1][4];
  // A question that fits draws clean.
  const CommandResult fits = quill_export("gift Q1.LIB --draws 3 --seed 3 -o Q1.gift");
  EXPECT_EQ(fits.status, 0);
  EXPECT_EQ(fits.err, "");
}

TEST_F(ExportProgram, TheSameSeedGivesTheSameBankByteForByteAndTwentyDrawsByDefault) {
  for (const char* format : {"gift", "moodle-xml"}) {
    SCOPED_TRACE(format);
    const CommandResult first = quill_export(std::string(format) + " Q1.LIB --seed 77");
    const CommandResult second = quill_export(std::string(format) + " --seed=77 Q1.LIB");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // Past the first line, which names the seed, the questions themselves differ.
    const CommandResult other = quill_export(std::string(format) + " Q1.LIB --seed 78");
    EXPECT_NE(first.out.substr(first.out.find('\n')), other.out.substr(other.out.find('\n')));
  }
  const CommandResult bank = quill_export("moodle-xml Q1.LIB --seed 77 -o Q1.xml");
  ASSERT_EQ(bank.status, 0) << bank.err;
  EXPECT_EQ(xpath_string("Q1.xml", "count(/quiz/question[@type='numerical'])"), "20");
  EXPECT_EQ(xpath_string("Q1.xml", "/quiz/question[21]/name/text"), "Q1 #20");
}

// The days-and-weeks question of the README: two wrong answers, none ever the answer.
question::ItemList weeks_question() {
  return check_questions::list_of(
      {{'I', "I_DAYS", "Random(90-50+1)+50"},
       {'I', "I_WEEKS", "I_DAYS div 7"},
       {'I', "I_LEFT", "I_DAYS mod 7"},
       {'Q', "' How many days are left over when ' + A_I_DAYS+' days are counted in whole weeks? '", ""},
       {'E', "I_WEEKS", "That is the number of whole weeks"},
       {'E', "I_DAYS", "That is all the days; take the whole weeks away"},
       {'A', "I_LEFT", ""}});
}

// What gift-pegjs reads of the question's bank exported alone from `seed`, without its category.
Facts alone_in_gift(const std::string& file, const std::string& seed) {
  const CommandResult alone = quill_export("gift " + file + " --draws 12 --seed " + seed + " -o alone.gift");
  EXPECT_EQ(alone.status, 0) << alone.err;
  Facts facts;
  EXPECT_TRUE(export_testing::read_gift("alone.gift", facts));
  if (facts.empty()) return facts;
  EXPECT_EQ(facts.front()[0], "category");
  facts.erase(facts.begin());
  return facts;
}

// Question q of a run from seed 2024 is drawn as it is alone from 2024 + (q - 1) x 1,000,000.
TEST_F(ExportProgram, ABankOfTwoQuestionsHoldsACategoryForEachWithItsVersionsAsEachWouldBeAloneFromItsSeed) {
  export_testing::write_library("WEEKS.LIB", weeks_question());
  const Facts apples = alone_in_gift("Q1.LIB", "2024"), weeks = alone_in_gift("WEEKS.LIB", "1002024");
  ASSERT_EQ(apples.size(), 3 * kDraws);
  ASSERT_EQ(weeks.size(), 4 * kDraws);

  const CommandResult gift = quill_export("gift Q1.LIB WEEKS.LIB --draws 12 --seed 2024 -o week3.gift");
  ASSERT_EQ(gift.status, 0) << gift.err;
  EXPECT_EQ(gift.err, "");
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("week3.gift", facts));
  Facts expected = {{"category", "$course$/top/week3/Q1"}};
  expected.insert(expected.end(), apples.begin(), apples.end());
  expected.push_back({"category", "$course$/top/week3/WEEKS"});
  expected.insert(expected.end(), weeks.begin(), weeks.end());
  EXPECT_EQ(facts, expected);

  // Named the other way round, each question has the other's seed.
  const Facts weeks_first = alone_in_gift("WEEKS.LIB", "2024"), apples_second = alone_in_gift("Q1.LIB", "1002024");
  const CommandResult xml = quill_export("moodle-xml WEEKS.LIB Q1.LIB --draws 12 --seed 2024 -o week3.xml");
  ASSERT_EQ(xml.status, 0) << xml.err;
  ASSERT_TRUE(export_testing::well_formed_xml("week3.xml"));
  EXPECT_EQ(xpath_string("week3.xml", "count(/quiz/question)"), std::to_string(2 + 2 * kDraws));
  EXPECT_EQ(xpath_string("week3.xml", "count(/quiz/question[@type='category'])"), "2");
  // In the order named: the weeks' category first, then the apples'.
  const struct {
    std::size_t first;  // the category's question element
    const char* name;
    const Facts& alone;
    std::size_t facts_a_version;
  } categories[] = {{1, "WEEKS", weeks_first, 4}, {2 + kDraws, "Q1", apples_second, 3}};
  for (const auto& category : categories) {
    const std::string head = "/quiz/question[" + std::to_string(category.first) + "]";
    EXPECT_EQ(xpath_string("week3.xml", head + "/category/text"), std::string("$course$/top/week3/") + category.name);
    for (std::size_t v = 0; v < kDraws; ++v) {
      const std::string at = "/quiz/question[" + std::to_string(category.first + 1 + v) + "]";
      SCOPED_TRACE(at);
      const auto& question = category.alone[v * category.facts_a_version];
      const auto& answer = category.alone[v * category.facts_a_version + 1];
      EXPECT_EQ(xpath_string("week3.xml", at + "/name/text"), question[2]);
      EXPECT_EQ(xpath_string("week3.xml", at + "/questiontext/text"), question[4]);
      EXPECT_EQ(number(xpath_string("week3.xml", at + "/answer[1]/text")), number(answer[4]));
    }
  }
}

TEST_F(ExportProgram, SeveralQuestionsOnStandardOutputAreATestNamedTestEachDrawnFromItsSeedOfTheRun) {
  export_testing::write_library("WEEKS.LIB", weeks_question());
  const CommandResult exported = quill_export("gift Q1.LIB WEEKS.LIB --draws 3");
  ASSERT_EQ(exported.status, 0) << exported.err;
  std::smatch seed;
  ASSERT_TRUE(std::regex_search(exported.out, seed, std::regex("^// test: 2 questions, seed ([0-9]+)\n")))
      << exported.out;
  const auto first = static_cast<std::uint32_t>(std::stoul(seed[1].str()));
  const std::pair<const char*, std::uint32_t> questions[] = {{"Q1", first}, {"WEEKS", first + 1'000'000u}};
  for (const auto& [question, question_seed] : questions)
    EXPECT_NE(exported.out.find(std::string("// ") + question + ": 3 drawn versions, seed " +
                                std::to_string(question_seed) + "\n$CATEGORY: $course$/top/test/" + question + "\n"),
              std::string::npos)
        << exported.out;
  // The seed makes the bank again, byte for byte.
  const CommandResult again = quill_export("gift Q1.LIB WEEKS.LIB --draws 3 --seed " + seed[1].str());
  EXPECT_EQ(again.out, exported.out);
}

TEST_F(ExportProgram, TwoQuestionsOfTheSameFormulaDrawOtherNumbersInOneBank) {
  // The same question under two names: drawn from one seed they would be alike in every version.
  export_testing::write_library("TWIN.LIB", check_questions::apples());
  const CommandResult exported = quill_export("gift Q1.LIB TWIN.LIB --draws 30 --seed 2024 -o twins.gift");
  ASSERT_EQ(exported.status, 0) << exported.err;
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("twins.gift", facts));
  std::vector<std::string> texts;
  for (const auto& fact : facts)
    if (fact[0] == "question") texts.push_back(fact[4]);
  ASSERT_EQ(texts.size(), 60u);
  std::size_t alike = 0;
  for (std::size_t v = 0; v < 30; ++v) alike += texts[v] == texts[30 + v] ? 1 : 0;
  // Apples from 2 to 11: about one version in ten draws the same number by chance.
  EXPECT_LT(alike, 10u);
}

// Whether a reply could be taken for both values, by the kit's rule.
bool cannot_be_told_apart(double a, double b) { return std::abs(a - b) <= 0.005 * (1 + 1e-9); }

// Why the export must leave a draw out, worked out without the export: the item and the reason,
// or nothing for a draw that is a version.
using LeftOut = std::function<std::optional<std::pair<std::string, std::string>>(const check::DrawnInstance&)>;

struct RedrawCase {
  const char* name;
  question::ItemList items;
  LeftOut left_out;
};

void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class ExportProgramRedraw : public ExportProgram, public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(ExportProgramRedraw, DrawsLeftOutAreNamedAndDrawnAgainUntilTheBankHoldsEveryVersionClean) {
  constexpr std::size_t kVersions = 40;
  constexpr std::uint32_t kFirstSeed = 5;
  const std::string name = GetParam().name;
  export_testing::write_library(name + ".LIB", GetParam().items);
  // The export's drawings go on from the seed after the last: the same draws as one long drawing.
  const check::DrawOutcome all =
      check::draw_question(GetParam().items, check_questions::drawing(10 * kVersions, kFirstSeed));
  ASSERT_EQ(all.status, check::DrawStatus::ran) << all.message;
  std::vector<const check::DrawnInstance*> versions;
  // Each place and reason once, in the order first met, with its count and its first draw.
  struct LeftOutFor {
    std::pair<std::string, std::string> why;
    std::size_t count;
    const check::DrawnInstance* first;
  };
  std::vector<LeftOutFor> left_out;
  std::size_t draws = 0;
  for (const auto& instance : all.instances) {
    if (versions.size() == kVersions) break;
    ++draws;
    if (const auto why = GetParam().left_out(instance)) {
      const auto same = std::ranges::find_if(left_out, [&](const LeftOutFor& l) { return l.why == *why; });
      if (same == left_out.end())
        left_out.push_back({*why, 1, &instance});
      else
        ++same->count;
    } else {
      versions.push_back(&instance);
    }
  }
  ASSERT_EQ(versions.size(), kVersions);
  ASSERT_GT(draws, kVersions) << "no draw of the first " << kVersions << " is left out";
  std::string expected_err;
  for (const LeftOutFor& l : left_out)
    expected_err += name + ".LIB: " + l.why.first + ": left out: " + l.why.second + " in " + std::to_string(l.count) +
                    " of " + std::to_string(draws) + " draws (first in draw " + std::to_string(l.first->draw) +
                    ", seed " + std::to_string(l.first->seed) + ")\n";
  expected_err += "quill: " + name + ".LIB: " + std::to_string(draws - kVersions) + " of " + std::to_string(draws) +
                  " draws left out, 40 versions exported\n";

  const CommandResult exported = quill_export("gift " + name + ".LIB --draws 40 --seed 5 -o BANK.gift");
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.err, expected_err);
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("BANK.gift", facts));
  std::size_t v = 0;
  std::vector<double> values;  // the answer and the wrong answers of the version read last
  const auto told_apart = [&] {
    for (std::size_t i = 0; i < values.size(); ++i)
      for (std::size_t j = i + 1; j < values.size(); ++j)
        EXPECT_FALSE(cannot_be_told_apart(values[i], values[j]))
            << "version " << v << ": " << values[i] << ", " << values[j];
  };
  for (const auto& fact : facts) {
    if (fact[0] == "answer") values.push_back(number(fact[4]));
    if (fact[0] != "question") continue;
    told_apart();
    values.clear();
    ASSERT_LT(v, kVersions) << "more versions than asked for";
    EXPECT_EQ(fact[2], name + " #" + std::to_string(v + 1));
    EXPECT_EQ(fact[4], check::shown_question(versions[v]->question)) << "version " << v + 1;
    ++v;
  }
  told_apart();
  EXPECT_EQ(v, kVersions);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ExportProgramRedraw,
    ::testing::Values(
        RedrawCase{"SHARE", check_questions::divisor_sometimes_zero(),
                   [](const check::DrawnInstance& d) -> std::optional<std::pair<std::string, std::string>> {
                     if (d.failed) return std::pair{"item 2 (I:I_SHARE)", check::failed_draw_text(d)};
                     return std::nullopt;
                   }},
        // The first wrong answer is the answer when N is 3, the second is the first when N is 2.
        RedrawCase{"PAIRS",
                   check_questions::list_of({{'I', "I_N", "Random(5)"},
                                             {'Q', "' N is ' + A_I_N", ""},
                                             {'E', "3", "Three"},
                                             {'E', "I_N + 1", "One more"},
                                             {'A', "I_N", ""}}),
                   [](const check::DrawnInstance& d) -> std::optional<std::pair<std::string, std::string>> {
                     if (cannot_be_told_apart(3, d.answer)) return std::pair{"item 3 (E:3)", "equals the answer"};
                     if (cannot_be_told_apart(3, d.answer + 1))
                       return std::pair{"item 4 (E:I_N + 1)", "equals the wrong answer of item 3"};
                     return std::nullopt;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A version offered as choices, as a bank gives it: its text and its options in their order, the
// right one's place, and each wrong one's remark.
struct ChoicesVersion {
  std::string name, text;
  std::vector<std::string> options;
  std::size_t right = 0;
  std::vector<std::string> remarks;  // empty for the right option
};

std::vector<ChoicesVersion> gift_choices(const std::string& file) {
  Facts facts;
  EXPECT_TRUE(export_testing::read_gift(file, facts));
  std::vector<ChoicesVersion> versions;
  for (const auto& fact : facts) {
    if (fact[0] == "question") {
      EXPECT_EQ(fact[1], "MC") << fact[2];
      versions.push_back({fact[2], fact[4], {}, 0, {}});
    } else if (fact[0] == "choice") {
      EXPECT_EQ(fact[2], "null") << "no weights";
      if (fact[1] == "true") versions.back().right = versions.back().options.size();
      versions.back().options.push_back(fact[4]);
      versions.back().remarks.push_back(fact[5]);
      if (!fact[5].empty()) {
        EXPECT_EQ(fact[6], "plain");
      }
    } else {
      EXPECT_EQ(fact[0], "category");
    }
  }
  return versions;
}

std::vector<ChoicesVersion> moodle_xml_choices(const std::string& file) {
  EXPECT_TRUE(export_testing::well_formed_xml(file));
  std::vector<ChoicesVersion> versions;
  const std::size_t questions = std::stoul(xpath_string(file, "count(/quiz/question[@type='multichoice'])"));
  EXPECT_EQ(xpath_string(file, "count(/quiz/question[@type='numerical'])"), "0");
  for (std::size_t q = 1; q <= questions; ++q) {
    const std::string at = "(/quiz/question[@type='multichoice'])[" + std::to_string(q) + "]";
    EXPECT_EQ(xpath_string(file, at + "/single"), "true");
    EXPECT_EQ(xpath_string(file, at + "/shuffleanswers"), "0");
    EXPECT_EQ(xpath_string(file, at + "/answernumbering"), "ABCD");
    ChoicesVersion version{xpath_string(file, at + "/name/text"), xpath_string(file, at + "/questiontext/text"), {}, 0,
                           {}};
    const std::size_t answers = std::stoul(xpath_string(file, "count(" + at + "/answer)"));
    for (std::size_t a = 1; a <= answers; ++a) {
      const std::string answer = at + "/answer[" + std::to_string(a) + "]";
      const std::string fraction = xpath_string(file, answer + "/@fraction");
      EXPECT_TRUE(fraction == "100" || fraction == "0") << fraction;
      if (fraction == "100") version.right = a - 1;
      version.options.push_back(xpath_string(file, answer + "/text"));
      version.remarks.push_back(xpath_string(file, answer + "/feedback/text"));
    }
    versions.push_back(version);
  }
  return versions;
}

// The apples question as choices: in GIFT and in Moodle XML the same versions, each the draw of
// its seed with the answer and the number of apples as options, in the same order, which is not
// the same in every version.
TEST_F(ExportProgram, ChoicesOfTheApplesQuestionAreTheSameVersionsInGiftAndMoodleXmlInTheSameOrders) {
  const CommandResult gift = quill_export("gift Q1.LIB --draws 12 --seed 2024 --choices -o Q1.gift");
  ASSERT_EQ(gift.status, 0) << gift.err;
  EXPECT_EQ(gift.err, "");
  const CommandResult xml = quill_export("moodle-xml --choices Q1.LIB --draws 12 --seed 2024 -o Q1.xml");
  ASSERT_EQ(xml.status, 0) << xml.err;
  const std::vector<ChoicesVersion> from_gift = gift_choices("Q1.gift");
  const std::vector<ChoicesVersion> from_xml = moodle_xml_choices("Q1.xml");
  ASSERT_EQ(from_gift.size(), kDraws);
  ASSERT_EQ(from_xml.size(), kDraws);
  std::set<std::size_t> right_places;
  for (std::size_t d = 0; d < kDraws; ++d) {
    SCOPED_TRACE("version " + std::to_string(d + 1));
    const ChoicesVersion& version = from_gift[d];
    EXPECT_EQ(version.name, "Q1 #" + std::to_string(d + 1));
    EXPECT_EQ(version.text, check::shown_question(drawn().instances[d].question));
    const int apples = apples_in(version.text);
    ASSERT_EQ(version.options.size(), 2u);
    EXPECT_EQ(number(version.options[version.right]), apples * 0.25);
    EXPECT_EQ(version.options[1 - version.right], std::to_string(apples));
    EXPECT_EQ(version.remarks[1 - version.right], "That is the number of apples");
    EXPECT_EQ(version.remarks[version.right], "");
    // Shown as the paper shows them: 2.50, not 2.5.
    EXPECT_TRUE(std::regex_match(version.options[version.right], std::regex("[0-9]+(\\.[0-9][0-9])?")))
        << version.options[version.right];
    right_places.insert(version.right);
    EXPECT_EQ(from_xml[d].name, version.name);
    EXPECT_EQ(from_xml[d].text, version.text);
    EXPECT_EQ(from_xml[d].options, version.options);
    EXPECT_EQ(from_xml[d].right, version.right);
    EXPECT_EQ(from_xml[d].remarks, version.remarks);
  }
  EXPECT_EQ(right_places.size(), 2u) << "the right option stands first in some versions and last in others";
  // The same seed, the same orders, byte for byte.
  EXPECT_EQ(quill_export("gift Q1.LIB --draws 12 --seed 2024 --choices").out, testing_support::read_bytes("Q1.gift"));
}

// Offered as choices, a draw whose wrong answer shows as the answer is left out, named with its
// option and seed, and drawn again: here every draw of an odd number of apples, where it is the
// answer and 0.003, while it is half more for an even number.
TEST_F(ExportProgram, ChoicesThatShowAlikeAreLeftOutNamedAndDrawnAgain) {
  const std::string odd = "R_TOTAL + 0.003 + (1 - I_APPLES mod 2)/2";
  export_testing::write_library("ODD.LIB", check_questions::list_of({{'I', "I_APPLES", "Random(10)+2"},
                                                                     {'R', "R_TOTAL", "I_APPLES*0.25"},
                                                                     {'Q', check_questions::kApplesText, ""},
                                                                     {'E', odd, "Odd"},
                                                                     {'E', "I_APPLES", "Apples"},
                                                                     {'A', "R_TOTAL", ""}}));
  const CommandResult exported = quill_export("moodle-xml ODD.LIB --draws 20 --seed 5 --choices -o ODD.xml");
  EXPECT_EQ(exported.status, 1);
  const check::DrawOutcome all = check::draw_question(
      check_questions::list_of({{'I', "I_APPLES", "Random(10)+2"}, {'Q', check_questions::kApplesText, ""}}),
      check_questions::drawing(200, 5));
  std::vector<int> apples;
  std::size_t draws = 0, left_out = 0;
  std::string first;  // the first draw left out, and what its options showed
  for (const check::DrawnInstance& d : all.instances) {
    if (apples.size() == 20) break;
    ++draws;
    const int n = apples_in(check::shown_question(d.question));
    if (n % 2 == 0) {
      apples.push_back(n);
      continue;
    }
    if (left_out++ > 0) continue;
    char shown[16];
    std::snprintf(shown, sizeof shown, "%.2f", n * 0.25 + 0.003);
    first = "draw " + std::to_string(d.draw) + ", seed " + std::to_string(d.seed) + ", shown as " + shown;
  }
  ASSERT_EQ(apples.size(), 20u);
  const std::string of_draws = std::to_string(left_out) + " of " + std::to_string(draws) + " draws";
  const std::string expected = "ODD.LIB: item 4 (E:" + odd + "): left out: shows as the answer among the choices in " +
                               of_draws + " (first in " + first + ")\nquill: ODD.LIB: " + of_draws +
                               " left out, 20 versions exported\n";
  EXPECT_EQ(exported.err, expected);
  const std::vector<ChoicesVersion> versions = moodle_xml_choices("ODD.xml");
  ASSERT_EQ(versions.size(), 20u);
  for (std::size_t v = 0; v < 20; ++v) {
    EXPECT_EQ(apples_in(versions[v].text), apples[v]) << "version " << v + 1;
    EXPECT_EQ(versions[v].options.size(), 3u);
  }
}

struct FailureCase {
  const char* name;
  std::string arguments;
  std::string environment;
  std::string message;  // the start of standard error
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ExportProgramFailure : public ExportProgram, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportProgramFailure, ExportsNothingAndEndsWithTwo) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  export_testing::write_library("TYPO.LIB", check_questions::formula_typo());
  export_testing::write_library(
      "ZERO.LIB",
      check_questions::list_of({{'I', "I_N", "Random(10)"}, {'I', "I_Q", "10 div (I_N - I_N)"}, {'A', "I_Q", ""}}));
  testing_support::write_bytes("NOTES.LIB", "What do apples cost?\n");
  const CommandResult exported = quill_export(GetParam().arguments + " -o bank.out", GetParam().environment);
  EXPECT_EQ(exported.status, 2);
  EXPECT_TRUE(exported.err.starts_with(GetParam().message)) << exported.err;
  EXPECT_EQ(exported.out, "");
  EXPECT_FALSE(std::filesystem::exists("bank.out"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExportProgramFailure,
    ::testing::Values(
        FailureCase{"NoAnswer", "gift NOANSWER.LIB", "", "quill: NOANSWER.LIB: There is no answer line set!\n"},
        FailureCase{"Unreadable", "gift GONE.LIB", "", "quill: GONE.LIB: cannot be read: No such file or directory\n"},
        FailureCase{"NotALibraryFile", "moodle-xml NOTES.LIB", "",
                    "quill: NOTES.LIB: is not a question library file\n"},
        FailureCase{"NoFreePascal", "gift Q1.LIB", "PATH=/nonexistent",
                    std::string("quill: Free Pascal (fpc) is not installed; install it with: ") +
                        check::kInstallFreePascal + "\n"},
        FailureCase{"DoesNotCompile", "gift TYPO.LIB", "", "TYPO.LIB: item 2 (R:R_TOTAL): does not compile: "},
        FailureCase{"EveryDrawFails", "moodle-xml ZERO.LIB --draws 3", "",
                    "ZERO.LIB: item 2 (I:I_Q): left out: run-time error \"Division by zero\" in 30 of 30 draws (first "
                    "in draw 1, seed "},
        FailureCase{"BadArguments", "gift Q1.LIB --draws none", "",
                    "quill: --draws takes a number from 1 to 100000, not 'none' "},
        FailureCase{"PaperNoAnswer", "pdf NOANSWER.LIB", "", "quill: NOANSWER.LIB: There is no answer line set!\n"},
        FailureCase{"PaperNotALibraryFile", "pdf NOTES.LIB", "", "quill: NOTES.LIB: is not a question library file\n"},
        FailureCase{"PaperNoFreePascal", "pdf Q1.LIB", "PATH=/nonexistent",
                    std::string("quill: Free Pascal (fpc) is not installed; install it with: ") +
                        check::kInstallFreePascal + "\n"},
        FailureCase{"PaperDoesNotCompile", "pdf TYPO.LIB", "", "TYPO.LIB: item 2 (R:R_TOTAL): does not compile: "},
        FailureCase{"PaperEveryDrawFails", "pdf ZERO.LIB --draws 3", "",
                    "ZERO.LIB: item 2 (I:I_Q): left out: run-time error \"Division by zero\" in 30 of 30 draws "
                    "(first in draw 1, seed "},
        FailureCase{"NoWrongAnswersToOfferAsChoices", "gift Q1.LIB ZERO.LIB --choices", "",
                    "quill: ZERO.LIB has no wrong answers to offer as choices\n"},
        FailureCase{"PaperNoWrongAnswersToOfferAsChoices", "pdf --choices ZERO.LIB", "",
                    "quill: ZERO.LIB has no wrong answers to offer as choices\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportProgram, ABankPastAFileSizeLimitIsReportedAndLeavesNoFileBehind) {
  // Room for the check's program (1.2 MB) but not for a bank of 15,000 versions; the shell's
  // ulimit -f counts blocks of 512 bytes.
  const CommandResult exported =
      export_testing::run_command("ulimit -f 3000; env -u TERM " + shell_quoted(QUILL_PROGRAM) +
                                  " --export gift Q1.LIB --draws 15000 --seed 1 -o bank.gift");
  EXPECT_EQ(exported.status, 2) << exported.err;
  EXPECT_EQ(exported.err, "quill: bank.gift: File too large\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB"})) << "no bank, no temporary file";
}

// -o takes what a shell's > takes: a FIFO and standard output by any name are written through,
// "-" is standard output; a regular file is replaced whole and a protected one kept.
TEST_F(ExportProgram, TheOutputIsWrittenThroughAFifoOrStandardOutputAndReplacesOnlyAFileThatMayBeWritten) {
  const CommandResult plain = quill_export("gift Q1.LIB --draws 2 --seed 3");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string bank = plain.out;
  const std::string quill = "env -u TERM " + shell_quoted(QUILL_PROGRAM) + " --export gift Q1.LIB --draws 2 --seed 3";

  // A FIFO read by a child: the child gets the bank, the FIFO stays.
  ASSERT_EQ(::mkfifo("bank.fifo", 0600), 0);
  const CommandResult fifo =
      export_testing::run_command("cat bank.fifo > from-fifo & " + quill + " -o bank.fifo; s=$?; wait; exit $s");
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  EXPECT_EQ(testing_support::read_bytes("from-fifo"), bank);
  EXPECT_EQ(std::filesystem::symlink_status("bank.fifo").type(), std::filesystem::file_type::fifo);

  // /dev/stdout into a pipe, and into a file the shell appends to, which keeps what it held.
  const CommandResult piped = export_testing::run_command(quill + " -o /dev/stdout | cat");
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, bank);
  testing_support::write_bytes("log", "earlier\n");
  const CommandResult appended = export_testing::run_command(quill + " -o /dev/stdout >> log");
  EXPECT_EQ(appended.status, 0) << appended.err;
  EXPECT_EQ(testing_support::read_bytes("log"), "earlier\n" + bank);
  const CommandResult dash = quill_export("gift Q1.LIB --draws 2 --seed 3 -o -");
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.out, bank);
  EXPECT_FALSE(std::filesystem::exists("-"));

  // A file no one may write, as root too, and a link that leads nowhere: refused, left as they were.
  testing_support::write_bytes("kept.gift", "last week's bank\n");
  std::filesystem::permissions("kept.gift", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
  std::filesystem::create_symlink("gone/bank.gift", "dangling.gift");
  for (const auto& [output, reason] :
       {std::pair{"kept.gift", "Permission denied"}, std::pair{"dangling.gift", "Symbolic link that leads nowhere"}}) {
    const CommandResult refused = quill_export(std::string("gift Q1.LIB --draws 2 --seed 3 -o ") + output);
    EXPECT_EQ(refused.status, 2) << output;
    EXPECT_EQ(refused.err, std::string("quill: ") + output + ": " + reason + "\n");
    EXPECT_EQ(refused.out, "");
  }
  EXPECT_EQ(testing_support::read_bytes("kept.gift"), "last week's bank\n");
  EXPECT_EQ(std::filesystem::symlink_status("dangling.gift").type(), std::filesystem::file_type::symlink);
  EXPECT_FALSE(std::filesystem::exists("gone"));
  EXPECT_EQ(testing_support::names_in("."),
            (std::set<std::string>{"Q1.LIB", "bank.fifo", "dangling.gift", "from-fifo", "kept.gift", "log"}));
}

TEST_F(ExportProgram, AStandardOutputThatTakesNothingIsReported) {
  const CommandResult exported = quill_export("gift Q1.LIB --draws 2 >/dev/full");
  EXPECT_EQ(exported.status, 2);
  EXPECT_EQ(exported.err, "quill: standard output: No space left on device\n");
}

}  // namespace
