// The Moodle XML bank: its exact layout for the apples question, and for a bank with every
// character XML treats specially, a document that xmllint finds well-formed and from which XPath
// reads back every text and number as written, also by a reader that drops blank pieces.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "export/answer_tolerance.h"
#include "export/choice_options.h"
#include "export/moodle_xml_writer.h"
#include "tests/export/format_readers.h"
#include "tests/support/files.h"
#include "tests/support/sample_banks.h"
#include "tests/support/temp_dir.h"

namespace {

using export_testing::apples_bank;
using export_testing::awkward_bank;
using export_testing::blanks_bank;
using export_testing::kBlanksText;
using export_testing::offered_as_choices;
using export_testing::xpath_string;

// Names the sample banks in the names of the tests they are parameters of.
std::string bank_name(const ::testing::TestParamInfo<exporting::QuestionBank>& info) {
  // The index counts the banks in the order sample_banks returns them, so the names must stand in
  // that same order, one for each bank. A fifth bank needs a fifth name here, or the index runs
  // past the array. GoogleTest accepts only letters, digits and underscores in these names and
  // wants them distinct.
  const char* const names[] = {"Apples", "SpecialCharacters", "Blanks", "Brackets"};
  return names[info.index];
}

// Here 7 apples at 0.25 cost 1.75, and the wrong answer is the 7 itself. The right answer comes
// first, with fraction 100 and an empty feedback; the wrong one follows with fraction 0 and its
// remark.
TEST(MoodleXmlWriter, WritesTheApplesBankAsACategoryAndOneNumericalQuestionPerDraw) {
  // Compared byte for byte, so a change of indentation, line breaks or element order in the writer
  // fails here, even where an XML reader would see no difference.
  const std::string draw_1 =
      "  <question type=\"numerical\">\n"
      "    <name><text>Q1 #1</text></name>\n"
      "    <questiontext format=\"plain_text\"><text>What do 7 apples at 0.25 each cost?</text></questiontext>\n"
      "    <defaultgrade>1</defaultgrade>\n"
      "    <answer fraction=\"100\" format=\"plain_text\">\n"
      "      <text>1.75</text>\n"
      "      <tolerance>0.005</tolerance>\n"
      "      <feedback format=\"plain_text\"><text></text></feedback>\n"
      "    </answer>\n"
      "    <answer fraction=\"0\" format=\"plain_text\">\n"
      "      <text>7</text>\n"
      "      <tolerance>0.005</tolerance>\n"
      "      <feedback format=\"plain_text\"><text>That is the number of apples</text></feedback>\n"
      "    </answer>\n"
      "  </question>\n";
  const std::string text = exporting::moodle_xml_text(apples_bank());
  // The head ends where the first numerical question starts. Were there none, find would give npos
  // and substr the whole text, so the comparison would fail rather than pass by accident.
  EXPECT_EQ(text.substr(0, text.find("  <question type=\"numerical\">")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- 2 drawn versions, seed 42 -->\n"
            "<quiz>\n"
            "  <question type=\"category\">\n"
            "    <category><text>$course$/top/Q1</text></category>\n"
            "  </question>\n");
  EXPECT_NE(text.find(draw_1), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("  </question>\n</quiz>\n")) << text;
}

struct CharacterDataCase {
  const char* text;
  const char* data;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as the raw bytes of two pointers.
void PrintTo(const CharacterDataCase& c, std::ostream* os) { *os << c.text; }

class XmlCharacterData : public ::testing::TestWithParam<CharacterDataCase> {};

// Wrapping the whole text, not just the characters in question, keeps its blanks in one piece with
// its letters; the MoodleXmlBlanks tests below depend on that.
TEST_P(XmlCharacterData, PutsTextWithAnyOfTheFiveCharactersOfMarkupIntoCdataWhole) {
  EXPECT_EQ(exporting::xml_character_data(GetParam().text), GetParam().data);
}

// The text "]]>]]>" is split twice: its sections hold "]]", ">]]" and ">", which a reader joins to
// the original six characters. In "]] ]>" a blank stands between the brackets, so the end mark
// does not occur and one section is enough. Letters beyond ASCII are no reason to wrap a text.
INSTANTIATE_TEST_SUITE_P(Texts, XmlCharacterData,
                         ::testing::Values(CharacterDataCase{"plain text, 50% off! \xC3\xA9 \xC2\xBD",
                                                             "plain text, 50% off! \xC3\xA9 \xC2\xBD"},
                                           CharacterDataCase{"", ""},
                                           CharacterDataCase{"a & <b> \"x\" 'y'", "<![CDATA[a & <b> \"x\" 'y']]>"},
                                           CharacterDataCase{">", "<![CDATA[>]]>"},
                                           // a section cannot hold its own end: "]]" ends one and ">" begins the next
                                           CharacterDataCase{"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
                                           CharacterDataCase{"]]>]]>", "<![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]>"},
                                           CharacterDataCase{"]] ]>", "<![CDATA[]] ]>]]>"}));

// Lets the tests compare numbers by value, so that 0.5 and 0.50 count as the same. Text that does
// not start with a number reads as 0.
double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

class MoodleXmlReadBack : public ::testing::TestWithParam<exporting::QuestionBank> {
 protected:
  // GoogleTest builds a new fixture object for each bank, so no two banks share one TempDir. The
  // tests do not use it by name; as a member it lives until the test has written and read
  // bank.xml.
  testing_support::TempDir dir;
};

// What XPath reads of the bank's category `category`, the `first` question element of the
// <quiz>, and of the versions that follow it, must be what the bank holds.
void expect_read_back(const exporting::QuestionBank& bank, const std::string& category, std::size_t first) {
  const std::string head = "/quiz/question[" + std::to_string(first) + "]";
  EXPECT_EQ(xpath_string("bank.xml", head + "/@type"), "category");
  EXPECT_EQ(xpath_string("bank.xml", head + "/category/text"), category);
  for (std::size_t q = 0; q < bank.questions.size(); ++q) {
    const exporting::BankQuestion& question = bank.questions[q];
    // XPath counts from 1 and the category takes the place `first`, so version q is at first + q +
    // 1. With first = 4 the versions are questions 5, 6 and so on.
    const std::string at = "/quiz/question[" + std::to_string(first + q + 1) + "]";
    SCOPED_TRACE(at);
    EXPECT_EQ(xpath_string("bank.xml", at + "/@type"), "numerical");
    EXPECT_EQ(xpath_string("bank.xml", at + "/name/text"), bank.name + " #" + std::to_string(question.version));
    EXPECT_EQ(xpath_string("bank.xml", at + "/questiontext/text"), question.text);
    // The count catches a surplus answer, which the loop over the wrong answers would never visit.
    EXPECT_EQ(xpath_string("bank.xml", "count(" + at + "/answer)"), std::to_string(question.wrong_answers.size() + 1));
    EXPECT_EQ(xpath_string("bank.xml", at + "/answer[1]/@fraction"), "100");
    // EXPECT_DOUBLE_EQ allows a difference of four units in the last place, so the writer must
    // print enough digits to bring the double back, not a rounded form.
    EXPECT_DOUBLE_EQ(number(xpath_string("bank.xml", at + "/answer[1]/text")), question.answer);
    EXPECT_DOUBLE_EQ(number(xpath_string("bank.xml", at + "/answer[1]/tolerance")), exporting::kAnswerTolerance);
    for (std::size_t w = 0; w < question.wrong_answers.size(); ++w) {
      // The right answer is answer[1] and w starts at 0, so the first wrong answer is answer[2].
      const std::string answer = at + "/answer[" + std::to_string(w + 2) + "]";
      EXPECT_EQ(xpath_string("bank.xml", answer + "/@fraction"), "0");
      EXPECT_DOUBLE_EQ(number(xpath_string("bank.xml", answer + "/text")), question.wrong_answers[w].value);
      EXPECT_DOUBLE_EQ(number(xpath_string("bank.xml", answer + "/tolerance")), exporting::kAnswerTolerance);
      EXPECT_EQ(xpath_string("bank.xml", answer + "/feedback/text"), question.wrong_answers[w].remark);
      // An empty remark and a missing feedback element both read as an empty string. This
      // attribute is what shows that the element is there.
      EXPECT_EQ(xpath_string("bank.xml", answer + "/feedback/@format"), "plain_text");
    }
  }
}

TEST_P(MoodleXmlReadBack, XmllintFindsItWellFormedAndXPathReadsEveryValueAsWritten) {
  const exporting::QuestionBank& bank = GetParam();
  testing_support::write_bytes("bank.xml", exporting::moodle_xml_text(bank));
  // Stops the test here, since reading a malformed file would only bury the cause under further
  // failures.
  ASSERT_TRUE(export_testing::well_formed_xml("bank.xml"));
  // One category and the versions. The loop in expect_read_back visits just the versions the bank
  // holds, so this count is what rules out further question elements.
  EXPECT_EQ(xpath_string("bank.xml", "count(/quiz/question)"), std::to_string(bank.questions.size() + 1));
  expect_read_back(bank, "$course$/top/" + bank.name, 1);
}

// Passing false gives banks whose versions are expected as numerical questions, which
// expect_read_back demands. The suite for choices below passes true and expects multichoice.
INSTANTIATE_TEST_SUITE_P(Banks, MoodleXmlReadBack, ::testing::ValuesIn(export_testing::sample_banks(false)),
                         bank_name);

// In this draw 3 apples cost 3 * 0.25 = 0.75, and the wrong answer 3 stands before the right one.
// Unlike the numerical form, the options have no tolerance, and the right one has no feedback
// element at all, not even an empty one.
TEST(MoodleXmlWriter, WritesAVersionOfferedAsChoicesAsAMultipleChoiceQuestionThatKeepsTheDrawnOrder) {
  const std::string draw_2 =
      "  <question type=\"multichoice\">\n"
      "    <name><text>Q1 #2</text></name>\n"
      "    <questiontext format=\"plain_text\"><text>What do 3 apples at 0.25 each cost?</text></questiontext>\n"
      "    <defaultgrade>1</defaultgrade>\n"
      "    <single>true</single>\n"
      "    <shuffleanswers>0</shuffleanswers>\n"
      "    <answernumbering>ABCD</answernumbering>\n"
      "    <answer fraction=\"0\" format=\"plain_text\">\n"
      "      <text>3</text>\n"
      "      <feedback format=\"plain_text\"><text>That is the number of apples</text></feedback>\n"
      "    </answer>\n"
      "    <answer fraction=\"100\" format=\"plain_text\">\n"
      "      <text>0.75</text>\n"
      "    </answer>\n"
      "  </question>\n";
  const std::string text = exporting::moodle_xml_text(offered_as_choices(apples_bank()));
  EXPECT_NE(text.find(draw_2), std::string::npos) << text;
  // The text above covers the second version only; the absence of this word shows that the first
  // was not left numerical.
  EXPECT_EQ(text.find("numerical"), std::string::npos) << text;
}

class MoodleXmlChoicesReadBack : public ::testing::TestWithParam<exporting::QuestionBank> {
 protected:
  testing_support::TempDir dir;
};

// Each version one right option among its wrong answers, in the drawn order, which the platform
// keeps and letters A, B ...: full marks for the right one, none for the others, each wrong one
// with its remark as plain text, the right one with no feedback to show.
TEST_P(MoodleXmlChoicesReadBack, XPathReadsEachVersionAsOneRightOptionOfItsOwnOrderWithTheRemarks) {
  const exporting::QuestionBank& bank = GetParam();
  testing_support::write_bytes("bank.xml", exporting::moodle_xml_text(bank));
  ASSERT_TRUE(export_testing::well_formed_xml("bank.xml"));
  EXPECT_EQ(xpath_string("bank.xml", "count(/quiz/question)"), std::to_string(bank.questions.size() + 1));
  for (std::size_t q = 0; q < bank.questions.size(); ++q) {
    const exporting::BankQuestion& question = bank.questions[q];
    const std::string at = "/quiz/question[" + std::to_string(q + 2) + "]";
    SCOPED_TRACE(at);
    EXPECT_EQ(xpath_string("bank.xml", at + "/@type"), "multichoice");
    EXPECT_EQ(xpath_string("bank.xml", at + "/name/text"), bank.name + " #" + std::to_string(question.version));
    EXPECT_EQ(xpath_string("bank.xml", at + "/questiontext/text"), question.text);
    EXPECT_EQ(xpath_string("bank.xml", at + "/single"), "true");
    EXPECT_EQ(xpath_string("bank.xml", at + "/shuffleanswers"), "0");
    EXPECT_EQ(xpath_string("bank.xml", at + "/answernumbering"), "ABCD");
    // The expected options come from choice_options itself, so this test checks that the writer
    // follows its order and values, not the order as such. The test of draw_2 above pins one order
    // literally.
    const std::vector<exporting::ChoiceOption> options =
        exporting::choice_options(question, exporting::shown_choices());
    EXPECT_EQ(xpath_string("bank.xml", "count(" + at + "/answer)"), std::to_string(options.size()));
    EXPECT_EQ(xpath_string("bank.xml", "count(" + at + "/answer[@fraction='100'])"), "1");
    for (std::size_t o = 0; o < options.size(); ++o) {
      const std::string answer = at + "/answer[" + std::to_string(o + 1) + "]";
      // wrong_answer is 0 for the right option and otherwise the place of the wrong answer counted
      // from 1, which is why the remark is looked up at wrong_answer - 1.
      const bool right = options[o].wrong_answer == 0;
      EXPECT_EQ(xpath_string("bank.xml", answer + "/@fraction"), right ? "100" : "0");
      EXPECT_EQ(xpath_string("bank.xml", answer + "/text"), options[o].value);
      // Asks for a count because a missing element and an empty one have the same string value;
      // only a count of 0 proves that there is none.
      EXPECT_EQ(xpath_string("bank.xml", "count(" + answer + "/tolerance)"), "0");
      if (right) {
        EXPECT_EQ(xpath_string("bank.xml", "count(" + answer + "/feedback)"), "0");
        // The right option has no remark to compare, and going on would index wrong_answers at 0 -
        // 1.
        continue;
      }
      EXPECT_EQ(xpath_string("bank.xml", answer + "/feedback/text"),
                question.wrong_answers[options[o].wrong_answer - 1].remark);
      EXPECT_EQ(xpath_string("bank.xml", answer + "/feedback/@format"), "plain_text");
    }
  }
}

// bank_name serves this suite too, so sample_banks must return its banks in the same order for
// true as for false.
INSTANTIATE_TEST_SUITE_P(Banks, MoodleXmlChoicesReadBack, ::testing::ValuesIn(export_testing::sample_banks(true)),
                         bank_name);

TEST(MoodleXmlWriter, WritesATestOfSeveralQuestionsAsACategoryOfEachUnderTheTests) {
  // SHARE is the apples bank renamed and cut to its first version, which brings out the singular
  // "1 drawn version" beside the plural of Q1.
  exporting::QuestionBank share = apples_bank();
  share.name = "SHARE";
  share.questions.resize(1);
  const std::string text = exporting::moodle_xml_text("week3", {apples_bank(), share});
  // In a test of several questions the comment at the top counts questions, and the count of
  // versions moves inside <quiz>, before the category it belongs to. The test's name becomes a
  // level of the category path.
  EXPECT_TRUE(
      text.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!-- 2 questions, seed 42 -->\n"
                       "<quiz>\n"
                       "  <!-- 2 drawn versions, seed 42 -->\n"
                       "  <question type=\"category\">\n"
                       "    <category><text>$course$/top/week3/Q1</text></category>\n"
                       "  </question>\n"
                       "  <question type=\"numerical\">\n"
                       "    <name><text>Q1 #1</text></name>\n"))
      << text;
  // The expected piece begins with the end of the question before it, so SHARE's category must
  // follow the last version of Q1 with only its comment between them.
  EXPECT_NE(text.find("  </question>\n"
                      "  <!-- 1 drawn version, seed 42 -->\n"
                      "  <question type=\"category\">\n"
                      "    <category><text>$course$/top/week3/SHARE</text></category>\n"
                      "  </question>\n"
                      "  <question type=\"numerical\">\n"
                      "    <name><text>SHARE #1</text></name>\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("  </question>\n</quiz>\n")) << text;
}

TEST(MoodleXmlReadBackOfATest, XmllintReadsOneCategoryForEachQuestionWithItsVersions) {
  testing_support::TempDir dir;
  const std::vector<exporting::QuestionBank> banks = {apples_bank(), awkward_bank(), blanks_bank()};
  // The ampersand in the test's name makes the category path need escaping too; XPath must give it
  // back plain.
  testing_support::write_bytes("bank.xml", exporting::moodle_xml_text("Week 3 & 4", banks));
  ASSERT_TRUE(export_testing::well_formed_xml("bank.xml"));
  EXPECT_EQ(xpath_string("bank.xml", "count(/quiz/question[@type='category'])"), "3");
  // Three categories, two versions of the apples, two of the awkward bank and one of the blanks: 8
  // question elements.
  EXPECT_EQ(xpath_string("bank.xml", "count(/quiz/question)"), std::to_string(3 + 2 + 2 + 1));
  std::size_t first = 1;
  for (const exporting::QuestionBank& bank : banks) {
    SCOPED_TRACE(bank.name);
    expect_read_back(bank, "$course$/top/Week 3 & 4/" + bank.name, first);
    // Steps over this bank's category and its versions. The categories are thus at 1, then 1 + 2 +
    // 1 = 4, then 4 + 2 + 1 = 7.
    first += bank.questions.size() + 1;
  }
}

// Moodle's reader drops every piece of character data that is only white space; libxml2 ends a
// piece at each reference and where ASCII meets other letters. Every blank of the texts must
// survive it: in the name, the category, the question and the remark.
TEST(MoodleXmlBlanks, AReaderThatDropsBlankPiecesReadsEveryTextWithItsBlanks) {
  testing_support::TempDir dir;
  testing_support::write_bytes("bank.xml", exporting::moodle_xml_text(blanks_bank()));
  std::vector<std::string> texts;
  ASSERT_TRUE(export_testing::texts_without_blank_pieces("bank.xml", texts));
  // In document order: category, name, question, the right answer 2 with its empty feedback, then
  // the wrong answer 3 with its remark. An empty text element must still be reported, as the empty
  // string.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"$course$/top/a & b", "a & b #1", kBlanksText, "2", "", "3", kBlanksText}));
}

TEST(MoodleXmlBlanks, AReaderThatDropsBlankPiecesReadsEveryTextOfChoicesWithItsBlanks) {
  testing_support::TempDir dir;
  testing_support::write_bytes("bank.xml", exporting::moodle_xml_text(offered_as_choices(blanks_bank())));
  std::vector<std::string> texts;
  ASSERT_TRUE(export_testing::texts_without_blank_pieces("bank.xml", texts));
  const exporting::BankQuestion version = blanks_bank().questions.front();
  std::vector<std::string> expected = {"$course$/top/a & b", "a & b #1", kBlanksText};
  // The options come in their drawn order, so the expected list is built in that order too. The
  // right option adds its value alone, because the writer gives it no feedback; the numerical form
  // above has an empty string there.
  for (const exporting::ChoiceOption& option : exporting::choice_options(version, exporting::shown_choices())) {
    expected.push_back(option.value);
    if (option.wrong_answer != 0) expected.push_back(kBlanksText);
  }
  EXPECT_EQ(texts, expected);
}

// The same reader on the text written with references: it loses the blanks, so the test above
// can fail.
TEST(MoodleXmlBlanks, TheReaderLosesTheBlanksOfTextWrittenWithReferences) {
  testing_support::TempDir dir;
  testing_support::write_bytes("refs.xml",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<quiz><text>a &amp; &lt;b&gt; &quot;x&quot; \xC3\xA9 \xC2\xBD</text></quiz>\n");
  std::vector<std::string> texts;
  ASSERT_TRUE(export_testing::texts_without_blank_pieces("refs.xml", texts));
  // The blanks between two references, and the one between a reference and the accented letter,
  // are pieces of their own and vanish. The blank after "a" and the one before the last character
  // share a piece with a letter and stay.
  EXPECT_EQ(texts, (std::vector<std::string>{"a &<b>\"x\"\xC3\xA9 \xC2\xBD"}));
}

}  // namespace
