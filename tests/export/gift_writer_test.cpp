// The GIFT bank: its exact layout for the apples question, and every text, number and weight read
// back as written by gift-pegjs, a parser of the format that others wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "export/answer_tolerance.h"
#include "export/choice_options.h"
#include "export/gift_writer.h"
#include "tests/export/format_readers.h"
#include "tests/support/files.h"
#include "tests/support/sample_banks.h"
#include "tests/support/temp_dir.h"

namespace {

using export_testing::apples_bank;
using export_testing::awkward_bank;
using export_testing::blanks_bank;
using export_testing::kApplesGiftVersions;
using export_testing::offered_as_choices;
using Facts = std::vector<std::vector<std::string>>;

// Names the sample banks in the names of the tests they are parameters of.
std::string bank_name(const ::testing::TestParamInfo<exporting::QuestionBank>& info) {
  // Indexed by the position of the parameter, so the list needs an entry for each bank that
  // sample_banks returns, in the same order; a further bank would read past its end.
  const char* const names[] = {"Apples", "SpecialCharacters", "Blanks", "Brackets"};
  return names[info.index];
}

// The whole text is compared, so a change to the heading, the category line or a blank line fails
// here even if a parser would accept it.
TEST(GiftWriter, WritesTheApplesBankAsOneNumericalQuestionPerDraw) {
  EXPECT_EQ(exporting::gift_text(apples_bank()), std::string("// Q1: 2 drawn versions, seed 42\n"
                                                             "$CATEGORY: $course$/top/Q1\n"
                                                             "\n") +
                                                     kApplesGiftVersions);
}

// Both members are C strings, so a case cannot hold a zero byte.
struct EscapeCase {
  const char* text;
  const char* escaped;
};

// GoogleTest finds this by the type of its argument and shows the text in its messages; without
// it, it would print the raw bytes of the struct.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.text; }

class GiftEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(GiftEscaping, PutsABackslashBeforeEachSpecialCharacter) {
  EXPECT_EQ(exporting::gift_escaped(GetParam().text), GetParam().escaped);
}

// The backslash is special too, so a backslash followed by # must become four characters: two
// backslashes, then an escaped #. Escaping # first and backslashes afterwards would double the new
// backslash as well, and that case would fail.
INSTANTIATE_TEST_SUITE_P(Texts, GiftEscaping,
                         ::testing::Values(EscapeCase{"plain text, 50% off!", "plain text, 50% off!"},
                                           EscapeCase{"~=#{}:", "\\~\\=\\#\\{\\}\\:"}, EscapeCase{"a\\b", "a\\\\b"},
                                           EscapeCase{"\\#", "\\\\\\#"}, EscapeCase{"", ""},
                                           // UTF-8 bytes are never taken for special characters
                                           EscapeCase{"\xC3\xA9\xE2\x95\x90", "\xC3\xA9\xE2\x95\x90"}));

// Text that does not start with a number gives 0 instead of an exception, so a missing field shows
// up in the comparison that uses it.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// What gift-pegjs reads of the bank, from fact `at` on, must be what the bank holds, in the
// category `category`; `at` is then past it.
void expect_read_back(const exporting::QuestionBank& bank, const std::string& category, const Facts& facts,
                      std::size_t& at) {
  // Takes one fact, checks its kind and moves on by one. A fact of the wrong kind is used up as
  // well, so the comparisons that follow may fail in its wake; look at the first failure.
  auto next = [&](const char* kind) -> std::vector<std::string> {
    if (at >= facts.size()) {
      ADD_FAILURE() << "gift-pegjs read too little: " << kind << " missing";
      // Eight empty fields let the caller go on indexing when the facts run out; `at` stays where
      // it is.
      return std::vector<std::string>(8);
    }
    EXPECT_EQ(facts[at][0], kind) << "fact " << at;
    std::vector<std::string> fact = facts[at++];
    // Facts differ in length, and the checks below index up to field 7. Padding makes a field that
    // was not reported compare as an empty string instead of reading out of bounds.
    fact.resize(8);
    return fact;
  };
  EXPECT_EQ(next("category")[1], category);
  for (const exporting::BankQuestion& question : bank.questions) {
    const auto read = next("question");
    EXPECT_EQ(read[1], "Numerical");
    EXPECT_EQ(read[2], bank.name + " #" + std::to_string(question.version));
    EXPECT_EQ(read[4], question.text);
    // The format is compared only where there is text; an empty text must still come back empty.
    if (!question.text.empty()) {
      EXPECT_EQ(read[3], "plain");
    }
    // the parser takes every = answer for a right one: the weight tells them apart
    const auto answer = next("answer");
    EXPECT_EQ(answer[2], "null") << "the answer gets full marks";
    EXPECT_EQ(answer[3], "range");
    // The value and its tolerance arrive as separate fields: "=1.75:0.005" gives 1.75 in field 4
    // and 0.005 in field 5. They are compared as numbers, so another spelling of the same number
    // passes.
    EXPECT_DOUBLE_EQ(number(answer[4]), question.answer);
    EXPECT_DOUBLE_EQ(number(answer[5]), exporting::kAnswerTolerance);
    EXPECT_EQ(answer[6], "");
    // The wrong answers are expected in the order the bank holds them, directly behind the right
    // one.
    for (const exporting::BankWrongAnswer& wrong : question.wrong_answers) {
      const auto read_wrong = next("answer");
      EXPECT_EQ(read_wrong[2], "0") << "a wrong answer gets no marks";
      EXPECT_EQ(read_wrong[3], "range");
      EXPECT_DOUBLE_EQ(number(read_wrong[4]), wrong.value);
      EXPECT_DOUBLE_EQ(number(read_wrong[5]), exporting::kAnswerTolerance);
      // This also holds for an empty remark, which must come back as no feedback at all.
      EXPECT_EQ(read_wrong[6], wrong.remark);
      // a remark stays plain text, whatever it begins with
      if (!wrong.remark.empty()) {
        EXPECT_EQ(read_wrong[7], "plain");
      }
    }
  }
}

// GoogleTest builds a new fixture for each parameter, so each bank gets a TempDir of its own that
// lives until its test is over.
class GiftReadBack : public ::testing::TestWithParam<exporting::QuestionBank> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(GiftReadBack, GiftPegjsReadsEveryTextNumberAndWeightAsWritten) {
  testing_support::write_bytes("bank.gift", exporting::gift_text(GetParam()));
  Facts facts;
  // An assertion that ends the test: without facts every later comparison would only repeat the
  // same failure.
  ASSERT_TRUE(export_testing::read_gift("bank.gift", facts));
  std::size_t at = 0;
  expect_read_back(GetParam(), "$course$/top/" + GetParam().name, facts, at);
  // expect_read_back reports facts that are missing; this line catches those left over, such as a
  // question or answer the parser made out of badly escaped text.
  EXPECT_EQ(at, facts.size()) << "gift-pegjs read more than was written";
}

TEST(GiftWriter, WritesATestOfSeveralQuestionsAsACategoryOfEachUnderTheTests) {
  exporting::QuestionBank share = apples_bank();
  share.name = "SHARE";
  // Cut to one version, so that the expected text covers the singular "1 drawn version" beside the
  // plural of the first bank. The heading of the test counts banks, not versions, hence "2
  // questions".
  share.questions.resize(1);
  EXPECT_EQ(exporting::gift_text("week3", {apples_bank(), share}),
            std::string("// week3: 2 questions, seed 42\n"
                        "\n"
                        "// Q1: 2 drawn versions, seed 42\n"
                        "$CATEGORY: $course$/top/week3/Q1\n"
                        "\n") +
                kApplesGiftVersions +
                "// SHARE: 1 drawn version, seed 42\n"
                "$CATEGORY: $course$/top/week3/SHARE\n"
                "\n"
                "::SHARE \\#1::[plain]What do 7 apples at 0.25 each cost? {#\n"
                "\t=1.75:0.005\n"
                "\t=%0%7:0.005#That is the number of apples\n"
                "}\n"
                "\n");
}

TEST(GiftWriter, GiftPegjsReadsATestOfSeveralQuestionsAsOneCategoryForEachWithItsVersions) {
  testing_support::TempDir dir;
  const std::vector<exporting::QuestionBank> banks = {apples_bank(), awkward_bank(), blanks_bank()};
  // The name of the test has blanks and an ampersand, which are expected back unchanged in the
  // category path.
  testing_support::write_bytes("test.gift", exporting::gift_text("Week 3 & 4", banks));
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("test.gift", facts));
  // One position runs through all the banks, so each must begin exactly where the one before it
  // ended.
  std::size_t at = 0;
  for (const exporting::QuestionBank& bank : banks) {
    SCOPED_TRACE(bank.name);
    expect_read_back(bank, "$course$/top/Week 3 & 4/" + bank.name, facts, at);
  }
  EXPECT_EQ(at, facts.size()) << "gift-pegjs read more than was written";
}

INSTANTIATE_TEST_SUITE_P(Banks, GiftReadBack, ::testing::ValuesIn(export_testing::sample_banks(false)), bank_name);

// The right answer comes first in version 1 (7 * 0.25 = 1.75) and second in version 2 (3 * 0.25 =
// 0.75), so a writer that put it in a fixed place would fail. Unlike the numerical layout, the
// brace has no # behind it and the values carry no tolerance.
TEST(GiftWriter, WritesAVersionOfferedAsChoicesAsAMultipleChoiceQuestionOfItsOptionsInTheDrawnOrder) {
  const exporting::QuestionBank bank = offered_as_choices(apples_bank());
  EXPECT_EQ(exporting::gift_text(bank), "// Q1: 2 drawn versions, seed 42\n"
                                        "$CATEGORY: $course$/top/Q1\n"
                                        "\n"
                                        "::Q1 \\#1::[plain]What do 7 apples at 0.25 each cost? {\n"
                                        "\t=1.75\n"
                                        "\t~7#That is the number of apples\n"
                                        "}\n"
                                        "\n"
                                        "::Q1 \\#2::[plain]What do 3 apples at 0.25 each cost? {\n"
                                        "\t~3#That is the number of apples\n"
                                        "\t=0.75\n"
                                        "}\n"
                                        "\n");
}

// What gift-pegjs reads of the bank offered as choices, from fact `at` on: each version a
// multiple-choice question of its options in the drawn order, the right one correct, each wrong
// one with its remark as plain text; `at` is then past it.
void expect_choices_read_back(const exporting::QuestionBank& bank, const Facts& facts, std::size_t& at) {
  // An ASSERT leaves only this function, not the test that called it; `at` then stays where
  // reading stopped.
  ASSERT_LT(at, facts.size());
  EXPECT_EQ(facts[at++][1], "$course$/top/" + bank.name);
  for (const exporting::BankQuestion& question : bank.questions) {
    ASSERT_LT(at, facts.size());
    const std::vector<std::string>& read = facts[at++];
    // Facts are not padded here as they are in expect_read_back, so the exact length is checked
    // before any field is indexed.
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0], "question");
    EXPECT_EQ(read[1], "MC");
    EXPECT_EQ(read[2], bank.name + " #" + std::to_string(question.version));
    EXPECT_EQ(read[4], question.text);
    // The options must come in the order choice_options gives them, since each is compared with
    // the next fact.
    for (const exporting::ChoiceOption& option : exporting::choice_options(question, exporting::shown_choices())) {
      SCOPED_TRACE(option.value);
      ASSERT_LT(at, facts.size());
      const std::vector<std::string>& choice = facts[at++];
      ASSERT_EQ(choice.size(), 7u);
      EXPECT_EQ(choice[0], "choice");
      // wrong_answer is 0 for the right option and otherwise counts from 1.
      EXPECT_EQ(choice[1], option.wrong_answer == 0 ? "true" : "false");
      EXPECT_EQ(choice[2], "null") << "no weights: = is full marks, ~ none";
      // Compared as text, not as a number, so the digits must match exactly: "1.750" would not
      // pass for "1.75".
      EXPECT_EQ(choice[4], option.value);
      // Subtracting one turns the count into an index: wrong_answer 2 takes its remark from
      // wrong_answers[1]. The right option must come back without any remark.
      const std::string remark = option.wrong_answer == 0 ? "" : question.wrong_answers[option.wrong_answer - 1].remark;
      EXPECT_EQ(choice[5], remark);
      if (!remark.empty()) {
        EXPECT_EQ(choice[6], "plain");
      }
    }
  }
}

class GiftChoicesReadBack : public ::testing::TestWithParam<exporting::QuestionBank> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(GiftChoicesReadBack, GiftPegjsReadsEachVersionAsOneRightChoiceAmongItsWrongAnswersWithTheirRemarks) {
  testing_support::write_bytes("bank.gift", exporting::gift_text(GetParam()));
  Facts facts;
  ASSERT_TRUE(export_testing::read_gift("bank.gift", facts));
  std::size_t at = 0;
  expect_choices_read_back(GetParam(), facts, at);
  // Also fails when expect_choices_read_back stopped early, as facts are then left unread; the
  // first failure tells the cause.
  EXPECT_EQ(at, facts.size()) << "gift-pegjs read more than was written";
}

// bank_name serves this suite too, so sample_banks must keep the same order for both values of its
// argument.
INSTANTIATE_TEST_SUITE_P(Banks, GiftChoicesReadBack, ::testing::ValuesIn(export_testing::sample_banks(true)),
                         bank_name);

// A remark that begins with a bracket would be read in a format it names ("[html]" shows the rest
// as HTML), blanks before it aside: behind the marker of plain text it stands as it is, in a
// numerical bank and in one of choices.
TEST(GiftWriter, ARemarkThatBeginsWithABracketIsMarkedAsPlainTextInEitherKindOfBank) {
  exporting::QuestionBank bank = export_testing::bracketed_bank();
  // The two added remarks mark the limits of the rule: blanks before a bracket still call for the
  // marker, and are kept behind it, while a bracket further on calls for none.
  bank.questions[0].wrong_answers.push_back({7, "  [html]x"});
  bank.questions[0].wrong_answers.push_back({8, "Not [html] here"});
  // The same bank is written both ways, with only its choices flag changed, and the expected
  // remarks are the same for both.
  for (const bool choices : {false, true}) {
    SCOPED_TRACE(choices ? "choices" : "numerical");
    bank.choices = choices;
    const std::string text = exporting::gift_text(bank);
    // Each expected piece runs from the # to the line feed, so it matches only if the marker, or
    // the bare remark, follows the # directly and nothing comes after the remark on its line.
    for (const char* feedback : {"#[plain][html]<i>Too big</i>\n", "#[plain][markdown]*Too small*\n",
                                 "#[plain][see page 3] and count again\n", "#[plain]  [html]x\n",
                                 "#Not [html] here\n"})
      EXPECT_NE(text.find(feedback), std::string::npos) << feedback << " is not in\n" << text;
  }
}

}  // namespace
