// The paper export around the drawing: which draws make the versions, what the paper is made
// of, what is said on standard error, the exit status and where the PDF goes. The draws here are
// given, not compiled; the paper of real draws is in paper_program_test.cpp.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/paper_export.h"
#include "tests/support/check_questions.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/latin1_locale.h"
#include "tests/support/library_fixture.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/scoped_env.h"
#include "tests/support/seeded_drawing.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"

namespace {

using check::DrawnInstance;
using export_testing::DrawOfSeed;
using exporting::ExportOptions;

// Makes a good draw with one wrong answer. The text gets a blank at each end, of which the pages
// checked below are expected to show no trace.
DrawnInstance draw_of(const std::string& text, double answer, double wrong, std::string remark) {
  DrawnInstance instance;
  instance.question = " " + text + " ";
  instance.answer_set = true;
  instance.answer = answer;
  instance.wrong_answers = {{wrong, std::move(remark)}};
  return instance;
}

DrawnInstance failed_draw() {
  DrawnInstance instance;
  instance.failed = true;
  instance.error = "Division by zero";
  // This is the number that the messages on standard error print as "item 2".
  instance.error_item = 2;
  return instance;
}

DrawnInstance apples_of_seed(std::uint32_t seed) {
  // The last digit of the seed sets the number of apples: seed 501 gives 1 + 2 = 3 apples, the
  // answer 0.75 and the wrong answer 3; seed 502 gives 4 apples and the answer 1.
  const int apples = static_cast<int>(seed % 10) + 2;
  return draw_of("What do " + std::to_string(apples) + " apples cost?", apples * 0.25, apples,
                 "That is the number of apples");
}

// Every third seed divides by zero (502, 505 ... and 1000502, 1000505 ...); 501 makes an answer of
// 0.1 + 0.2 and a wrong answer without a remark.
DrawnInstance share_of_seed(std::uint32_t seed) {
  // The millions are taken off first so that seed 1000502 fails just as 502 does: 502 leaves 1
  // when divided by 3, whereas 1000502 itself would leave 2.
  if (seed % 1'000'000 % 3 == 1) return failed_draw();
  // Seed 1000503 gives ways = 3: the text "Share 6 ways:", the answer 0.5 and the wrong answer 7.
  // The byte FB in the remark is the square root sign in code page 437, and the key is expected to
  // show it as U+221A.
  const int ways = static_cast<int>(seed % 10);
  return draw_of("Share " + std::to_string(ways + 3) + " ways:", 0.1 * ways + 0.2, ways + 4,
                 ways == 1 ? "" : "Not \xFB");
}

// The keys must be the two names that run looks up; at() throws on another one.
const std::map<std::string, DrawOfSeed> kTwoQuestions{{"Q1.LIB", apples_of_seed}, {"SHARE.LIB", share_of_seed}};

// The lines of the key's table below its header row, as pdftotext -layout reads its last page,
// the blanks between words squeezed: a version's answers, then their wrong answers.
std::vector<std::string> key_table(const std::string& file) {
  std::vector<std::string> pages;
  EXPECT_TRUE(testing_support::read_pdf_pages(file, pages, true));
  std::vector<std::string> lines;
  // The failed expectation above does not end the function, and back() on an empty vector is
  // undefined, so the caller gets an empty table instead.
  if (pages.empty()) return lines;
  std::istringstream text(pages.back());
  bool table = false;
  for (std::string line; std::getline(text, line);) {
    line = testing_support::words_of(line);
    if (line.empty()) continue;
    // The flag is still false when the header row comes by and is set only on the next line, so
    // the header itself is not collected. Lines that hold "Answer key" belong to the page, not to
    // the table, and are passed over.
    if (table && line.find("Answer key") == std::string::npos) lines.push_back(line);
    table = table || line.starts_with("Version 1");
  }
  return lines;
}

class PaperExport : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the TempDir exists by the time the two
  // libraries are written.
  PaperExport() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  }

  // Exports a paper of `libraries`, each drawn as `questions` says for it, from seed 501 unless told.
  int run(ExportOptions options, const std::vector<std::string>& libraries,
          const std::map<std::string, DrawOfSeed>& questions = kTwoQuestions) {
    // Replaces whatever libraries the options held, so a test names them in the call to run alone.
    options.libraries = libraries;
    const exporting::DrawFunction draw = [&](const question::ItemList& items, const check::DrawSettings& settings) {
      asked.push_back({settings.draws, settings.seed});
      // The apples question has a string variable, the other none.
      return export_testing::seeded_drawing(questions.at(items.at(3)->KIND == 'S' ? "Q1.LIB" : "SHARE.LIB"),
                                            settings.draws, settings.seed.value_or(501));
    };
    // Must outlive the call of export_paper, which is handed a reference to it.
    const tk::DeferredInterrupts interrupts;
    return exporting::export_paper(options, draw, interrupts, out, err);
  }

  // Three draws, with neither seed nor title set: the draws then start at seed 501, and the title
  // follows from the output's name.
  static ExportOptions pdf(const std::string& output = "TEST.pdf") {
    ExportOptions options;
    options.format = exporting::ExportFormat::pdf;
    options.draws = 3;
    options.output = output;
    return options;
  }

  testing_support::TempDir dir;
  std::ostringstream out, err;
  // For each drawing the number of draws asked for and the seed passed, in the order of the calls.
  std::vector<std::pair<std::size_t, std::optional<std::uint32_t>>> asked;
};

TEST_F(PaperExport, VersionKHoldsTheKthGoodDrawOfEachQuestionInTheirOrder) {
  // SHARE's second draw is left out and SHARE is drawn again, from the seed after its last draw,
  // as the other formats draw it: its third version is the draw of seed 1000504.
  EXPECT_EQ(run(pdf(), {"Q1.LIB", "SHARE.LIB"}), exporting::kExportFellShort);
  // Seeds 1000501 and 1000503 are good and 1000502 fails, so one version is still wanting. The
  // second drawing asks for three draws again but needs just its first, 1000504. The count
  // therefore stands at 4 draws, and the failure of 1000505 is not reported.
  EXPECT_EQ(err.str(),
            "SHARE.LIB: item 2 (I:I_SHARE): left out: Division by zero in 1 of 4 draws "
            "(first in draw 2, seed 1000502)\n"
            "quill: SHARE.LIB: 1 of 4 draws left out, 3 versions exported\n");
  EXPECT_EQ(out.str(), "");
  // The first question from the seed its drawing chose, the second from its seed of that run.
  EXPECT_EQ(asked, (decltype(asked){{3, std::nullopt}, {3, 1000501u}, {3, 1000504u}}));

  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  // Two pages for each of the three versions and one for the key, so the versions start at
  // pages[0], [2] and [4]. The assertion comes first because the checks below index up to
  // pages[6].
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_NE(pages[0].find("TEST Version 1 of 3 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("1. What do 3 apples cost? Answer: 2. Share 4 ways: Answer:"), std::string::npos) << pages[0];
  EXPECT_NE(pages[2].find("1. What do 4 apples cost? Answer: 2. Share 6 ways: Answer:"), std::string::npos) << pages[2];
  EXPECT_NE(pages[4].find("1. What do 5 apples cost? Answer: 2. Share 7 ways: Answer:"), std::string::npos) << pages[4];
  // The key: each question's source and remarks once, then a row per version, its answers rounded
  // to two decimals or whole, its wrong answers below them with their remarks' letters.
  EXPECT_NE(pages[6].find("drawn from seed 501. Replies within 0.005 "), std::string::npos) << pages[6];
  // SHARE's first version has an empty remark, which gets no letter; its (a) is the remark of the
  // later versions. Its seed is that of the first question plus 1000000.
  EXPECT_NE(pages[6].find("Remarks of the wrong answers 1 Q1, seed 501: (a) That is the number of apples 2 SHARE, "
                          "seed 1000501: (a) Not \u221A"),
            std::string::npos)
      << pages[6];
  // Two rows for each version. In the first version 0.1 + 0.2 prints as 0.30 although the double
  // is slightly more, and the wrong answer 5 has no letter because its remark is empty. A whole
  // answer such as 1 has no decimals.
  EXPECT_EQ(key_table("TEST.pdf"), (std::vector<std::string>{"1 0.75 0.30", "3 (a) 5", "2 1 0.50", "4 (a) 7 (a)",
                                                             "3 1.25 0.60", "5 (a) 8 (a)"}));
}

TEST_F(PaperExport, AQuestionWithFewerVersionsThanAskedForLimitsThePaperAndIsNamed) {
  // SHARE gives two good draws in all: after 10 draws a version the paper has those two.
  const DrawOfSeed rarely_good = [](std::uint32_t seed) {
    // Two seeds in the whole run are good, so the drawing goes on until its limit: 3 versions at
    // 10 draws each make 30 draws, of which 28 are left out.
    return seed == 1000501 || seed == 1000503 ? share_of_seed(seed) : failed_draw();
  };
  EXPECT_EQ(run(pdf(), {"Q1.LIB", "SHARE.LIB"}, {{"Q1.LIB", apples_of_seed}, {"SHARE.LIB", rarely_good}}),
            exporting::kExportFellShort);
  EXPECT_EQ(err.str(),
      "SHARE.LIB: item 2 (I:I_SHARE): left out: Division by zero in 28 of 30 draws (first in draw 2, seed 1000502)\n"
      "quill: SHARE.LIB: 28 of 30 draws left out, only 2 of 3 versions exported (at most 10 draws a version are made)\n"
      "quill: SHARE.LIB: 2 of 3 versions could be drawn; the paper has 2\n");
  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  // Two versions of two pages each, and the key.
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("TEST Version 1 of 2 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[2].find("1. What do 4 apples cost? Answer: 2. Share 6 ways: Answer:"), std::string::npos) << pages[2];
  // Q1 had a third good draw, with 5 apples, but a version needs a draw of each question, so it
  // does not appear in the key.
  EXPECT_EQ(key_table("TEST.pdf"), (std::vector<std::string>{"1 0.75 0.30", "3 (a) 5", "2 1 0.50", "4 (a) 7 (a)"}));
}

TEST_F(PaperExport, ASignalNotedWhileThePaperIsMadeWritesNothing) {
  ExportOptions options = pdf();
  options.libraries = {"Q1.LIB"};
  const exporting::DrawFunction draw = [](const question::ItemList&, const check::DrawSettings& settings) {
    ::raise(SIGTERM);
    // Returns good draws all the same, so the signal is the one thing that can make this export
    // fail.
    return export_testing::seeded_drawing(kTwoQuestions.at("Q1.LIB"), settings.draws, settings.seed.value_or(501));
  };
  // Has to be in place before the draw raises SIGTERM, whose default action would end the test
  // program. The test makes its own object, rather than calling run, to ask it afterwards which
  // signal it noted.
  const tk::DeferredInterrupts interrupts;
  EXPECT_EQ(exporting::export_paper(options, draw, interrupts, out, err), exporting::kExportFailed);
  EXPECT_EQ(interrupts.signal(), SIGTERM);
  EXPECT_FALSE(std::filesystem::exists("TEST.pdf"));
  // A signal is told by the status and by interrupts.signal(), not by a message.
  EXPECT_EQ(err.str(), "");
}

TEST_F(PaperExport, EveryVersionDrawnMakesAPaperWithStatusZeroAndNothingSaid) {
  ExportOptions options = pdf("out/Week 3.pdf");
  options.seed = 77;
  // The export does not make a missing directory itself, as the test of missing/TEST.pdf below
  // shows.
  std::filesystem::create_directory("out");
  EXPECT_EQ(run(options, {"Q1.LIB"}), exporting::kExportComplete);
  EXPECT_EQ(err.str(), "");
  // The given seed is passed on to the drawing, and one drawing is enough, since apples_of_seed
  // never fails.
  EXPECT_EQ(asked, (decltype(asked){{3, 77u}}));
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("out/Week 3.pdf", info));
  // The title comes from the output's name without its directory and extension.
  EXPECT_EQ(info["Title"], "Week 3");
  EXPECT_EQ(info["Pages"], "7");
}

TEST_F(PaperExport, TheTitleIsTheOneGivenElseTheOutputFilesNameElseTest) {
  // The first row spells out its tuple, and the braced rows after it take its types, so
  // std::nullopt and plain literals convert. Only the last extension is dropped, and a title that
  // is given wins over the name. The byte 82 in "old\x82.pdf" is not valid UTF-8 and is read as
  // code page 437, where it is an e with an acute accent.
  for (const auto& [output, title, expected] : {std::tuple{"TEST.pdf", std::optional<std::string>{}, "TEST"},
                                                {"week3/Fractions.test.pdf", std::nullopt, "Fractions.test"},
                                                {"caf\xC3\xA9.pdf", std::nullopt, "caf\u00e9"},
                                                {"old\x82.pdf", std::nullopt, "old\u00e9"},
                                                {"-", std::nullopt, "Test"},
                                                {"TEST.pdf", "Week 3: fractions", "Week 3: fractions"},
                                                {"TEST.pdf", "Caf\xC3\xA9", "Caf\u00e9"}}) {
    ExportOptions options = pdf(output);
    options.title = title;
    EXPECT_EQ(exporting::paper_title(options), expected) << output;
  }
  // A title is read in the locale's character set: Latin-1 in a Latin-1 locale.
  const testing_support::GeneratedLocale& latin1 = testing_support::latin1_locale();
  // LOCPATH tells the C library where to look for the generated locale that LC_ALL names, so both
  // are needed. They are set after the loop, whose titles are written in UTF-8.
  const testing_support::ScopedEnv path("LOCPATH", latin1.directory.string());
  const testing_support::ScopedEnv locale("LC_ALL", latin1.name);
  ExportOptions options = pdf();
  options.title = "Caf\xE9 \xBD";
  EXPECT_EQ(exporting::paper_title(options), "Caf\u00e9 \u00bd");
}

// A bank of `name` drawn from `seed`, its versions' answers and wrong answers as given.
exporting::DrawnBank bank_of(const std::string& name, std::uint32_t seed,
                             const std::vector<std::pair<double, std::vector<exporting::BankWrongAnswer>>>& versions) {
  exporting::DrawnBank drawn;
  drawn.bank.name = name;
  drawn.bank.seed = seed;
  for (const auto& [answer, wrong] : versions)
    drawn.bank.questions.push_back({drawn.bank.questions.size() + 1, name + " text", answer, wrong});
  return drawn;
}

TEST(PaperOf, RoundsTheKeysNumbersNamesEachQuestionsSourceAndEachRemarkOnce) {
  ExportOptions options;
  options.format = exporting::ExportFormat::pdf;
  options.output = "week3.pdf";
  options.working_lines = 9;
  options.single_sided = true;
  std::vector<exporting::DrawnBank> banks;
  // The third version names the two remarks in the opposite order, which shows that the numbering
  // follows first appearance over the whole question and not over each version.
  banks.push_back(bank_of("EGGS", 7,
                          {{71.0 / 3, {{71, "All the eggs"}, {35.5, "For two baskets"}}},
                           {20, {{60, "All the eggs"}, {30, ""}}},
                           {-0.001, {{1, "For two baskets"}, {2, "All the eggs"}}}}));
  // Four versions against the three of EGGS; the 3 passed to paper_of cuts the last one, with the
  // answer 9, off.
  banks.push_back(bank_of("Q1", 1000007, {{1.75, {}}, {0.5, {}}, {3, {}}, {9, {}}}));
  const paper::Paper printed = exporting::paper_of(options, std::move(banks), 3, 1'700'000'000);
  EXPECT_EQ(printed.title, "week3");
  EXPECT_EQ(printed.working_lines, 9u);
  EXPECT_TRUE(printed.single_sided);
  EXPECT_EQ(printed.created, 1'700'000'000);
  EXPECT_EQ(printed.tolerance, "0.005");
  EXPECT_EQ(printed.decimals, 2u);
  // The paper names the seed of its first question alone; the seed of Q1 stands in that question's
  // own source.
  EXPECT_EQ(printed.drawn_from, "seed 7");
  ASSERT_EQ(printed.questions.size(), 2u);
  EXPECT_EQ(printed.questions[0].source, "EGGS, seed 7");
  EXPECT_EQ(printed.questions[0].remarks, (std::vector<std::string>{"All the eggs", "For two baskets"}));
  EXPECT_EQ(printed.questions[1].source, "Q1, seed 1000007");
  EXPECT_TRUE(printed.questions[1].remarks.empty());
  // Three versions, though Q1 has four.
  ASSERT_EQ(printed.versions.size(), 3u);
  const auto& eggs = [&](std::size_t v) -> const paper::PaperQuestion& { return printed.versions[v].questions[0]; };
  EXPECT_EQ(eggs(0).text, "EGGS text");
  // 71 / 3 is 23.666..., rounded to two decimals. Further down, -0.001 becomes 0.00 without a
  // minus sign, while the whole number 20 keeps no decimals.
  EXPECT_EQ(eggs(0).answer, "23.67");
  EXPECT_EQ(eggs(1).answer, "20");
  EXPECT_EQ(eggs(2).answer, "0.00");
  const auto wrong = [&](std::size_t v, std::size_t w) {
    return std::pair{eggs(v).wrong_answers[w].value, eggs(v).wrong_answers[w].remark};
  };
  EXPECT_EQ(wrong(0, 0), (std::pair<std::string, std::size_t>{"71", 1}));
  EXPECT_EQ(wrong(0, 1), (std::pair<std::string, std::size_t>{"35.50", 2}));
  // Remarks are counted from 1, so 0 is free to mean a wrong answer without a remark.
  EXPECT_EQ(wrong(1, 1), (std::pair<std::string, std::size_t>{"30", 0}));
  EXPECT_EQ(wrong(2, 0), (std::pair<std::string, std::size_t>{"1", 2}));
  EXPECT_EQ(wrong(2, 1), (std::pair<std::string, std::size_t>{"2", 1}));
  EXPECT_EQ(printed.versions[2].questions[1].answer, "3");
}

TEST_F(PaperExport, NothingExportableWritesNothingAndKeepsTheFileThatWasThere) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  // Serves twice: as the older file that must survive, and in the last row of the loop as an input
  // that is not a library.
  testing_support::write_bytes("TEST.pdf", "last week's paper");
  for (const auto& [libraries, message] :
       {std::pair{std::vector<std::string>{"Q1.LIB", "NOANSWER.LIB"},
                  "quill: NOANSWER.LIB: There is no answer line set!\n"},
        {{"GONE.LIB"}, "quill: GONE.LIB: cannot be read: No such file or directory\n"},
        {{"SHARE.LIB", "TEST.pdf"}, "quill: TEST.pdf: is not a question library file\n"}}) {
    // Empties the stream so that the message of each row is compared on its own.
    err.str("");
    EXPECT_EQ(run(pdf(), libraries), exporting::kExportFailed);
    EXPECT_EQ(err.str(), message);
  }
  err.str("");
  // Searched for with find because the failed draws put other lines on standard error as well.
  EXPECT_EQ(run(pdf(), {"Q1.LIB"}, {{"Q1.LIB", [](std::uint32_t) { return failed_draw(); }}}),
            exporting::kExportFailed);
  EXPECT_NE(err.str().find("quill: Q1.LIB: nothing to export: every draw was left out\n"), std::string::npos);
  EXPECT_EQ(testing_support::read_bytes("TEST.pdf"), "last week's paper");
  // Comparing the whole set of names would also show a temporary file left beside the old paper.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB", "NOANSWER.LIB", "TEST.pdf"}));
  EXPECT_EQ(out.str(), "");
}

TEST_F(PaperExport, NeverWritesThePaperOverAQuestionItIsDrawnFrom) {
  const std::string question = testing_support::read_bytes("SHARE.LIB");
  // The output is spelled "./SHARE.LIB" and the library "SHARE.LIB", so comparing the two names as
  // text would not find that they are one file.
  EXPECT_EQ(run(pdf("./SHARE.LIB"), {"Q1.LIB", "SHARE.LIB"}), exporting::kExportFailed);
  EXPECT_EQ(err.str(),
            "quill: ./SHARE.LIB: is the question library file itself; the bank would replace the question\n");
  EXPECT_EQ(testing_support::read_bytes("SHARE.LIB"), question);
}

TEST_F(PaperExport, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  EXPECT_EQ(run(pdf("missing/TEST.pdf"), {"Q1.LIB"}), exporting::kExportFailed);
  EXPECT_EQ(err.str(), "quill: missing/TEST.pdf: No such file or directory\n");
  // Neither the directory nor a partial file may have been made on the way.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB"}));
}

TEST_F(PaperExport, AFileThatTakesNoMoreWhileThePaperIsWrittenIsReportedAndLeavesNothingBehind) {
  // The PDF of a hundred versions is written as it is typeset, past the limit.
  testing_support::write_bytes("TEST.pdf", "last week's paper");
  ExportOptions options = pdf();
  options.draws = 100;
  {
    // The limit is 65536 bytes. The inner block ends the life of this object before the checks
    // below run.
    const testing_support::FileSizeLimit limit(64 * 1024);
    EXPECT_EQ(run(options, {"Q1.LIB"}), exporting::kExportFailed);
  }
  EXPECT_EQ(err.str(), "quill: TEST.pdf: File too large\n");
  // The write broke off part of the way, yet the old paper is whole, so a PDF must not take the
  // place of the old file before it is complete.
  EXPECT_EQ(testing_support::read_bytes("TEST.pdf"), "last week's paper");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB", "TEST.pdf"}));
}

}  // namespace
