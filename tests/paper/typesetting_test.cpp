// A paper typeset as PDF and read back by poppler's tools (and qpdf for its page labels): what
// each page holds, that every version has as many pages as the longest and starts on an odd page
// unless printed single-sided, a name on every sheet, room to work, texts wrapped within the
// margins and never lost or split, the answer key of a row per version, the key apart, the
// outline, the structure, the fonts, the page sizes and the same bytes from the same paper.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "paper/paper_typesetting.h"
#include "tests/support/files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using paper::Paper;
using paper::PaperQuestion;
using paper::PaperVersion;
using testing_support::PdfPage;
using testing_support::PdfWord;
using testing_support::words_of;

constexpr double kMargin = 20 * 72 / 25.4;

// The apples question and the café's, as the export writes a version of them.
PaperVersion two_questions(int apples, int cakes) {
  return {{PaperQuestion{"What do " + std::to_string(apples) + " apples at 0.25 each cost?",
                         std::to_string(apples / 4) + "." + std::to_string(apples % 4 * 25),
                         {{std::to_string(apples), 1}}},
           PaperQuestion{"The caf\u00e9's recipe takes \u00bd cup of sugar for each cake. How many cups of sugar do " +
                             std::to_string(cakes) + " cakes take?",
                         std::to_string(cakes / 2) + (cakes % 2 ? ".5" : ""),
                         {{std::to_string(cakes * 2), 1}, {std::to_string(cakes), 2}}}}};
}

Paper three_versions() {
  Paper printed;
  printed.title = "Fruit and cakes";
  printed.tolerance = "0.005";
  printed.drawn_from = "seed 2024";
  printed.questions = {{"Q1, seed 2024", {"That is the number of apples"}},
                       {"CAFE, seed 1002024", {"You doubled instead of halving", "That is the number of cakes"}}};
  printed.versions = {two_questions(7, 3), two_questions(3, 8), two_questions(10, 5)};
  return printed;
}

// Nine questions in each version: version `v` (from 0) has texts of `lengths[v]` times a sentence.
Paper nine_questions(const std::vector<std::size_t>& lengths) {
  Paper printed = three_versions();
  printed.questions.assign(9, {});
  printed.versions.clear();
  const std::string words = " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor.";
  for (std::size_t v = 0; v < lengths.size(); ++v) {
    PaperVersion version;
    for (int q = 1; q <= 9; ++q) {
      std::string text = "Question " + std::to_string(q) + " of version " + std::to_string(v + 1) + ":";
      for (std::size_t repeat = 0; repeat < lengths[v] * (q % 4 + 1); ++repeat) text += words;
      version.questions.push_back({text + " The end of question " + std::to_string(q) + ".", "1", {}});
    }
    printed.versions.push_back(version);
  }
  return printed;
}

bool blank(const std::string& page) { return words_of(page).empty(); }

// A writer that keeps what it is given.
paper::PdfWriter kept_in(std::string& pdf) {
  return [&pdf](std::string_view bytes) {
    pdf.append(bytes);
    return true;
  };
}

class Typesetting : public ::testing::Test {
 protected:
  // Typesets `printed` into paper.pdf, and its key into key.pdf when `key_apart`, and reads the
  // pages back.
  void typeset(const Paper& printed, bool key_apart = false) {
    std::string pdf, key;
    const paper::PdfWriter key_writer = kept_in(key);
    ASSERT_EQ(paper::typeset_paper(printed, kept_in(pdf), key_apart ? &key_writer : nullptr), "");
    testing_support::write_bytes("paper.pdf", pdf);
    if (key_apart) testing_support::write_bytes("key.pdf", key);
    ASSERT_TRUE(testing_support::read_pdf_pages("paper.pdf", pages));
    ASSERT_TRUE(testing_support::read_pdf_pages("paper.pdf", columns, true));
    ASSERT_TRUE(testing_support::pdf_syntax_is_sound("paper.pdf"));
  }

  std::vector<PdfPage> boxes(const std::string& file = "paper.pdf") {
    std::vector<PdfPage> read;
    EXPECT_TRUE(testing_support::read_pdf_words(file, read));
    return read;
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
    // The title, the version, and lines for the student's name, class and date before the questions.
    EXPECT_TRUE(page.starts_with("Fruit and cakes " + label + " Name: Class: Date: 1. ")) << page;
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

struct PageCountCase {
  bool single_sided;
  std::size_t pages;  // of the whole paper, with one page of key
  std::size_t sheet;  // pages a version takes, its blank back included
};

class PageCount : public Typesetting, public ::testing::WithParamInterface<PageCountCase> {};

TEST_P(PageCount, EveryVersionHasAsManyPagesAsTheLongestAndEachIsWholeOnOnePage) {
  // Version 1 takes three pages, version 2 two and version 3 one.
  Paper printed = nine_questions({3, 1, 0});
  printed.working_lines = 2;
  printed.single_sided = GetParam().single_sided;
  typeset(printed);
  ASSERT_EQ(pages.size(), GetParam().pages);
  const std::vector<Footer> footers = footers_of(pages);
  for (std::size_t v = 0; v < 3; ++v) {
    const std::string label = "Version " + std::to_string(v + 1) + " of 3";
    SCOPED_TRACE(label);
    const std::size_t first = v * GetParam().sheet;
    for (std::size_t p = 0; p < 3; ++p) {
      EXPECT_EQ(footers[first + p].label, label) << "page " << first + p + 1;
      EXPECT_EQ(footers[first + p].page, static_cast<int>(p + 1));
      EXPECT_EQ(footers[first + p].of, 3);
      // After the first page, a line names the version and asks for the name; a page the
      // version does not fill is there all the same, with nothing else on it.
      if (p > 0) {
        EXPECT_TRUE(words_of(pages[first + p]).starts_with(label + " Name: ")) << pages[first + p];
      }
    }
    // The blank back of the third page, so that the next version starts on a sheet of its own.
    if (!GetParam().single_sided) {
      EXPECT_TRUE(blank(pages[first + 3])) << pages[first + 3];
    }
  }
  // Version 3's questions all stand on its first page; its second and third pages are headed
  // and numbered, and hold nothing else.
  EXPECT_EQ(words_of(pages[2 * GetParam().sheet + 1]),
            "Version 3 of 3 Name: Fruit and cakes Version 3 of 3 Page 2 of 3");
  for (const PaperVersion& version : printed.versions)
    for (const PaperQuestion& question : version.questions) {
      const auto holds = [&](const std::string& page) {
        return words_of(page).find(question.text) != std::string::npos;
      };
      EXPECT_EQ(std::count_if(pages.begin(), pages.end(), holds), 1) << question.text;
    }
  EXPECT_EQ(footers.back().label, "Answer key");
}

INSTANTIATE_TEST_SUITE_P(Sides, PageCount,
                         ::testing::Values(PageCountCase{false, 3 * 4 + 1, 4}, PageCountCase{true, 3 * 3 + 1, 3}),
                         [](const auto& info) { return info.param.single_sided ? "SingleSided" : "BothSides"; });

TEST_F(Typesetting, TheHeadOfAFurtherPageStandsInTheTopMarginWithALineForTheName) {
  typeset(nine_questions({2}));
  const std::vector<PdfPage> read = boxes();
  ASSERT_GE(read.size(), 2u);
  // The first page has the heading, and nothing in its top margin.
  std::vector<std::string> head[2];
  for (std::size_t p = 0; p < 2; ++p)
    for (const PdfWord& word : read[p].words)
      if (word.y_max < kMargin) head[p].push_back(word.text);
  EXPECT_TRUE(head[0].empty());
  EXPECT_EQ(head[1], (std::vector<std::string>{"Version", "1", "of", "1", "Name:"}));
  EXPECT_TRUE(words_of(pages[1]).starts_with("Version 1 of 1 Name: ")) << pages[1];
}

// The height between the last line of question 1's text and its "Answer:".
double room_below_question(const PdfPage& page) {
  double text_bottom = 0, answer_top = 0;
  for (const PdfWord& word : page.words) {
    if (word.text == "cost?" && text_bottom == 0) text_bottom = word.y_max;
    if (word.text == "Answer:" && answer_top == 0) answer_top = word.y_min;
  }
  return answer_top - text_bottom;
}

TEST_F(Typesetting, EachQuestionHasTheRoomToWorkThePaperAsksFor) {
  std::map<std::size_t, double> room;
  for (const std::size_t lines : {0u, 1u, 6u, 30u}) {
    SCOPED_TRACE(lines);
    Paper printed = three_versions();
    printed.working_lines = lines;
    typeset(printed);
    room[lines] = room_below_question(boxes().front());
  }
  // A line of text in DejaVu Sans 11 is some 13 points high.
  EXPECT_LT(room[0], 6);
  EXPECT_NEAR(room[6] - room[0], 6 * 12.8, 2);
  EXPECT_NEAR(room[1] - room[0], 12.8, 1);
  // Thirty lines take most of a page: each question stands on a page of its own.
  EXPECT_NEAR(room[30] - room[0], 30 * 12.8, 8);
  EXPECT_EQ(footers_of(pages).front().of, 2);
}

TEST_F(Typesetting, QuestionNumbersOfTwoDigitsKeepTheirGapFromTheText) {
  Paper printed = three_versions();
  printed.working_lines = 0;
  printed.questions.assign(12, {});
  for (PaperVersion& version : printed.versions) {
    version.questions.clear();
    for (int q = 1; q <= 12; ++q) version.questions.push_back({"Text" + std::to_string(q) + " of it.", "1", {}});
  }
  typeset(printed);
  const std::vector<PdfPage> read = boxes();
  std::set<double> gaps, text_starts;
  for (const PdfWord& number : read[0].words) {
    if (!std::regex_match(number.text, std::regex("[0-9]+\\."))) continue;
    for (const PdfWord& text : read[0].words)
      if (text.text == "Text" + number.text.substr(0, number.text.size() - 1)) {
        gaps.insert(std::round(text.x_min - number.x_max));
        text_starts.insert(std::round(text.x_min * 10) / 10);
      }
  }
  // Every number, of one digit or of two, stands as far before its text, and every text starts in
  // one column.
  EXPECT_EQ(gaps.size(), 1u);
  EXPECT_GE(*gaps.begin(), 5);
  EXPECT_EQ(text_starts.size(), 1u);
  EXPECT_NE(words_of(pages[0]).find("9. Text9 of it. Answer: 10. Text10 of it. Answer:"), std::string::npos)
      << pages[0];
}

// The words of the first line of the page's body, left to right.
std::vector<std::string> first_line(const PdfPage& page) {
  double top = page.height;
  for (const PdfWord& word : page.words)
    if (word.y_min >= kMargin - 1) top = std::min(top, word.y_min);
  std::vector<const PdfWord*> line;
  for (const PdfWord& word : page.words)
    if (std::abs(word.y_min - top) < 1) line.push_back(&word);
  std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->x_min < b->x_min; });
  std::vector<std::string> texts;
  for (const PdfWord* word : line) texts.push_back(word->text);
  return texts;
}

// Every word of every page within the margins left and right.
void expect_within_margins(const std::vector<PdfPage>& pdf_pages) {
  for (std::size_t p = 0; p < pdf_pages.size(); ++p)
    for (const PdfWord& word : pdf_pages[p].words) {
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
  printed.questions[1].remarks[0] = remark;
  typeset(printed);

  const std::string first = words_of(pages[0]);
  EXPECT_NE(first.find("1. " + long_text + " Answer:"), std::string::npos) << first;
  // A word wider than the line is broken inside; its pieces are all there, in order.
  std::string pieces = first.substr(first.find("2. Then ") + 8);
  pieces = pieces.substr(0, pieces.find(" ends."));
  pieces.erase(std::remove(pieces.begin(), pieces.end(), ' '), pieces.end());
  EXPECT_EQ(pieces, one_word);
  EXPECT_NE(words_of(pages.back()).find("2 CAFE, seed 1002024: (a) " + remark + "; (b)"), std::string::npos)
      << pages.back();

  const std::vector<PdfPage> read = boxes();
  expect_within_margins(read);
  std::set<double> lines;
  for (const auto& word : read[0].words)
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
  // The pages of version 1, their heads and footers taken out, read as one text.
  std::string version;
  for (std::size_t p = 0; p < version_pages; ++p) {
    std::string page = words_of(pages[p]);
    if (p > 0) page = page.substr(std::string("Version 1 of 3 Name: ").size());
    version += page.substr(0, page.rfind(" Fruit and cakes Version 1 of 3 Page")) + " ";
  }
  EXPECT_NE(version.find("2. " + text + " Answer:"), std::string::npos) << version;
  const std::vector<PdfPage> read = boxes();
  expect_within_margins(read);
  // Nothing runs into the footer: the body ends a margin above the page's foot.
  for (std::size_t p = 0; p < version_pages; ++p)
    for (const auto& word : read[p].words)
      if (word.text.starts_with("w")) {
        EXPECT_LE(word.y_max, read[p].height - kMargin + 0.5) << word.text;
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
  std::string stopped;
  EXPECT_EQ(paper::typeset_paper(printed, kept_in(stopped), nullptr, [&] { return ++asked > 50; }),
            "the typesetting was stopped");
  EXPECT_EQ(stopped.find("%%EOF"), std::string::npos) << "no whole PDF was written";
  EXPECT_EQ(asked, 51) << "asked until it said so, and not again";
  std::string made;
  EXPECT_EQ(paper::typeset_paper(three_versions(), kept_in(made), nullptr, [] { return false; }), "");
  EXPECT_TRUE(made.starts_with("%PDF-"));
}

TEST_F(Typesetting, TextsStandAsTheyAreWithAccentsFractionsAndMarkupCharacters) {
  Paper printed = three_versions();
  printed.title = "Caf\u00e9 <b> & \u00bd";
  printed.versions[1].questions[0].text = "Is <i>this</i> & that \u00e9 or \u00bd?";
  printed.questions[0].remarks[0] = "Not <b>bold</b> & \u00e9l\u00e9gant";
  typeset(printed);
  EXPECT_NE(words_of(pages[2]).find("1. Is <i>this</i> & that \u00e9 or \u00bd? Answer:"), std::string::npos)
      << pages[2];
  EXPECT_TRUE(words_of(pages[2]).starts_with("Caf\u00e9 <b> & \u00bd Version 2 of 3")) << pages[2];
  EXPECT_NE(words_of(pages.back()).find("1 Q1, seed 2024: (a) Not <b>bold</b> & \u00e9l\u00e9gant 2"),
            std::string::npos)
      << pages.back();
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
  EXPECT_EQ(info["Title"], "Caf\u00e9 <b> & \u00bd");
}

TEST_F(Typesetting, TheKeyHasARowPerVersionWithEveryAnswerAndWrongAnswerAndEachRemarkOnce) {
  typeset(three_versions());
  const std::string key = words_of(pages.back());
  EXPECT_TRUE(key.starts_with("Answer key Fruit and cakes: 3 versions, drawn from seed 2024. Replies within 0.005 of "
                              "the answer count as right, as in the test program; the numbers here are rounded to 2 "
                              "decimals."))
      << key;
  // The legend: each question's source and its remarks, each once with its letter.
  EXPECT_NE(key.find("Remarks of the wrong answers 1 Q1, seed 2024: (a) That is the number of apples 2 CAFE, seed "
                     "1002024: (a) You doubled instead of halving; (b) That is the number of cakes Version 1 2 "),
            std::string::npos)
      << key;
  for (const char* remark : {"That is the number of apples", "You doubled", "That is the number of cakes"}) {
    std::size_t count = 0;
    for (std::size_t at = key.find(remark); at != std::string::npos; at = key.find(remark, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << remark;
  }
  // The table, a row per version: its number and its answers, then the wrong answers below
  // each with its remark's letter.
  const std::string& table = columns.back();
  for (const auto& [version, answers, wrong] : {std::tuple{1, "1.75 +1.5", "7 \\(a\\) +6 \\(a\\), 3 \\(b\\)"},
                                               {2, "0.75 +4", "3 \\(a\\) +16 \\(a\\), 8 \\(b\\)"},
                                               {3, "2.50 +2.5", "10 \\(a\\) +10 \\(a\\), 5 \\(b\\)"}}) {
    const std::regex row("\n *" + std::to_string(version) + " +" + answers + " *\n *" + wrong + " *\n");
    EXPECT_TRUE(std::regex_search(table, row)) << "version " << version << ":\n" << table;
  }
  EXPECT_TRUE(key.ends_with("Fruit and cakes Answer key Page 1 of 1")) << key;
}

TEST_F(Typesetting, AKeyOfNineQuestionsKeepsEachRowWholeInOneTableWithTheHeaderRowOnEveryPage) {
  Paper printed;
  printed.title = "Nine";
  printed.tolerance = "0.005";
  printed.questions.assign(9, {"", {"The remark"}});
  // 60 versions of nine questions, each with three wrong answers that wrap within their cells.
  for (int v = 1; v <= 60; ++v) {
    PaperVersion version;
    for (int q = 1; q <= 9; ++q) {
      const std::string answer = std::to_string(v) + std::to_string(q) + ".25";
      version.questions.push_back({"Question " + std::to_string(q), answer,
                                   {{std::to_string(v) + ".5", 1}, {"-" + std::to_string(v), 1}, {"1234.5", 0}}});
    }
    printed.versions.push_back(version);
  }
  typeset(printed);
  const std::vector<PdfPage> read = boxes();
  std::vector<std::string> labels;
  ASSERT_TRUE(testing_support::read_pdf_page_labels("paper.pdf", labels));
  std::size_t key_pages = 0;
  std::map<int, std::size_t> page_of_row;
  for (std::size_t p = 0; p < read.size(); ++p) {
    if (!labels[p].starts_with("Key.")) continue;
    ++key_pages;
    // Every page of the table begins with its header row of short heads.
    if (key_pages > 1) {
      EXPECT_EQ(first_line(read[p]), (std::vector<std::string>{"Version", "1", "2", "3", "4", "5", "6", "7", "8", "9"}))
          << "page " << p + 1;
    }
    // Each answer stands on the page of its version's number, on the row's first line.
    std::map<double, int> rows;  // the top of each row's first line, and its version
    for (const PdfWord& word : read[p].words)
      if (word.x_max < kMargin + 40 && std::regex_match(word.text, std::regex("[0-9]+")))
        rows[std::round(word.y_min)] = std::stoi(word.text);
    for (const PdfWord& word : read[p].words) {
      std::smatch m;
      if (!std::regex_match(word.text, m, std::regex("([0-9]+)([1-9])\\.25"))) continue;
      const int version = std::stoi(m[1]);
      EXPECT_EQ(page_of_row.emplace(version * 10 + std::stoi(m[2]), p).first->second, p);
      EXPECT_EQ(rows[std::round(word.y_min)], version) << word.text;
    }
  }
  EXPECT_GE(key_pages, 2u);
  // All 540 answers were found, each once, a version's on one page.
  EXPECT_EQ(page_of_row.size(), 540u);
  for (int v = 1; v <= 60; ++v) EXPECT_EQ(page_of_row[v * 10 + 1], page_of_row[v * 10 + 9]) << "version " << v;
  expect_within_margins(read);
}

TEST_F(Typesetting, AnswersTooWideForTheirColumnsTogetherAreBrokenWithinTheMargins) {
  Paper printed;
  printed.title = "Wide";
  printed.tolerance = "0.005";
  printed.questions.assign(9, {});
  PaperVersion version;
  for (int q = 1; q <= 9; ++q) version.questions.push_back({"Question", "12345678901234." + std::to_string(q), {}});
  printed.versions = {version};
  typeset(printed);
  const std::vector<PdfPage> read = boxes();
  expect_within_margins(read);
  // Each answer's pieces stand in its column, one below the other, and make it whole. The
  // columns start at their heads.
  const PdfPage& key = read.back();
  std::map<int, double> heads;
  double head_row = 0;
  for (const PdfWord& word : key.words)
    if (word.text == "Version") head_row = word.y_min;
  for (const PdfWord& word : key.words)
    if (std::abs(word.y_min - head_row) < 1 && word.text != "Version") heads[std::stoi(word.text)] = word.x_min;
  ASSERT_EQ(heads.size(), 9u);
  heads[10] = key.width;
  for (int q = 1; q <= 9; ++q) {
    std::string answer;
    for (const PdfWord& word : key.words)
      if (word.y_min > head_row + 1 && word.x_min >= heads[q] - 1 && word.x_min < heads[q + 1] - 1 &&
          word.y_max < key.height - kMargin)
        answer += word.text;
    EXPECT_EQ(answer, "12345678901234." + std::to_string(q));
  }
}

TEST_F(Typesetting, TheKeyApartIsAPdfOfItsOwnAndThePaperHoldsTheVersionsAlone) {
  Paper printed = three_versions();
  typeset(printed, true);
  ASSERT_EQ(pages.size(), 6u);
  for (const std::string& page : pages) EXPECT_EQ(page.find("Answer key"), std::string::npos) << page;
  const std::vector<std::string> key = testing_support::pdf_page_words("key.pdf");
  ASSERT_EQ(key.size(), 1u);
  EXPECT_TRUE(key[0].starts_with("Answer key Fruit and cakes: 3 versions")) << key[0];
  EXPECT_TRUE(testing_support::pdf_syntax_is_sound("key.pdf"));
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("key.pdf", info));
  EXPECT_EQ(info["Title"], "Answer key: Fruit and cakes");
  EXPECT_EQ(info["Tagged"], "yes");
}

TEST_F(Typesetting, AViewerJumpsByTheOutlineAndAPrintDialogTakesTheVersionsPageLabels) {
  using Entry = testing_support::PdfOutlineEntry;
  for (const auto& [single_sided, entries, page_labels] :
       {std::tuple{false, std::vector<Entry>{{"Version 1", 1}, {"Version 2", 3}, {"Version 3", 5}, {"Answer key", 7}},
                   std::vector<std::string>{"V1.1", "V1.2", "V2.1", "V2.2", "V3.1", "V3.2", "Key.1"}},
        {true, std::vector<Entry>{{"Version 1", 1}, {"Version 2", 2}, {"Version 3", 3}, {"Answer key", 4}},
         std::vector<std::string>{"V1.1", "V2.1", "V3.1", "Key.1"}}}) {
    SCOPED_TRACE(single_sided ? "single-sided" : "both sides");
    Paper printed = three_versions();
    printed.single_sided = single_sided;
    typeset(printed);
    std::vector<Entry> outline;
    ASSERT_TRUE(testing_support::read_pdf_outline("paper.pdf", outline));
    EXPECT_EQ(outline, entries);
    // A blank back is its version's page: "V1.2".
    std::vector<std::string> labels;
    ASSERT_TRUE(testing_support::read_pdf_page_labels("paper.pdf", labels));
    EXPECT_EQ(labels, page_labels);
  }
  // The key apart has an outline and labels of its own. Two pages a version: no blank ones.
  Paper two_pages = nine_questions({1, 0});
  two_pages.working_lines = 2;
  typeset(two_pages, true);
  std::vector<Entry> outline;
  ASSERT_TRUE(testing_support::read_pdf_outline("paper.pdf", outline));
  EXPECT_EQ(outline, (std::vector<Entry>{{"Version 1", 1}, {"Version 2", 3}}));
  ASSERT_TRUE(testing_support::read_pdf_outline("key.pdf", outline));
  EXPECT_EQ(outline, (std::vector<Entry>{{"Answer key", 1}}));
  std::vector<std::string> labels;
  ASSERT_TRUE(testing_support::read_pdf_page_labels("key.pdf", labels));
  EXPECT_EQ(labels, (std::vector<std::string>{"Key.1"}));
}

TEST_F(Typesetting, ThePdfIsTaggedWithItsStructureAndReadsInTheSameOrder) {
  typeset(three_versions());
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
  EXPECT_EQ(info["Tagged"], "yes");
  std::vector<std::string> structure;
  ASSERT_TRUE(testing_support::read_pdf_structure("paper.pdf", structure));
  // Each version: the title as its heading and the list of its questions.
  const std::vector<std::string> version = {"  H1", "  L", "    LI", "    LI"};
  std::vector<std::string> expected = {"Document"};
  for (int v = 0; v < 3; ++v) expected.insert(expected.end(), version.begin(), version.end());
  // The key: its heading, what it says, the legend, and the table of a row per version.
  for (const char* element : {"  H1", "  P", "  P", "  H2", "  P", "  P", "  Table"}) expected.push_back(element);
  for (int row = 0; row < 4; ++row) {
    expected.push_back("    TR");
    for (int cell = 0; cell < 3; ++cell) expected.push_back(row == 0 ? "      TH" : "      TD");
  }
  EXPECT_EQ(structure, expected);
  // The reading order of the text stays as the pages are read.
  EXPECT_TRUE(words_of(pages[0]).starts_with("Fruit and cakes Version 1 of 3 Name: Class: Date: 1. What do 7"))
      << pages[0];
}

// The fruit and cakes offered as choices, as the export makes them: in each version the options
// in an order of its own (0 the answer, w wrong answer w), and a key entry for each wrong answer.
Paper three_versions_of_choices() {
  Paper printed = three_versions();
  printed.choices = true;
  printed.questions = {{"Q1, seed 2024", {"I_APPLES: That is the number of apples"}},
                       {"CAFE, seed 1002024",
                        {"I_CAKES*2: You doubled instead of halving", "I_CAKES: That is the number of cakes"}}};
  const std::vector<std::vector<std::size_t>> orders[] = {
      {{0, 1}, {2, 0, 1}}, {{1, 0}, {1, 2, 0}}, {{0, 1}, {0, 1, 2}}};
  for (std::size_t v = 0; v < 3; ++v)
    for (std::size_t q = 0; q < 2; ++q) {
      PaperQuestion& question = printed.versions[v].questions[q];
      for (const std::size_t option : orders[v][q])
        question.options.push_back({option == 0 ? question.answer : question.wrong_answers[option - 1].value, option});
      question.wrong_answers.clear();
    }
  return printed;
}

// The grey of each pixel of a page rendered at 2 pixels a point, 0 black to 255 white.
struct Rendered {
  std::size_t width = 0, height = 0;
  std::vector<unsigned char> grey;
  int at(double x, double y) const {
    const auto col = static_cast<std::size_t>(x * 2), row = static_cast<std::size_t>(y * 2);
    return col < width && row < height ? grey[row * width + col] : 255;
  }
};

Rendered rendered_page(const std::string& file, int page) {
  Rendered rendered;
  const auto result = testing_support::run_process({"pdftoppm", "-gray", "-r", "144", "-f", std::to_string(page), "-l",
                                                    std::to_string(page), "-singlefile", file, "rendered"});
  EXPECT_EQ(result.exit_status, 0) << "pdftoppm (poppler-utils) could not render " << file << ": " << result.err;
  const std::string pgm = testing_support::read_bytes("rendered.pgm");
  std::size_t max = 0, header = 0;
  char magic[3] = {};
  int read = 0;
  if (std::sscanf(pgm.c_str(), "%2s %zu %zu %zu%n", magic, &rendered.width, &rendered.height, &max, &read) != 4 ||
      std::string(magic) != "P5" || max != 255) {
    ADD_FAILURE() << "no grey map of 8 bits from pdftoppm";
    return {};
  }
  header = static_cast<std::size_t>(read) + 1;
  rendered.grey.assign(pgm.begin() + static_cast<std::ptrdiff_t>(header), pgm.end());
  EXPECT_EQ(rendered.grey.size(), rendered.width * rendered.height);
  return rendered;
}

TEST_F(Typesetting, OfferedAsChoicesEachQuestionShowsItsOptionsLetteredInTheirOrderEachWithABoxToTick) {
  const Paper printed = three_versions_of_choices();
  typeset(printed);
  ASSERT_EQ(pages.size(), 7u);
  const std::vector<std::string> options[] = {{"A 1.75 B 7", "A 3 B 1.5 C 6"},
                                              {"A 3 B 0.75", "A 16 B 8 C 4"},
                                              {"A 2.50 B 10", "A 2.5 B 10 C 5"}};
  for (std::size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE("version " + std::to_string(v + 1));
    const std::string page = words_of(pages[2 * v]);
    const PaperVersion& version = printed.versions[v];
    // The options right under each text, on a line of their own, no line for an answer.
    EXPECT_NE(page.find("1. " + version.questions[0].text + " " + options[v][0] + " 2. " + version.questions[1].text),
              std::string::npos)
        << page;
    for (const std::string& line : options[v]) {
      const std::regex on_a_line("\n *" + std::regex_replace(line, std::regex(" "), " +") + " *\n");
      EXPECT_TRUE(std::regex_search(columns[2 * v], on_a_line)) << line << " in\n" << columns[2 * v];
    }
    EXPECT_EQ(page.find("Answer:"), std::string::npos) << page;
  }
  // Version 1's page: each option on the line below its text, a box to tick before its letter,
  // dark on its edges and light within, and room to work below them all.
  const std::vector<PdfPage> read = boxes();
  const Rendered rendered = rendered_page("paper.pdf", 1);
  double text_bottom = 0, options_bottom = 0, next_question = 0;
  std::vector<const PdfWord*> letters;
  for (const PdfWord& word : read.front().words) {
    if (word.text == "cost?") text_bottom = word.y_max;
    if (word.text == "A" || word.text == "B" || word.text == "C") letters.push_back(&word);
    if (word.text == "2." && next_question == 0) next_question = word.y_min;
  }
  ASSERT_EQ(letters.size(), 5u);
  for (const PdfWord* letter : letters) {
    SCOPED_TRACE(letter->text + " at " + std::to_string(letter->x_min));
    if (letter->y_min < next_question) {
      EXPECT_GT(letter->y_min, text_bottom);
      options_bottom = std::max(options_bottom, letter->y_max);
    }
    const double middle = (letter->y_min + letter->y_max) / 2;
    const double box_right = letter->x_min - 4;
    int darkest_edge = 255;
    for (double x = box_right - 12; x < box_right; x += 0.5)
      darkest_edge = std::min(darkest_edge, rendered.at(x, middle));
    EXPECT_LT(darkest_edge, 160) << "no box before the letter";
    EXPECT_GT(rendered.at(box_right - 3, middle), 230) << "the box is not empty";
  }
  EXPECT_GT(next_question - options_bottom, 6 * 12.8);
  // The options stand within the question's item: the structure is that of a paper without them.
  std::vector<std::string> structure;
  ASSERT_TRUE(testing_support::read_pdf_structure("paper.pdf", structure));
  ASSERT_GT(structure.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(structure.begin(), structure.begin() + 5),
            (std::vector<std::string>{"Document", "  H1", "  L", "    LI", "    LI"}));
}

TEST_F(Typesetting, TheKeyOfChoicesGivesEachVersionsRightLetterAndValueAndItsWrongLettersWithTheirEntries) {
  typeset(three_versions_of_choices());
  const std::string key = words_of(pages.back());
  EXPECT_TRUE(key.starts_with("Answer key Fruit and cakes: 3 versions, drawn from seed 2024. The questions are "
                              "offered as choices: each version's answer and wrong answers, rounded to 2 decimals, "
                              "lettered A, B ... in an order of the version's own."))
      << key;
  // The legend: each wrong answer's formula beside its remark, whatever letter it has.
  EXPECT_NE(key.find("Wrong answers and their remarks 1 Q1, seed 2024: (a) I_APPLES: That is the number of apples 2 "
                     "CAFE, seed 1002024: (a) I_CAKES*2: You doubled instead of halving; (b) I_CAKES: That is the "
                     "number of cakes Version "),
            std::string::npos)
      << key;
  const std::string& table = columns.back();
  // Each row: the right letters and values, then the wrong letters with those of their entries.
  for (const auto& [version, right, wrong] : {std::tuple{1, "A 1.75 +B 1.5", "B \\(a\\) +A \\(b\\), C \\(a\\)"},
                                              {2, "B 0.75 +C 4", "A \\(a\\) +A \\(a\\), B \\(b\\)"},
                                              {3, "A 2.50 +A 2.5", "B \\(a\\) +B \\(a\\), C \\(b\\)"}}) {
    const std::regex row("\n *" + std::to_string(version) + " +" + right + " *\n *" + wrong + " *\n");
    EXPECT_TRUE(std::regex_search(table, row)) << "version " << version << ":\n" << table;
  }
}

TEST_F(Typesetting, ManyOptionsOrWideOnesGoOnOverFurtherRowsWithinTheMargins) {
  Paper printed = three_versions_of_choices();
  printed.versions.resize(1);
  PaperQuestion& question = printed.versions[0].questions[0];
  question.options.clear();
  for (std::size_t o = 0; o < 12; ++o) question.options.push_back({std::to_string(o) + "1234567.25", o});
  question.options.push_back({std::string(150, '9'), 13});
  typeset(printed);
  const std::vector<PdfPage> read = boxes();
  expect_within_margins(read);
  std::set<double> rows;
  std::string letters;
  double second_question = 0;
  for (const PdfWord& word : read.front().words)
    if (word.text == "2." && second_question == 0) second_question = word.y_min;
  for (const PdfWord& word : read.front().words)
    if (word.y_min < second_question && std::regex_match(word.text, std::regex("[A-M]"))) {
      letters += word.text;
      rows.insert(std::round(word.y_min));
    }
  EXPECT_EQ(letters, "ABCDEFGHIJKLM");
  EXPECT_GE(rows.size(), 4u);
  EXPECT_NE(words_of(pages.front()).find("M " + std::string(150, '9').substr(0, 10)), std::string::npos) << pages[0];
}

TEST_F(Typesetting, TheSamePaperGivesTheSameBytesItsCreationDateTheOneGiven) {
  Paper printed = three_versions();
  printed.created = 1'700'000'000;  // 2023-11-14 22:13:20 UTC
  std::string first, second;
  ASSERT_EQ(paper::typeset_paper(printed, kept_in(first)), "");
  ASSERT_EQ(paper::typeset_paper(printed, kept_in(second)), "");
  EXPECT_EQ(first, second);
  testing_support::write_bytes("paper.pdf", first);
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
  EXPECT_EQ(info["CreationDate"], "Tue Nov 14 22:13:20 2023 UTC");
}

TEST_F(Typesetting, AWriterThatTakesNoMoreEndsTheTypesettingWithAProblem) {
  // The paper's versions fail after their first piece; the key apart takes all.
  for (const bool key_fails : {false, true}) {
    SCOPED_TRACE(key_fails ? "the key's writer" : "the paper's writer");
    std::size_t paper_calls = 0, key_calls = 0;
    std::string pdf, key;
    const paper::PdfWriter paper_writer = [&](std::string_view bytes) {
      pdf.append(bytes);
      return ++paper_calls < 2 || key_fails;
    };
    const paper::PdfWriter key_writer = [&](std::string_view bytes) {
      key.append(bytes);
      return ++key_calls < 2 || !key_fails;
    };
    const Paper printed = nine_questions(std::vector<std::size_t>(30, 2));
    EXPECT_EQ(paper::typeset_paper(printed, paper_writer, &key_writer), "the PDF could not be written");
    // Nothing more is written to a writer once it failed.
    EXPECT_EQ(key_fails ? key_calls : paper_calls, 2u);
    EXPECT_GT(key_fails ? pdf.size() : key.size(), 1000u);
  }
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
    Paper printed = nine_questions({1, 0});
    printed.size = size;
    typeset(printed);
    std::map<std::string, std::string> info;
    ASSERT_TRUE(testing_support::read_pdf_info("paper.pdf", info));
    EXPECT_EQ(info["Page size"], expected);
    const std::vector<PdfPage> read = boxes();
    for (const PdfPage& page : read) {
      EXPECT_NEAR(page.width, width, 0.01);
      EXPECT_NEAR(page.height, height, 0.01);
      for (const auto& word : page.words) {
        EXPECT_LE(word.y_max, height - 20) << word.text;
        EXPECT_GE(word.y_min, 20) << word.text;
      }
    }
    expect_within_margins(read);
  }
}

}  // namespace
