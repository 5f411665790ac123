// The paper export around the drawing: which draws make the versions, what the paper is made
// of, what is said on standard error, the exit status and where the PDF goes. The draws here are
// given, not compiled; the paper of real draws is in paper_program_test.cpp.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/export/paper_export.h"
#include "tests/editor/check/check_questions.h"
#include "tests/editor/export/library_fixture.h"
#include "tests/support/files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using KUPROCS::DrawnInstance;
using KUPROCS::DrawOutcome;
using KUPROCS::ExportOptions;

// Draw n gets seed 500 + n, so draw 1 has seed 501, the seed ran() reports for the whole drawing.
// The blanks put around the text do not matter to the page comparisons, since words_of squeezes
// them out.
DrawnInstance draw_of(std::size_t draw, const std::string& text, double answer, double wrong, std::string remark) {
  DrawnInstance instance;
  instance.draw = draw;
  instance.seed = static_cast<std::uint32_t>(500 + draw);
  instance.question = " " + text + " ";
  instance.answer_set = true;
  instance.answer = answer;
  instance.wrong_answers = {{wrong, std::move(remark)}};
  return instance;
}

// The failure is laid to item 2, which the expected line shows as "item 2 (I:I_SHARE)"; for draw 2
// the seed in that line is 502. No question or answer is filled in, as a draw that stopped has
// none to give.
DrawnInstance failed_draw(std::size_t draw) {
  DrawnInstance instance;
  instance.draw = draw;
  instance.seed = static_cast<std::uint32_t>(500 + draw);
  instance.failed = true;
  instance.error = "Division by zero";
  instance.error_item = 2;
  return instance;
}

// 501 is the seed of draw 1, and the one the export must hand on to the next question when the
// caller chose none.
DrawOutcome ran(std::vector<DrawnInstance> instances) {
  DrawOutcome outcome;
  outcome.status = KUPROCS::DrawStatus::ran;
  outcome.seed = 501;
  outcome.instances = std::move(instances);
  return outcome;
}

// Words with one blank between them, whatever lines pdftotext read them in.
std::string words_of(const std::string& text) {
  std::istringstream in(text);
  std::string words, word;
  while (in >> word) words += (words.empty() ? "" : " ") + word;
  return words;
}

// Puts two question files on disk and replaces the drawing with prepared outcomes. Members are
// built before the constructor body runs, so dir exists by the time the libraries are written
// under relative names.
class PaperExport : public ::testing::Test {
 protected:
  PaperExport() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  }

  // Exports a paper of `libraries`, each drawn as `outcomes` says for it.
  int run(const ExportOptions& options, const std::vector<std::string>& libraries,
          const std::map<std::string, DrawOutcome>& outcomes) {
    const KUPROCS::DrawFunction draw = [&](const KUPROCS::ItemList& items, std::size_t draws,
                                            std::optional<std::uint32_t> seed) {
      // Recorded before the outcome is looked up, so asked has one entry for each question drawn,
      // in order. The lookup uses at(), which throws when a test draws a question it gave no
      // outcome for.
      asked.push_back({draws, seed});
      // The apples question has a string variable, the other none.
      return outcomes.at(items.at(3)->KIND == 'S' ? "Q1.LIB" : "SHARE.LIB");
    };
    return KUPROCS::export_paper(options, libraries, draw, out, err);
  }

  // Three draws are asked for, to match the three instances each question has in kTwoQuestions.
  static ExportOptions pdf(const std::string& output = "TEST.pdf") {
    ExportOptions options;
    options.format = KUPROCS::ExportFormat::pdf;
    options.draws = 3;
    options.output = output;
    return options;
  }

  // The pages of the PDF at `file`, each as its words.
  static std::vector<std::string> pages_of(const std::string& file) {
    std::vector<std::string> pages;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. The
    // caller must therefore check the number of pages before indexing them.
    EXPECT_TRUE(testing_support::read_pdf_pages(file, pages));
    for (std::string& page : pages) page = words_of(page);
    return pages;
  }

  testing_support::TempDir dir;
  std::ostringstream out, err;
  std::vector<std::pair<std::size_t, std::optional<std::uint32_t>>> asked;
};

// SHARE.LIB loses draw 2, so its good draws are 1 and 3. Its values test the writing too: 0.1 +
// 0.2 is 0.30000000000000004 as a double and must appear as 0.3, the first remark is empty, and
// byte FB is the square root sign in CP437.
const std::map<std::string, DrawOutcome> kTwoQuestions{
    {"Q1.LIB", ran({draw_of(1, "What do 7 apples cost?", 1.75, 7, "That is the number of apples"),
                    draw_of(2, "What do 3 apples cost?", 0.75, 3, "That is the number of apples"),
                    draw_of(3, "What do 10 apples cost?", 2.5, 10, "That is the number of apples")})},
    {"SHARE.LIB", ran({draw_of(1, "Share 4 ways:", 0.1 + 0.2, 1, ""), failed_draw(2),
                       draw_of(3, "Share 8 ways:", 1.25, 8, "Not \xFB")})}};

// Version 2 pairs draw 2 of Q1 with draw 3 of SHARE, the second good draw of each, so the third
// apples draw goes unused. Versions start on pages 0 and 2 and the answers are on page 4: two
// pages a version and one more make 5.
TEST_F(PaperExport, VersionKHoldsTheKthGoodDrawOfEachQuestionInTheirOrder) {
  // SHARE has two good draws of the three asked for: the paper has two versions.
  EXPECT_EQ(run(pdf(), {"Q1.LIB", "SHARE.LIB"}, kTwoQuestions), KUPROCS::kExportDrawsLeftOut);
  EXPECT_EQ(err.str(),
            "SHARE.LIB: item 2 (I:I_SHARE): draw 2 (seed 502) left out: Division by zero\n"
            "quill: SHARE.LIB: 1 of 3 draws left out, 2 exported\n"
            "quill: SHARE.LIB: 2 of 3 versions could be drawn; the paper has 2\n");
  EXPECT_EQ(out.str(), "");
  // Every question is drawn as the other formats draw it, from the same seed: the first draw's.
  EXPECT_EQ(asked, (decltype(asked){{3, std::nullopt}, {3, 501u}}));

  const std::vector<std::string> pages = pages_of("TEST.pdf");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("TEST Version 1 of 2 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("1. What do 7 apples cost? Answer: 2. Share 4 ways: Answer:"), std::string::npos) << pages[0];
  EXPECT_NE(pages[2].find("1. What do 3 apples cost? Answer: 2. Share 8 ways: Answer:"), std::string::npos) << pages[2];
  // The answers as the other formats write them, the remarks in UTF-8.
  EXPECT_NE(pages[4].find("drawn from seed 501. "), std::string::npos) << pages[4];
  // Row by row, version 1 has the answers 1.75 and 0.3, version 2 has 0.75 and 1.25.
  EXPECT_NE(pages[4].find("Version Question 1 Question 2 1 1.75 0.3 2 0.75 1.25 Wrong answers"), std::string::npos)
      << pages[4];
  // The wrong answer of version 1 has an empty remark, so no quotation marks follow it.
  EXPECT_NE(pages[4].find("Question 2 Version 1: 1 Version 2: 8 \u201CNot \u221A\u201D"), std::string::npos) << pages[4];
}

TEST_F(PaperExport, EveryVersionDrawnMakesAPaperWithStatusZeroAndNothingSaid) {
  // The title drops the directory and the extension. Three versions of two pages and one page of
  // answers make the 7 pages.
  ExportOptions options = pdf("out/Week 3.pdf");
  options.seed = 77;
  std::filesystem::create_directory("out");
  EXPECT_EQ(run(options, {"Q1.LIB"}, kTwoQuestions), KUPROCS::kExportComplete);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(asked, (decltype(asked){{3, 77u}}));
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("out/Week 3.pdf", info));
  EXPECT_EQ(info["Title"], "Week 3");
  EXPECT_EQ(info["Pages"], "7");
}

TEST_F(PaperExport, TheTitleIsTheOneGivenElseTheOutputFilesNameElseTest) {
  // The first row spells out the types and the braced rows are converted to them. Only the last
  // extension comes off, as in Fractions.test. Byte 82 alone is not valid UTF-8 and is read as
  // CP437, which gives the same letter as the UTF-8 name in the row before it.
  for (const auto& [output, title, expected] :
       {std::tuple{"TEST.pdf", std::optional<std::string>{}, "TEST"},
        {"week3/Fractions.test.pdf", std::nullopt, "Fractions.test"},
        {"caf\xC3\xA9.pdf", std::nullopt, "caf\u00e9"},
        {"old\x82.pdf", std::nullopt, "old\u00e9"},
        {"-", std::nullopt, "Test"},
        {"TEST.pdf", "Week 3: fractions", "Week 3: fractions"}}) {
    ExportOptions options = pdf(output);
    options.title = title;
    EXPECT_EQ(KUPROCS::paper_title(options), expected) << output;
  }
}

TEST_F(PaperExport, NothingExportableWritesNothingAndKeepsTheFileThatWasThere) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  testing_support::write_bytes("TEST.pdf", "last week's paper");
  // One bad file among good ones fails the whole paper. In the last row TEST.pdf is both input and
  // output, and the report is that it is no question file.
  for (const auto& [libraries, message] :
       {std::pair{std::vector<std::string>{"Q1.LIB", "NOANSWER.LIB"}, "quill: NOANSWER.LIB: There is no answer line set!\n"},
        {{"GONE.LIB"}, "quill: GONE.LIB: cannot be read: No such file or directory\n"},
        {{"SHARE.LIB", "TEST.pdf"}, "quill: TEST.pdf: is not a question library file\n"}}) {
    err.str("");
    EXPECT_EQ(run(pdf(), libraries, kTwoQuestions), KUPROCS::kExportFailed);
    EXPECT_EQ(err.str(), message);
  }
  const std::map<std::string, DrawOutcome> every_draw_fails{{"Q1.LIB", ran({failed_draw(1), failed_draw(2)})}};
  err.str("");
  EXPECT_EQ(run(pdf(), {"Q1.LIB"}, every_draw_fails), KUPROCS::kExportFailed);
  // Searched for rather than compared whole, because standard error can also hold lines about the
  // single draws.
  EXPECT_NE(err.str().find("quill: Q1.LIB: nothing to export: every draw was left out\n"), std::string::npos);
  EXPECT_EQ(testing_support::read_bytes("TEST.pdf"), "last week's paper");
  // The exact list of names also shows that no temporary file remains beside the output.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB", "NOANSWER.LIB", "TEST.pdf"}));
  EXPECT_EQ(out.str(), "");
}

TEST_F(PaperExport, NeverWritesThePaperOverAQuestionItIsDrawnFrom) {
  const std::string question = testing_support::read_bytes("SHARE.LIB");
  // The output is spelled differently from the library and is the second question, so neither
  // comparing the texts nor checking the first library alone would catch it.
  EXPECT_EQ(run(pdf("./SHARE.LIB"), {"Q1.LIB", "SHARE.LIB"}, kTwoQuestions), KUPROCS::kExportFailed);
  EXPECT_EQ(err.str(), "quill: ./SHARE.LIB: is the question library file itself; the bank would replace the question\n");
  EXPECT_EQ(testing_support::read_bytes("SHARE.LIB"), question);
}

TEST_F(PaperExport, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  // The directory is missing on purpose: the export must not create it.
  EXPECT_EQ(run(pdf("missing/TEST.pdf"), {"Q1.LIB"}, kTwoQuestions), KUPROCS::kExportFailed);
  EXPECT_EQ(err.str(), "quill: missing/TEST.pdf: No such file or directory\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB"}));
}

}  // namespace
