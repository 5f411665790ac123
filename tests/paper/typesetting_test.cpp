// A paper typeset as PDF and read back by poppler's tools: what each page holds, where the
// versions start, that texts are wrapped within the margins and never lost or split, the answer
// key, the fonts and the page sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "paper/paper_typesetting.h"
#include "tests/support/files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using paper::Paper;
using paper::PaperQuestion;
using paper::PaperVersion;
using testing_support::PdfPage;
using testing_support::words_of;

constexpr double kMargin = 20 * 72 / 25.4;

// The apples question and the café's, as the export writes a version of them.
PaperVersion two_questions(int apples, int cakes) {
  return {{PaperQuestion{"What do " + std::to_string(apples) + " apples at 0.25 each cost?",
                         std::to_string(apples / 4) + "." + std::to_string(apples % 4 * 25),
                         {{std::to_string(apples), "That is the number of apples"}}},
           PaperQuestion{"The caf\u00e9's recipe takes \u00bd cup of sugar for each cake. How many cups of sugar do " +
                             std::to_string(cakes) + " cakes take?",
                         std::to_string(cakes / 2) + (cakes % 2 ? ".5" : ""),
                         {{std::to_string(cakes * 2), "You doubled instead of halving"},
                          {std::to_string(cakes), "That is the number of cakes"}}}}};
}

Paper three_versions() {
  Paper printed;
  printed.title = "Fruit and cakes";
  printed.tolerance = "0.005";
  printed.drawn_from = "seed 2024";
  printed.versions = {two_questions(7, 3), two_questions(3, 8), two_questions(10, 5)};
  return printed;
}

bool blank(const std::string& page) { return words_of(page).empty(); }

class Typesetting : public ::testing::Test {
 protected:
  // Typesets `printed` into paper.pdf and reads its pages back.
  void typeset(const Paper& printed) {
    const paper::TypesetPaper result = paper::typeset_paper(printed);
    ASSERT_EQ(result.problem, "");
    testing_support::write_bytes("paper.pdf", result.pdf);
    ASSERT_TRUE(testing_support::read_pdf_pages("paper.pdf", pages));
    ASSERT_TRUE(testing_support::read_pdf_pages("paper.pdf", columns, true));
  }

  testing_support::TempDir dir;
  std::vector<std::string> pages;
  std::vector<std::string> columns;  // the same pages with their columns kept apart
};

TEST_F(Typesetting, EachVersionStartsOnAnOddPageWithItsHeadingItsQuestionsAndAFooter) {
  typeset(three_versions());
  // Three versions of one page, each followed by a blank one, then the key.
  ASSERT_EQ(pages.size(), 7u);
  for (std::size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    const std::string page = words_of(pages[2 * v]);
    const PaperVersion version = three_versions().versions[v];
    const std::string label = "Version " + std::to_string(v + 1) + " of 3";
    EXPECT_TRUE(page.starts_with("Fruit and cakes " + label + " ")) << page;
    // The lines to write on stand side by side, which readers may take in either order.
    const std::size_t first_question = page.find(" 1. ");
    EXPECT_LT(page.find(" Name: "), first_question) << page;
    EXPECT_LT(page.find(" Class: "), first_question) << page;
    EXPECT_NE(page.find("1. " + version.questions[0].text + " Answer: 2. " + version.questions[1].text + " Answer:"),
              std::string::npos)
        << page;
    EXPECT_TRUE(page.ends_with("Fruit and cakes " + label + " Page 1 of 1")) << page;
    EXPECT_TRUE(blank(pages[2 * v + 1])) << pages[2 * v + 1];
  }
  EXPECT_TRUE(words_of(pages[6]).starts_with("Answer key ")) << pages[6];
}

// The pages of a paper by their footers: which version (or the key), and page k of how many.
struct Footer {
  std::string label;
  int page = 0, of = 0;
};

std::vector<Footer> footers_of(const std::vector<std::string>& pages) {
  std::vector<Footer> footers;
  const std::regex footer(".* (Version [0-9]+ of [0-9]+|Answer key) Page ([0-9]+) of ([0-9]+)$");
  for (const std::string& page : pages) {
    std::smatch m;
    const std::string words = words_of(page);
    if (std::regex_match(words, m, footer)) {
      footers.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
    } else {
      EXPECT_TRUE(words.empty()) << "a page without a footer: " << words;
      footers.push_back({});
    }
  }
  return footers;
}

TEST_F(Typesetting, AVersionOfSeveralPagesKeepsEachQuestionWholeOnOnePageAndTheNextVersionStartsOnAnOddPage) {
  // Nine questions in each version: long ones in version 1, shorter ones in version 2.
  Paper printed = three_versions();
  const std::string words = " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.";
  for (std::size_t v = 0; v < 3; ++v) {
    printed.versions[v].questions.clear();
    for (int q = 1; q <= 9; ++q) {
      std::string text = "Question " + std::to_string(q) + " of version " + std::to_string(v + 1) + ":";
      for (std::size_t repeat = 0; repeat < (v == 0 ? 3 : 1 - v / 2) * (q % 4 + 1); ++repeat) text += words;
      printed.versions[v].questions.push_back({text + " The end of question " + std::to_string(q) + ".", "1", {}});
    }
  }
  typeset(printed);
  const std::vector<Footer> footers = footers_of(pages);

  std::map<std::string, int> pages_of;
  for (std::size_t p = 0; p < footers.size(); ++p) {
    if (footers[p].label.empty()) {
      // A blank page only at the back of a version's odd last page.
      ASSERT_GT(p, 0u);
      EXPECT_EQ(footers[p - 1].page, footers[p - 1].of) << "page " << p + 1;
      EXPECT_EQ(footers[p - 1].of % 2, 1) << "page " << p + 1;
      continue;
    }
    // Page k of a version is the k-th page since the version began, which is an odd page.
    if (footers[p].page == 1) {
      EXPECT_EQ(p % 2, 0u) << footers[p].label << " starts on page " << p + 1;
    }
    EXPECT_EQ(++pages_of[footers[p].label], footers[p].page) << "page " << p + 1;
  }
  // An odd number of pages with a blank one after it, an even number without.
  EXPECT_EQ(pages_of["Version 1 of 3"], 3);
  EXPECT_EQ(pages_of["Version 2 of 3"], 2);
  EXPECT_EQ(pages_of["Version 3 of 3"], 2);
  EXPECT_EQ(footers.size(), 3u + 1 + 2 + 2 + 1);

  for (std::size_t v = 0; v < 3; ++v)
    for (const PaperQuestion& question : printed.versions[v].questions) {
      const auto holds = [&](const std::string& page) {
        return words_of(page).find(question.text) != std::string::npos;
      };
      EXPECT_EQ(std::count_if(pages.begin(), pages.end(), holds), 1) << question.text;
    }
}

// Every word of every page within the margins left and right.
void expect_within_margins(const std::vector<PdfPage>& pdf_pages) {
  for (std::size_t p = 0; p < pdf_pages.size(); ++p)
    for (const testing_support::PdfWord& word : pdf_pages[p].words) {
      EXPECT_GE(word.x_min, kMargin - 0.5) << word.text << " on page " << p + 1;
      EXPECT_LE(word.x_max, pdf_pages[p].width - kMargin + 0.5) << word.text << " on page " << p + 1;
    }
}

TEST_F(Typesetting, LongTextsAreWrappedWithinTheMarginsAndComeOutWhole) {
  Paper printed = three_versions();
  std::string long_text = "A long question:";
  for (int i = 1; i <= 60; ++i) long_text += " word" + std::to_string(i) + (i % 7 == 0 ? "," : "");
  const std::string one_word(150, 'x');
  const std::string remark = "A remark that goes on and on, " + std::string(30, 'y') + " and on until it must wrap.";
  printed.versions[0].questions[0].text = long_text;
  printed.versions[0].questions[1].text = "Then " + one_word + " ends.";
  printed.versions[0].questions[1].wrong_answers[0].remark = remark;
  typeset(printed);

  const std::string first = words_of(pages[0]);
  EXPECT_NE(first.find("1. " + long_text + " Answer:"), std::string::npos) << first;
  // A word wider than the line is broken inside; its pieces are all there, in order.
  std::string pieces = first.substr(first.find("2. Then ") + 8);
  pieces = pieces.substr(0, pieces.find(" ends."));
  pieces.erase(std::remove(pieces.begin(), pieces.end(), ' '), pieces.end());
  EXPECT_EQ(pieces, one_word);
  EXPECT_NE(words_of(pages.back()).find("Question 2 Version 1: 6 \u201C" + remark + "\u201D"), std::string::npos)
      << pages.back();

  std::vector<PdfPage> pdf_pages;
  ASSERT_TRUE(testing_support::read_pdf_words("paper.pdf", pdf_pages));
  expect_within_margins(pdf_pages);
  std::set<double> lines;
  for (const auto& word : pdf_pages[0].words)
    if (word.text.starts_with("word")) lines.insert(word.y_min);
  EXPECT_GE(lines.size(), 3u) << "the long text was not wrapped";
}

TEST_F(Typesetting, AQuestionLongerThanAPageGoesOnOverTheNextPagesWhole) {
  Paper printed = three_versions();
  std::string text = "A question without end:";
  for (int i = 1; i <= 900; ++i) text += " w" + std::to_string(i);
  printed.versions[0].questions[1].text = text;
  typeset(printed);
  const std::vector<Footer> footers = footers_of(pages);
  ASSERT_FALSE(footers.empty());
  const auto version_pages = static_cast<std::size_t>(footers[0].of);
  ASSERT_GE(version_pages, 2u);
  // The pages of version 1, their footers taken out, read as one text.
  std::string version;
  for (std::size_t p = 0; p < version_pages; ++p) {
    const std::string page = words_of(pages[p]);
    version += page.substr(0, page.rfind(" Fruit and cakes Version 1 of 3 Page")) + " ";
  }
  EXPECT_NE(version.find("2. " + text + " Answer:"), std::string::npos) << version;
  std::vector<PdfPage> pdf_pages;
  ASSERT_TRUE(testing_support::read_pdf_words("paper.pdf", pdf_pages));
  expect_within_margins(pdf_pages);
  // Nothing runs into the footer: the body ends a margin above the page's foot.
  for (std::size_t p = 0; p < version_pages; ++p)
    for (const auto& word : pdf_pages[p].words)
      if (word.text.starts_with("w")) {
        EXPECT_LE(word.y_max, pdf_pages[p].height - kMargin + 0.5) << word.text;
      }
}

TEST_F(Typesetting, AnUnbrokenTitleLongerThanAPageGoesOnOverThePagesAndNeverRunsIntoTheFooter) {
  Paper printed = three_versions();
  printed.versions.resize(1);
  printed.title = std::string(100'000, 'x');
  typeset(printed);
  std::vector<PdfPage> pdf_pages;
  ASSERT_TRUE(testing_support::read_pdf_words("paper.pdf", pdf_pages));
  ASSERT_GT(pdf_pages.size(), 2u) << "the title takes pages";
  expect_within_margins(pdf_pages);
  std::size_t title = 0;
  for (std::size_t p = 0; p < pdf_pages.size(); ++p) {
    const PdfPage& page = pdf_pages[p];
    const double foot = page.height - kMargin;
    for (const auto& word : page.words) {
      // Above the body's foot, or in the footer below it; never across.
      EXPECT_TRUE(word.y_max <= foot + 0.5 || word.y_min >= foot - 0.5) << word.text << " on page " << p + 1;
      // The key's line goes on after the title: "xx...x: 1 version, drawn from seed 2024."
      const std::string letters = word.text.ends_with(':') ? word.text.substr(0, word.text.size() - 1) : word.text;
      if (word.y_max <= foot + 0.5 && letters.find_first_not_of('x') == std::string::npos) title += letters.size();
    }
  }
  // Every letter of it, once in each version's heading and once in the key's first lines.
  EXPECT_EQ(title, 2 * printed.title.size());
}

TEST_F(Typesetting, ARequestToStopEndsTheTypesettingWithoutAPaper) {
  Paper printed = three_versions();
  for (int v = 0; v < 2000; ++v) printed.versions.push_back(two_questions(v % 12, v % 9));
  int asked = 0;
  const paper::TypesetPaper stopped = paper::typeset_paper(printed, [&] { return ++asked > 50; });
  EXPECT_EQ(stopped.problem, "the typesetting was stopped");
  EXPECT_TRUE(stopped.pdf.empty());
  EXPECT_EQ(asked, 51) << "asked until it said so, and not again";
  const paper::TypesetPaper made = paper::typeset_paper(three_versions(), [] { return false; });
  EXPECT_EQ(made.problem, "");
  EXPECT_TRUE(made.pdf.starts_with("%PDF-"));
}

TEST_F(Typesetting, TextsStandAsTheyAreWithAccentsFractionsAndMarkupCharacters) {
  Paper printed = three_versions();
  printed.title = "Caf\u00e9 <b> & \u00bd";
  printed.versions[1].questions[0].text = "Is <i>this</i> & that \u00e9 or \u00bd?";
  printed.versions[1].questions[0].wrong_answers[0].remark = "Not <b>bold</b> & \u00e9l\u00e9gant";
  typeset(printed);
  EXPECT_NE(words_of(pages[2]).find("1. Is <i>this</i> & that \u00e9 or \u00bd? Answer:"), std::string::npos)
      << pages[2];
  EXPECT_TRUE(words_of(pages[2]).starts_with("Caf\u00e9 <b> & \u00bd Version 2 of 3")) << pages[2];
  EXPECT_NE(words_of(pages.back()).find("Version 2: 3 \u201CNot <b>bold</b> & \u00e9l\u00e9gant\u201D"),
            std::string::npos)
      << pages.back();
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
  EXPECT_EQ(info["Title"], "Caf\u00e9 <b> & \u00bd");
}

TEST_F(Typesetting, TheAnswerKeyHoldsEveryVersionsAnswersAndItsWrongAnswersWithTheirRemarks) {
  typeset(three_versions());
  const std::string key = words_of(pages.back());
  EXPECT_TRUE(
      key.starts_with("Answer key Fruit and cakes: 3 versions, drawn from seed 2024. Replies within 0.005 of "
                      "the answer count as right, as in the test program. Version Question 1 Question 2"))
      << key;
  // The table, a row per version: its number, then its answers in the questions' order.
  const std::string& table = columns.back();
  for (const auto& [version, first, second] : {std::tuple{1, "1.75", "1.5"}, {2, "0.75", "4"}, {3, "2.50", "2.5"}}) {
    const std::regex row("\n *" + std::to_string(version) + " +" + std::regex_replace(first, std::regex("\\."), "\\.") +
                         " +" + std::regex_replace(second, std::regex("\\."), "\\.") + " *\n");
    EXPECT_TRUE(std::regex_search(table, row)) << "version " << version << ":\n" << table;
  }
  EXPECT_NE(key.find("Wrong answers Question 1 Version 1: 7 \u201CThat is the number of apples\u201D Version 2: 3 "
                     "\u201CThat is the number of apples\u201D Version 3: 10 \u201CThat is the number of apples\u201D "
                     "Question 2 Version 1: 6 \u201CYou doubled instead of halving\u201D; 3 \u201CThat is the number "
                     "of cakes\u201D Version 2: 16 "),
            std::string::npos)
      << key;
  EXPECT_TRUE(key.ends_with("Fruit and cakes Answer key Page 1 of 1")) << key;
}

TEST_F(Typesetting, AKeyTooWideOrTooLongForAPageIsSetInSeveralTablesAndPagesWithEveryAnswer) {
  Paper printed;
  printed.title = "Nine";
  printed.tolerance = "0.005";
  // 60 versions of nine questions whose answers take 15 digits.
  for (int v = 1; v <= 60; ++v) {
    PaperVersion version;
    for (int q = 1; q <= 9; ++q) {
      const std::string answer = std::to_string(v) + "." + std::to_string(1000000000000 + q * 1000 + v);
      version.questions.push_back({"Question " + std::to_string(q), answer, {}});
    }
    version.questions[0].wrong_answers = {{"-" + std::to_string(v), "The remark of version " + std::to_string(v)}};
    printed.versions.push_back(version);
  }
  typeset(printed);
  std::string key;
  std::size_t key_pages = 0;
  bool wrong_answers = false;
  for (const std::string& page : pages) {
    const std::string words = words_of(page);
    if (words.find("Answer key Page") == std::string::npos) continue;
    key += " " + words + " ";
    ++key_pages;
    // Every page of the table begins with its header row, every page of a question's wrong
    // answers with the question's heading.
    if (wrong_answers) {
      EXPECT_TRUE(words.starts_with("Question ")) << words;
    } else if (key_pages > 1) {
      EXPECT_TRUE(words.starts_with("Version Question ")) << words;
    }
    wrong_answers = wrong_answers || words.find("Wrong answers") != std::string::npos;
  }
  EXPECT_GE(key_pages, 2u);
  // Nine such columns are too wide for one table: the later questions have a table of their own.
  EXPECT_NE(key.find(" Version Question 1 Question 2 "), std::string::npos);
  EXPECT_EQ(key.find(" Question 5 Question 6 Question 7 Question 8 Question 9 "), std::string::npos);
  EXPECT_NE(key.find(" Version Question 7 Question 8 Question 9 "), std::string::npos);
  for (const PaperVersion& version : printed.versions)
    for (const PaperQuestion& question : version.questions)
      EXPECT_NE(key.find(" " + question.answer + " "), std::string::npos) << question.answer;
  EXPECT_NE(key.find("Question 9 No wrong answers."), std::string::npos);
  for (int v = 1; v <= 60; ++v) {
    const std::string line = " Version " + std::to_string(v) + ": -" + std::to_string(v) +
                             " \u201CThe remark of version " + std::to_string(v) + "\u201D ";
    EXPECT_NE(key.find(line), std::string::npos) << line;
  }
  std::vector<PdfPage> pdf_pages;
  ASSERT_TRUE(testing_support::read_pdf_words("paper.pdf", pdf_pages));
  expect_within_margins(pdf_pages);
}

TEST_F(Typesetting, FontsAreEmbeddedAndTheTextCanBeSelected) {
  typeset(three_versions());
  std::vector<testing_support::PdfFont> fonts;
  ASSERT_TRUE(testing_support::read_pdf_fonts("paper.pdf", fonts));
  ASSERT_FALSE(fonts.empty());
  for (const auto& font : fonts) {
    EXPECT_TRUE(font.embedded) << font.name;
    EXPECT_NE(font.name.find("DejaVuSans"), std::string::npos) << font.name;
  }
}

TEST_F(Typesetting, PapersComeInA4AndLetter) {
  for (const auto& [size, expected, width, height] :
       {std::tuple{paper::PaperSize::a4, "595.276 x 841.89 pts (A4)", 595.276, 841.89},
        std::tuple{paper::PaperSize::letter, "612 x 792 pts (letter)", 612.0, 792.0}}) {
    SCOPED_TRACE(expected);
    Paper printed = three_versions();
    printed.size = size;
    typeset(printed);
    std::map<std::string, std::string> info;
    ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
    EXPECT_EQ(info["Page size"], expected);
    EXPECT_EQ(info["Pages"], "7");
    std::vector<PdfPage> pdf_pages;
    ASSERT_TRUE(testing_support::read_pdf_words("paper.pdf", pdf_pages));
    for (const PdfPage& page : pdf_pages) {
      EXPECT_NEAR(page.width, width, 0.01);
      EXPECT_NEAR(page.height, height, 0.01);
      for (const auto& word : page.words) EXPECT_LE(word.y_max, height - 20) << word.text;
    }
    expect_within_margins(pdf_pages);
  }
}

}  // namespace
