// quill --export pdf through the real program and the real compiler, without a terminal: papers
// of drawn versions read back by poppler's tools and compared with the GIFT export of the same
// questions and seed, which gift-pegjs reads, and what can go wrong on the way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/export/format_readers.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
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
  EXPECT_EQ(versions.size(), static_cast<std::size_t>(draws));
  return versions;
}

// The answers of the key's table, row by row: the words after its header row, a version's number
// and then a number for each question.
std::vector<std::vector<double>> key_table(const std::string& key, std::size_t questions) {
  std::string header = "Version";
  for (std::size_t q = 1; q <= questions; ++q) header += " Question " + std::to_string(q);
  const std::size_t at = key.find(header + " ");
  EXPECT_NE(at, std::string::npos) << key;
  std::istringstream cells(key.substr(at + header.size(), key.find(" Wrong answers") - at - header.size()));
  std::vector<std::vector<double>> rows;
  for (std::string version; cells >> version;) {
    EXPECT_EQ(version, std::to_string(rows.size() + 1)) << key;
    rows.emplace_back(questions);
    for (double& answer : rows.back()) cells >> answer;
  }
  return rows;
}

// "7 “That is the number of apples”": a wrong answer as the key shows it.
std::string shown_wrong_answer(double value, const std::string& remark) {
  std::ostringstream number;
  number << value;
  return number.str() + " \u201C" + remark + "\u201D";
}

class PaperProgram : public ::testing::Test {
 protected:
  PaperProgram() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    export_testing::write_library("CAFE.LIB", cafe_question());
  }

  testing_support::TempDir dir;
};

TEST_F(PaperProgram, EachVersionIsTheVersionOfTheGiftExportOfTheSameFileAndSeed) {
  const CommandResult paper = quill("--export pdf Q1.LIB --draws 3 --seed 2024 -o Q1.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  EXPECT_EQ(paper.err, "");
  EXPECT_EQ(paper.out, "");
  const std::vector<GiftVersion> gift = gift_versions("Q1.LIB", 3, 2024);
  const std::vector<std::string> pages = testing_support::pdf_page_words("Q1.pdf");
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    EXPECT_TRUE(pages[2 * v].starts_with("Q1 Version " + std::to_string(v + 1) + " of 3 ")) << pages[2 * v];
    EXPECT_NE(pages[2 * v].find("1. " + gift[v].text + " Answer: Q1 Version"), std::string::npos) << pages[2 * v];
    EXPECT_EQ(pages[2 * v + 1], "");
  }
  const std::vector<std::vector<double>> table = key_table(pages[6], 1);
  ASSERT_EQ(table.size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) {
    EXPECT_EQ(table[v][0], gift[v].answer) << "version " << v + 1;
    EXPECT_NE(pages[6].find("Version " + std::to_string(v + 1) + ": " +
                            shown_wrong_answer(gift[v].wrong_answers[0].first, gift[v].wrong_answers[0].second)),
              std::string::npos)
        << pages[6];
  }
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
  EXPECT_EQ(paper.status, 1);
  // The same draws left out, named alike, and the same versions.
  EXPECT_EQ(paper.err, gift.err);
  EXPECT_TRUE(paper.err.ends_with(" draws left out, 6 versions exported\n")) << paper.err;
  const std::vector<std::string> pages = testing_support::pdf_page_words("PAIRS.pdf");
  ASSERT_EQ(pages.size(), 13u);
  const std::vector<std::vector<double>> table = key_table(pages[12], 1);
  ASSERT_EQ(table.size(), 6u);
  for (std::size_t v = 0; v < 6; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    EXPECT_NE(pages[2 * v].find("1. " + versions[v].text + " Answer:"), std::string::npos) << pages[2 * v];
    EXPECT_EQ(table[v][0], versions[v].answer);
  }
}

TEST_F(PaperProgram, APaperOfTwoQuestionsHoldsVersionKOfEachInTheOrderGivenTheirTextsInUtf8) {
  const CommandResult paper = quill("--export pdf Q1.LIB CAFE.LIB --draws 3 --seed 2024 -o TEST.pdf");
  ASSERT_EQ(paper.status, 0) << paper.err;
  EXPECT_EQ(paper.err, "");
  const std::vector<GiftVersion> apples = gift_versions("Q1.LIB", 3, 2024);
  const std::vector<GiftVersion> cafe = gift_versions("CAFE.LIB", 3, 2024);
  ASSERT_TRUE(cafe[0].text.starts_with("The caf\u00e9's recipe takes \u00bd cup of sugar")) << cafe[0].text;

  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t v = 0; v < 3; ++v)
    EXPECT_NE(pages[2 * v].find("1. " + apples[v].text + " Answer: 2. " + cafe[v].text + " Answer:"), std::string::npos)
        << pages[2 * v];
  const std::vector<std::vector<double>> table = key_table(pages[6], 2);
  ASSERT_EQ(table.size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) {
    EXPECT_EQ(table[v], (std::vector<double>{apples[v].answer, cafe[v].answer})) << "version " << v + 1;
    const std::string line = "Version " + std::to_string(v + 1) + ": " +
                             shown_wrong_answer(cafe[v].wrong_answers[0].first, cafe[v].wrong_answers[0].second);
    EXPECT_NE(pages[6].substr(pages[6].find("Question 2 Version 1:")).find(line), std::string::npos) << pages[6];
  }
}

TEST_F(PaperProgram, OnStandardOutputThePaperIsTitledTestAndWrittenWhole) {
  const CommandResult paper = quill("--export pdf Q1.LIB --draws 2 --seed 5 --paper letter -o -");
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

TEST_F(PaperProgram, APdfIsNeverWrittenToATerminal) {
  // script gives quill a terminal for its standard output and as its controlling terminal: as
  // standard output, by standard output's name, and by a name of its own while standard output
  // goes elsewhere.
  for (const char* output : {"-o -", "-o /dev/stdout", "-o /dev/tty >/dev/null"}) {
    SCOPED_TRACE(output);
    const CommandResult paper = export_testing::run_command(
        "script -qec " + shell_quoted(shell_quoted(QUILL_PROGRAM) + " --export pdf Q1.LIB " + output) + " /dev/null");
    EXPECT_EQ(paper.status, 2) << paper.out;
    EXPECT_NE(paper.out.find("quill: a PDF is not written to a terminal: name a file with -o, or send standard output "
                             "elsewhere"),
              std::string::npos)
        << paper.out;
    EXPECT_EQ(paper.out.find("%PDF"), std::string::npos);
  }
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
