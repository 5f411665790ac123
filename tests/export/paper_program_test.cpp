// quill --export pdf through the real program and the real compiler, without a terminal: papers
// of drawn versions read back by poppler's tools and compared with the GIFT export of the same
// questions and seeds, which gift-pegjs reads; a test of nine questions for a class as it is
// printed and marked; the key apart, the same bytes again, and what can go wrong on the way.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/export/format_readers.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
#include "tests/support/latin1_locale.h"
#include "tests/support/library_fixture.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using export_testing::CommandResult;
using export_testing::shell_quoted;

CommandResult quill(const std::string& arguments, const std::string& environment = "") {
  return export_testing::run_command("env -u TERM " + environment + " " + shell_quoted(QUILL_PROGRAM) + " " +
                                     arguments);
}

// The café's question, its text with é and ½ in CP437 as quill keeps them.
question::ItemList cafe_question() {
  return check_questions::list_of(
      {{'I', "I_CAKES", "Random(8)+3"},
       {'R', "R_CUPS", "I_CAKES*0.5"},
       {'Q',
        "' The caf\x82''s recipe takes \xAB cup of sugar for each cake. How many cups do ' + A_I_CAKES + ' take? '",
        ""},
       {'E', "I_CAKES*2", "You doubled instead of halving"},
       {'A', "R_CUPS", ""}});
}

// One drawn version as the GIFT export gives it.
struct GiftVersion {
  std::string text;
  double answer = 0;
  std::vector<std::pair<double, std::string>> wrong_answers;
};

// The versions of `file`'s GIFT export of `draws` draws from `seed`, read by gift-pegjs. The
// export is to end with status 0 unless `run` is given to take how it ended.
std::vector<GiftVersion> gift_versions(const std::string& file, int draws, int seed, CommandResult* run = nullptr) {
  const CommandResult gift = quill("--export gift " + file + " --draws " + std::to_string(draws) + " --seed " +
                                   std::to_string(seed) + " -o " + file + ".gift");
  if (run != nullptr)
    *run = gift;
  else
    EXPECT_EQ(gift.status, 0) << gift.err;
  std::vector<std::vector<std::string>> facts;
  EXPECT_TRUE(export_testing::read_gift(file + ".gift", facts));
  std::vector<GiftVersion> versions;
  for (const auto& fact : facts) {
    if (fact[0] == "question") {
      versions.push_back({fact[4], 0, {}});
    } else if (fact[0] == "answer" && fact[2] == "null") {
      versions.back().answer = std::strtod(fact[4].c_str(), nullptr);
    } else if (fact[0] == "answer") {
      versions.back().wrong_answers.push_back({std::strtod(fact[4].c_str(), nullptr), fact[6]});
    }
  }
  return versions;
}

// The answers of the key's table, row by row, as pdftotext -layout reads the key's page: after the
// header row, a line of a version's number and a number for each question, each followed by
// the line of its wrong answers. The page's first row is version `first`'s.
std::vector<std::vector<double>> key_table(const std::string& file, std::size_t page, std::size_t questions,
                                           std::size_t first = 1) {
  std::vector<std::string> pages;
  EXPECT_TRUE(testing_support::read_pdf_pages(file, pages, true));
  std::vector<std::vector<double>> rows;
  if (pages.size() <= page) return rows;
  std::istringstream lines(pages[page]);
  std::string header = "Version";
  for (std::size_t q = 1; q <= questions; ++q) header += " " + std::to_string(q);
  bool table = false;
  for (std::string line; std::getline(lines, line);) {
    line = testing_support::words_of(line);
    if (line.empty() || line.find("Answer key") != std::string::npos) continue;
    if (!table) {
      table = line == header;
      continue;
    }
    // A version's line holds its number and an answer for each question; the lines of the wrong
    // answers hold their remarks' letters.
    std::istringstream cells(line);
    std::vector<std::string> words;
    for (std::string word; cells >> word;) words.push_back(word);
    if (words.size() != questions + 1 || line.find('(') != std::string::npos) continue;
    EXPECT_EQ(words[0], std::to_string(first + rows.size())) << line;
    rows.emplace_back();
    for (std::size_t q = 1; q <= questions; ++q) rows.back().push_back(std::strtod(words[q].c_str(), nullptr));
  }
  return rows;
}

// How the key writes a number: rounded to two decimals, or whole.
bool rounded(double key_value, double value) {
  return std::abs(key_value - value) <= 0.005 + 1e-9 &&
         (value == std::trunc(value) ? key_value == value : true);
}

class PaperProgram : public ::testing::Test {
 protected:
  PaperProgram() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    export_testing::write_library("CAFE.LIB", cafe_question());
  }

  testing_support::TempDir dir;
};

// Whether the page holds `text`, its words as the page reads them.
bool holds(const std::string& page, const std::string& text) { return page.find(text) != std::string::npos; }

TEST_F(PaperProgram, EachVersionIsTheVersionOfTheGiftExportOfTheSameFileAndSeed) {
  const CommandResult paper = quill("--export pdf Q1.LIB --draws 3 --seed 2024 -o Q1.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  EXPECT_EQ(paper.err, "");
  EXPECT_EQ(paper.out, "");
  const std::vector<GiftVersion> gift = gift_versions("Q1.LIB", 3, 2024);
  ASSERT_EQ(gift.size(), 3u);
  const std::vector<std::string> pages = testing_support::pdf_page_words("Q1.pdf");
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    EXPECT_TRUE(pages[2 * v].starts_with("Q1 Version " + std::to_string(v + 1) + " of 3 Name: Class: Date: "))
        << pages[2 * v];
    EXPECT_TRUE(holds(pages[2 * v], "1. " + gift[v].text + " Answer: Q1 Version")) << pages[2 * v];
    EXPECT_EQ(pages[2 * v + 1], "");
  }
  const std::vector<std::vector<double>> table = key_table("Q1.pdf", 6, 1);
  ASSERT_EQ(table.size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) EXPECT_TRUE(rounded(table[v][0], gift[v].answer)) << "version " << v + 1;
  EXPECT_TRUE(holds(pages[6], "1 Q1, seed 2024: (a) That is the number of apples")) << pages[6];
}

TEST_F(PaperProgram, DrawsLeftOutAreDrawnAgainAsForGiftSoVersionKStaysTheGiftsVersionK) {
  // The first wrong answer is the answer when N is 3, the second is the first when N is 2.
  export_testing::write_library("PAIRS.LIB", check_questions::list_of({{'I', "I_N", "Random(5)"},
                                                                       {'Q', "' N is ' + A_I_N + ' '", ""},
                                                                       {'E', "3", "Three"},
                                                                       {'E', "I_N + 1", "One more"},
                                                                       {'A', "I_N", ""}}));
  const CommandResult paper = quill("--export pdf PAIRS.LIB --draws 6 --seed 5 -o PAIRS.pdf");
  CommandResult gift;
  const std::vector<GiftVersion> versions = gift_versions("PAIRS.LIB", 6, 5, &gift);
  ASSERT_EQ(gift.status, 1) << "no draw of the first 6 is left out: " << gift.err;
  ASSERT_EQ(versions.size(), 6u);
  EXPECT_EQ(paper.status, 1);
  // The same draws left out, named alike, and the same versions.
  EXPECT_EQ(paper.err, gift.err);
  EXPECT_TRUE(paper.err.ends_with(" draws left out, 6 versions exported\n")) << paper.err;
  const std::vector<std::string> pages = testing_support::pdf_page_words("PAIRS.pdf");
  ASSERT_EQ(pages.size(), 13u);
  const std::vector<std::vector<double>> table = key_table("PAIRS.pdf", 12, 1);
  ASSERT_EQ(table.size(), 6u);
  for (std::size_t v = 0; v < 6; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    EXPECT_TRUE(holds(pages[2 * v], "1. " + versions[v].text + " Answer:")) << pages[2 * v];
    EXPECT_EQ(table[v][0], versions[v].answer);
  }
}

TEST_F(PaperProgram, APaperOfTwoQuestionsHoldsVersionKOfEachInTheOrderGivenEachFromItsSeedTheirTextsInUtf8) {
  const CommandResult paper = quill("--export pdf Q1.LIB CAFE.LIB --draws 3 --seed 2024 -o TEST.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  EXPECT_EQ(paper.err, "");
  // The second question from its own seed of the run, as its bank alone from that seed.
  const std::vector<GiftVersion> apples = gift_versions("Q1.LIB", 3, 2024);
  const std::vector<GiftVersion> cafe = gift_versions("CAFE.LIB", 3, 1002024);
  ASSERT_EQ(apples.size(), 3u);
  ASSERT_EQ(cafe.size(), 3u);
  ASSERT_TRUE(cafe[0].text.starts_with("The caf\u00e9's recipe takes \u00bd cup of sugar")) << cafe[0].text;

  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t v = 0; v < 3; ++v)
    EXPECT_TRUE(holds(pages[2 * v], "1. " + apples[v].text + " Answer: 2. " + cafe[v].text + " Answer:"))
        << pages[2 * v];
  const std::vector<std::vector<double>> table = key_table("TEST.pdf", 6, 2);
  ASSERT_EQ(table.size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) {
    EXPECT_TRUE(rounded(table[v][0], apples[v].answer)) << "version " << v + 1;
    EXPECT_TRUE(rounded(table[v][1], cafe[v].answer)) << "version " << v + 1;
  }
  EXPECT_TRUE(holds(pages[6], "2 CAFE, seed 1002024: (a) You doubled instead of halving")) << pages[6];
}

// Whether a line of the page as pdftotext -layout reads it holds `text` alone, its words apart.
bool has_line(const std::string& page, const std::string& text) {
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);)
    if (testing_support::words_of(line) == text) return true;
  return false;
}

// One version offered as choices, as the GIFT export gives it: its text, its options in their
// order and the right one's place.
struct ChoicesVersion {
  std::string text;
  std::vector<std::string> options;
  std::size_t right = 0;
};

std::vector<ChoicesVersion> gift_choices(const std::string& files, int draws, int seed) {
  const CommandResult gift = quill("--export gift " + files + " --choices --draws " + std::to_string(draws) +
                                   " --seed " + std::to_string(seed) + " -o choices.gift");
  EXPECT_EQ(gift.status, 0) << gift.err;
  std::vector<std::vector<std::string>> facts;
  EXPECT_TRUE(export_testing::read_gift("choices.gift", facts));
  std::vector<ChoicesVersion> versions;
  for (const auto& fact : facts) {
    if (fact[0] == "question") versions.push_back({fact[4], {}, 0});
    if (fact[0] != "choice") continue;
    if (fact[1] == "true") versions.back().right = versions.back().options.size();
    versions.back().options.push_back(fact[4]);
  }
  return versions;
}

// The paper's version k is the GIFT bank's version k of the same files and seed: the same text,
// the same options in the same order, lettered A, B ...; the key gives for each version the
// letter and value the bank marks right, and for each question its wrong answers' formulas with
// their remarks.
TEST_F(PaperProgram, OfferedAsChoicesEachVersionHoldsTheGiftBanksOptionsInTheirOrderAndTheKeyTheirRightLetters) {
  const CommandResult paper = quill("--export pdf Q1.LIB CAFE.LIB --choices --draws 4 --seed 2024 -o TEST.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  EXPECT_EQ(paper.err, "");
  const std::vector<ChoicesVersion> gift = gift_choices("Q1.LIB CAFE.LIB", 4, 2024);
  ASSERT_EQ(gift.size(), 8u);
  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 9u);
  const auto lettered = [](const ChoicesVersion& version) {
    std::string text;
    for (std::size_t o = 0; o < version.options.size(); ++o)
      text += std::string(o == 0 ? "" : " ") + static_cast<char>('A' + o) + " " + version.options[o];
    return text;
  };
  std::vector<std::string> layout;
  ASSERT_TRUE(testing_support::read_pdf_pages("TEST.pdf", layout, true));
  std::string expected_rows;
  for (std::size_t v = 0; v < 4; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    const ChoicesVersion& apples = gift[v];
    const ChoicesVersion& cafe = gift[4 + v];
    EXPECT_TRUE(holds(pages[2 * v], "1. " + apples.text + " " + lettered(apples) + " 2. " + cafe.text))
        << pages[2 * v];
    EXPECT_TRUE(has_line(layout[2 * v], lettered(cafe))) << layout[2 * v];
    EXPECT_FALSE(holds(pages[2 * v], "Answer:")) << pages[2 * v];
    // The key's row: the version, then each question's right letter and value.
    const std::regex row("\n *" + std::to_string(v + 1) + " +" + static_cast<char>('A' + apples.right) + " " +
                         std::regex_replace(apples.options[apples.right], std::regex("\\."), "\\.") + " +" +
                         static_cast<char>('A' + cafe.right) + " " +
                         std::regex_replace(cafe.options[cafe.right], std::regex("\\."), "\\.") + " *\n");
    EXPECT_TRUE(std::regex_search(layout[8], row)) << layout[8];
  }
  EXPECT_TRUE(holds(pages[8], "1 Q1, seed 2024: (a) I_APPLES: That is the number of apples 2 CAFE, seed 1002024: (a) "
                              "I_CAKES*2: You doubled instead of halving"))
      << pages[8];
}

// A question of eggs shared among baskets, its answer a third and so seldom whole, with two wrong
// answers and their remarks; `n` makes each of the test's questions other words.
question::ItemList eggs_question(int n) {
  const std::string baskets = std::to_string(n + 2);
  return check_questions::list_of(
      {{'I', "I_EGGS", "Random(60)+10"},
       {'R', "R_EACH", "I_EGGS/" + baskets},
       {'Q', "' Question " + std::to_string(n) + ": ' + A_I_EGGS + ' eggs are shared among " + baskets +
                 " baskets. How many eggs go into each basket? '",
        ""},
       {'E', "I_EGGS", "That is all the eggs"},
       {'E', "I_EGGS/2", "That is for two baskets"},
       {'A', "R_EACH", ""}});
}

TEST_F(PaperProgram, ATestOfNineQuestionsForThirtyStudentsIsPrintedAndMarkedAsItComesOut) {
  std::string files;
  for (int q = 1; q <= 9; ++q) {
    export_testing::write_library("EGGS" + std::to_string(q) + ".LIB", eggs_question(q));
    files += " EGGS" + std::to_string(q) + ".LIB";
  }
  const CommandResult paper = quill("--export pdf" + files + " --draws 30 --seed 7 --title 'Week 5' -o week5.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  std::vector<std::string> labels;
  ASSERT_TRUE(testing_support::read_pdf_page_labels("week5.pdf", labels));
  const std::vector<std::string> pages = testing_support::pdf_page_words("week5.pdf");
  ASSERT_EQ(labels.size(), pages.size());
  // Every version the same number of pages, an even number counted with its blank back, so that
  // the stack parts by a fixed count; every sheet with a name on it.
  std::map<int, std::vector<std::size_t>> version_pages;
  for (std::size_t p = 0; p < labels.size(); ++p) {
    std::smatch m;
    if (std::regex_match(labels[p], m, std::regex("V([0-9]+)\\.[0-9]+"))) version_pages[std::stoi(m[1])].push_back(p);
  }
  ASSERT_EQ(version_pages.size(), 30u);
  const std::size_t sheet = version_pages[1].size();
  EXPECT_EQ(sheet % 2, 0u);
  for (const auto& [version, at] : version_pages) {
    SCOPED_TRACE("version " + std::to_string(version));
    EXPECT_EQ(at.size(), sheet);
    const std::string label = "Version " + std::to_string(version) + " of 30";
    for (std::size_t p = 0; p < at.size(); ++p) {
      const std::string& page = pages[at[p]];
      if (page.empty()) {
        // Only the back of the last sheet is blank.
        EXPECT_EQ(p + 1, at.size());
        continue;
      }
      EXPECT_TRUE(holds(page, p == 0 ? label + " Name: Class: Date: " : label + " Name: ")) << page;
    }
  }
  // The key: a row per version, its nine answers rounded to two decimals or whole, each remark
  // once for each question.
  std::string key;
  std::vector<std::vector<double>> rows;
  for (std::size_t p = 0; p < labels.size(); ++p) {
    if (!labels[p].starts_with("Key.")) continue;
    key += pages[p] + " ";
    const std::vector<std::vector<double>> page_rows = key_table("week5.pdf", p, 9, rows.size() + 1);
    rows.insert(rows.end(), page_rows.begin(), page_rows.end());
  }
  std::vector<std::string> layout;
  ASSERT_TRUE(testing_support::read_pdf_pages("week5.pdf", layout, true));
  // Every number with a point in the key's table has two decimals, none the fifteen digits of a third.
  std::size_t numbers = 0;
  const std::regex with_point("[0-9]+\\.[0-9]+"), two_decimals("[0-9]+\\.[0-9][0-9]");
  for (std::size_t p = 0; p < labels.size(); ++p) {
    if (!labels[p].starts_with("Key.")) continue;
    const std::size_t header = layout[p].find("Version ");
    ASSERT_NE(header, std::string::npos) << layout[p];
    const std::string table = layout[p].substr(header);
    for (std::sregex_iterator m(table.begin(), table.end(), with_point), end; m != end; ++m) {
      EXPECT_TRUE(std::regex_match(m->str(), two_decimals)) << m->str();
      ++numbers;
    }
  }
  EXPECT_GT(numbers, 200u);
  std::size_t remarks = 0;
  for (std::size_t at = key.find("That is all the eggs"); at != std::string::npos;
       at = key.find("That is all the eggs", at + 1))
    ++remarks;
  EXPECT_EQ(remarks, 9u);
  // Each question from a seed of its own: their numbers differ.
  std::set<std::string> texts;
  for (int q = 1; q <= 9; ++q) {
    const std::string seed = std::to_string(7 + (q - 1) * 1'000'000);
    EXPECT_TRUE(holds(key, std::to_string(q) + " EGGS" + std::to_string(q) + ", seed " + seed + ": ")) << key;
  }
  const CommandResult first = quill("--export gift EGGS1.LIB --draws 30 --seed 7");
  const CommandResult second = quill("--export gift EGGS2.LIB --draws 30 --seed 1000007");
  EXPECT_NE(first.out.substr(first.out.find('\n')), second.out.substr(second.out.find('\n')));
  ASSERT_EQ(rows.size(), 30u) << key;
  EXPECT_TRUE(testing_support::pdf_syntax_is_sound("week5.pdf"));
}

TEST_F(PaperProgram, OnStandardOutputThePaperIsTitledTestAndWrittenWhole) {
  const CommandResult paper = quill("--export pdf Q1.LIB --draws 2 --seed 5 --paper LETTER -o -");
  ASSERT_EQ(paper.status, 0) << paper.err;
  testing_support::write_bytes("out.pdf", paper.out);
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("out.pdf", info));
  EXPECT_EQ(info["Title"], "Test");
  EXPECT_EQ(info["Page size"], "612 x 792 pts (letter)");
  EXPECT_EQ(info["Pages"], "5");
  EXPECT_TRUE(testing_support::pdf_page_words("out.pdf")[0].starts_with("Test Version 1 of 2 "));
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"CAFE.LIB", "Q1.LIB", "out.pdf"}));

  const CommandResult titled = quill("--export pdf Q1.LIB --draws 1 --title 'Week 3: fractions' -o week3.pdf");
  ASSERT_EQ(titled.status, 0) << titled.err;
  EXPECT_TRUE(testing_support::pdf_page_words("week3.pdf")[0].starts_with("Week 3: fractions Version 1 of 1 "));
}

TEST_F(PaperProgram, TheKeyApartGoesToAFileOfItsOwnAndBothAreReplacedTogether) {
  testing_support::write_bytes("KEY.pdf", "last week's key");
  const CommandResult paper =
      quill("--export pdf Q1.LIB CAFE.LIB --draws 2 --seed 5 --single-sided --key KEY.pdf -o TEST.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 2u);
  for (const std::string& page : pages) EXPECT_FALSE(holds(page, "Answer key")) << page;
  const std::vector<std::string> key = testing_support::pdf_page_words("KEY.pdf");
  ASSERT_EQ(key.size(), 1u);
  EXPECT_TRUE(key[0].starts_with("Answer key TEST: 2 versions, drawn from seed 5.")) << key[0];

  // Where either cannot go, neither is written, and nothing is drawn when they are one file.
  const std::string before = testing_support::read_bytes("KEY.pdf");
  for (const auto& [arguments, message] :
       {std::pair{std::string("--key missing/KEY.pdf -o TEST.pdf"),
                  "quill: missing/KEY.pdf: No such file or directory\n"},
        {"--key TEST.pdf -o ./TEST.pdf",
         "quill: --key TEST.pdf is where the paper goes: the key takes a file of its own\n"},
        {"--key - -o -", "quill: --key - is where the paper goes: the key takes a file of its own\n"},
        {"--key Q1.LIB -o NEW.pdf",
         "quill: Q1.LIB: is the question library file itself; the bank would replace the question\n"}}) {
    SCOPED_TRACE(arguments);
    const CommandResult refused = quill("--export pdf Q1.LIB --draws 2 --seed 6 " + arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, message);
    EXPECT_FALSE(fs::exists("NEW.pdf"));
  }
  EXPECT_EQ(testing_support::read_bytes("KEY.pdf"), before);
}

TEST_F(PaperProgram, TheSameFilesSeedAndOptionsGiveTheSameBytesDatedBySourceDateEpoch) {
  const std::string export_pdf = "--export pdf Q1.LIB CAFE.LIB --draws 4 --seed 9 --space 3 --title Week -o ";
  ASSERT_EQ(quill(export_pdf + "A.pdf", "SOURCE_DATE_EPOCH=1700000000").status, 0);
  ASSERT_EQ(quill(export_pdf + "B.pdf", "SOURCE_DATE_EPOCH=1700000000").status, 0);
  EXPECT_TRUE(testing_support::read_bytes("A.pdf") == testing_support::read_bytes("B.pdf"));
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("A.pdf", info));
  EXPECT_EQ(info["CreationDate"], "Tue Nov 14 22:13:20 2023 UTC");
  for (const char* value : {"soon", "-1", "", "99999999999999"}) {
    SCOPED_TRACE(value);
    const CommandResult refused = quill(export_pdf + "C.pdf", std::string("SOURCE_DATE_EPOCH=") + shell_quoted(value));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              std::string("quill: SOURCE_DATE_EPOCH is not a number of seconds since 1970: '") + value + "'\n");
    EXPECT_FALSE(fs::exists("C.pdf"));
  }
}

TEST_F(PaperProgram, ATitleIsReadInTheLocalesCharacterSet) {
  const testing_support::GeneratedLocale& latin1 = testing_support::latin1_locale();
  const CommandResult paper =
      quill("--export pdf Q1.LIB --draws 1 --title " + shell_quoted("Caf\xE9 \xBD") + " -o T.pdf",
            "LOCPATH=" + latin1.directory.string() + " LC_ALL=" + latin1.name);
  ASSERT_EQ(paper.status, 0) << paper.err;
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("T.pdf", info));
  EXPECT_EQ(info["Title"], "Caf\u00e9 \u00bd");
  EXPECT_TRUE(testing_support::pdf_page_words("T.pdf")[0].starts_with("Caf\u00e9 \u00bd Version 1 of 1"));
  // In the C locale the bytes of UTF-8 stand as they are.
  ASSERT_EQ(quill("--export pdf Q1.LIB --draws 1 --title 'Caf\u00e9' -o U.pdf", "LC_ALL=C").status, 0);
  ASSERT_TRUE(testing_support::read_pdf_info("U.pdf", info));
  EXPECT_EQ(info["Title"], "Caf\u00e9");
}

TEST_F(PaperProgram, APdfIsNeverWrittenToATerminal) {
  // script gives quill a terminal for its standard output and as its controlling terminal: as
  // standard output, by standard output's name, and by a name of its own while standard output
  // goes elsewhere, for the paper and for its key.
  for (const char* output : {"-o -", "-o /dev/stdout", "-o /dev/tty >/dev/null", "-o T.pdf --key /dev/tty"}) {
    SCOPED_TRACE(output);
    const CommandResult paper = export_testing::run_command(
        "script -qec " + shell_quoted(shell_quoted(QUILL_PROGRAM) + " --export pdf Q1.LIB " + output) + " /dev/null");
    EXPECT_EQ(paper.status, 2) << paper.out;
    EXPECT_NE(paper.out.find("quill: a PDF is not written to a terminal: name a file with -o, or send standard output "
                             "elsewhere"),
              std::string::npos)
        << paper.out;
    EXPECT_EQ(paper.out.find("%PDF"), std::string::npos);
    EXPECT_FALSE(fs::exists("T.pdf"));
  }
}

TEST_F(PaperProgram, AFifoGetsThePaperWholeOnceItIsMadeAndNothingIsLeftInTheTemporaryDirectory) {
  ASSERT_EQ(::mkfifo("paper.fifo", 0600), 0);
  fs::create_directory("tmp");
  const std::string paper = "env -u TERM TMPDIR=tmp SOURCE_DATE_EPOCH=1700000000 " + shell_quoted(QUILL_PROGRAM) +
                            " --export pdf Q1.LIB CAFE.LIB --draws 3 --seed 5 --title T -o T.pdf --key ";
  const CommandResult fifo =
      export_testing::run_command("cat paper.fifo > from-fifo & " + paper + "paper.fifo; s=$?; wait; exit $s");
  ASSERT_EQ(fifo.status, 0) << fifo.err;
  // The key through the FIFO is the key written to a file.
  ASSERT_EQ(export_testing::run_command(paper + "KEY.pdf").status, 0);
  EXPECT_TRUE(testing_support::read_bytes("from-fifo") == testing_support::read_bytes("KEY.pdf"));
  EXPECT_EQ(fs::symlink_status("paper.fifo").type(), fs::file_type::fifo);
  EXPECT_TRUE(testing_support::names_in("tmp").empty());
}

TEST_F(PaperProgram, ADeviceThatTakesNoMoreIsNamedAndLeavesNothingBehind) {
  const CommandResult full = quill("--export pdf Q1.LIB --draws 2 -o /dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "quill: /dev/full: No space left on device\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"CAFE.LIB", "Q1.LIB"}));
}

// A fontconfig that knows only the fonts in `fonts`.
void write_font_config(const fs::path& fonts) {
  fs::create_directories(fonts);
  testing_support::write_bytes("fonts.conf",
                               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                               "<fontconfig><dir>" +
                                   fs::absolute(fonts).string() + "</dir><cachedir>" +
                                   fs::absolute("font-cache").string() + "</cachedir></fontconfig>\n");
}

TEST_F(PaperProgram, AFontThatFontconfigCannotFindIsNamedAndNothingIsWritten) {
  const fs::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  ASSERT_TRUE(fs::exists(mono)) << "fonts-dejavu-core is not installed: run scripts/install-deps";
  // No font at all, and a font of another family that fontconfig would take in its place.
  for (const bool other_font : {false, true}) {
    SCOPED_TRACE(other_font ? "another font" : "no font");
    fs::remove_all("fonts");
    write_font_config("fonts");
    if (other_font) fs::copy_file(mono, "fonts/DejaVuSansMono.ttf");
    const CommandResult paper =
        quill("--export pdf Q1.LIB --draws 2 -o Q1.pdf", "FONTCONFIG_FILE=" + fs::absolute("fonts.conf").string());
    EXPECT_EQ(paper.status, 2);
    EXPECT_EQ(paper.err,
              "quill: the font DejaVu Sans 11 cannot be found by fontconfig (Debian: sudo apt-get install "
              "fonts-dejavu-core)\n");
    EXPECT_FALSE(fs::exists("Q1.pdf"));
  }
}

}  // namespace
