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
#include "tests/check/check_questions.h"
#include "tests/export/library_fixture.h"
#include "tests/export/seeded_drawing.h"
#include "tests/support/files.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"

namespace {

using check::DrawnInstance;
using export_testing::DrawOfSeed;
using exporting::ExportOptions;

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
  instance.error_item = 2;
  return instance;
}

DrawnInstance apples_of_seed(std::uint32_t seed) {
  const int apples = static_cast<int>(seed % 10) + 2;
  return draw_of("What do " + std::to_string(apples) + " apples cost?", apples * 0.25, apples,
                 "That is the number of apples");
}

// Every third seed divides by zero (502, 505 ...); 501 makes an answer of 0.1 + 0.2 and a wrong
// answer without a remark.
DrawnInstance share_of_seed(std::uint32_t seed) {
  if (seed % 3 == 1) return failed_draw();
  const int ways = static_cast<int>(seed % 10);
  return draw_of("Share " + std::to_string(ways + 3) + " ways:", 0.1 * ways + 0.2, ways + 4,
                 ways == 1 ? "" : "Not \xFB");
}

const std::map<std::string, DrawOfSeed> kTwoQuestions{{"Q1.LIB", apples_of_seed}, {"SHARE.LIB", share_of_seed}};

class PaperExport : public ::testing::Test {
 protected:
  PaperExport() {
    export_testing::write_library("Q1.LIB", check_questions::apples());
    export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  }

  // Exports a paper of `libraries`, each drawn as `questions` says for it, from seed 501 unless told.
  int run(ExportOptions options, const std::vector<std::string>& libraries,
          const std::map<std::string, DrawOfSeed>& questions = kTwoQuestions) {
    options.libraries = libraries;
    const exporting::DrawFunction draw = [&](const question::ItemList& items, const check::DrawSettings& settings) {
      asked.push_back({settings.draws, settings.seed});
      // The apples question has a string variable, the other none.
      return export_testing::seeded_drawing(questions.at(items.at(3)->KIND == 'S' ? "Q1.LIB" : "SHARE.LIB"),
                                            settings.draws, settings.seed.value_or(501));
    };
    const tk::DeferredInterrupts interrupts;
    return exporting::export_paper(options, draw, interrupts, out, err);
  }

  static ExportOptions pdf(const std::string& output = "TEST.pdf") {
    ExportOptions options;
    options.format = exporting::ExportFormat::pdf;
    options.draws = 3;
    options.output = output;
    return options;
  }

  testing_support::TempDir dir;
  std::ostringstream out, err;
  std::vector<std::pair<std::size_t, std::optional<std::uint32_t>>> asked;
};

TEST_F(PaperExport, VersionKHoldsTheKthGoodDrawOfEachQuestionInTheirOrder) {
  // SHARE's second draw is left out and SHARE is drawn again, from the seed after its last draw,
  // as the other formats draw it: its third version is the draw of seed 504.
  EXPECT_EQ(run(pdf(), {"Q1.LIB", "SHARE.LIB"}), exporting::kExportDrawsLeftOut);
  EXPECT_EQ(err.str(),
            "SHARE.LIB: item 2 (I:I_SHARE): left out: Division by zero in 1 of 4 draws (first in draw 2, seed 502)\n"
            "quill: SHARE.LIB: 1 of 4 draws left out, 3 versions exported\n");
  EXPECT_EQ(out.str(), "");
  // Every question is drawn from the same seed: the first draw's.
  EXPECT_EQ(asked, (decltype(asked){{3, std::nullopt}, {3, 501u}, {3, 504u}}));

  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 7u);
  EXPECT_NE(pages[0].find("TEST Version 1 of 3 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("1. What do 3 apples cost? Answer: 2. Share 4 ways: Answer:"), std::string::npos) << pages[0];
  EXPECT_NE(pages[2].find("1. What do 4 apples cost? Answer: 2. Share 6 ways: Answer:"), std::string::npos) << pages[2];
  EXPECT_NE(pages[4].find("1. What do 5 apples cost? Answer: 2. Share 7 ways: Answer:"), std::string::npos) << pages[4];
  // The answers as the other formats write them, the remarks in UTF-8.
  EXPECT_NE(pages[6].find("drawn from seed 501. Replies within 0.005 "), std::string::npos) << pages[6];
  EXPECT_NE(pages[6].find("Version Question 1 Question 2 1 0.75 0.3 2 1 0.5 3 1.25 0.6 Wrong answers"),
            std::string::npos)
      << pages[6];
  EXPECT_NE(
      pages[6].find("Question 2 Version 1: 5 Version 2: 7 \u201CNot \u221A\u201D Version 3: 8 \u201CNot \u221A\u201D"),
      std::string::npos)
      << pages[6];
}

TEST_F(PaperExport, AQuestionWithFewerVersionsThanAskedForLimitsThePaperAndIsNamed) {
  // SHARE gives two good draws in all: after 10 draws a version the paper has those two.
  const DrawOfSeed rarely_good = [](std::uint32_t seed) {
    return seed == 501 || seed == 503 ? share_of_seed(seed) : failed_draw();
  };
  EXPECT_EQ(run(pdf(), {"Q1.LIB", "SHARE.LIB"}, {{"Q1.LIB", apples_of_seed}, {"SHARE.LIB", rarely_good}}),
            exporting::kExportDrawsLeftOut);
  EXPECT_EQ(err.str(),
      "SHARE.LIB: item 2 (I:I_SHARE): left out: Division by zero in 28 of 30 draws (first in draw 2, seed 502)\n"
      "quill: SHARE.LIB: 28 of 30 draws left out, only 2 of 3 versions exported (at most 10 draws a version are made)\n"
      "quill: SHARE.LIB: 2 of 3 versions could be drawn; the paper has 2\n");
  const std::vector<std::string> pages = testing_support::pdf_page_words("TEST.pdf");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_NE(pages[0].find("TEST Version 1 of 2 "), std::string::npos) << pages[0];
  EXPECT_NE(pages[2].find("1. What do 4 apples cost? Answer: 2. Share 6 ways: Answer:"), std::string::npos) << pages[2];
  EXPECT_NE(pages[4].find("Version Question 1 Question 2 1 0.75 0.3 2 1 0.5 Wrong answers"), std::string::npos)
      << pages[4];
}

TEST_F(PaperExport, ASignalNotedWhileThePaperIsMadeWritesNothing) {
  ExportOptions options = pdf();
  options.libraries = {"Q1.LIB"};
  const exporting::DrawFunction draw = [](const question::ItemList&, const check::DrawSettings& settings) {
    ::raise(SIGTERM);
    return export_testing::seeded_drawing(kTwoQuestions.at("Q1.LIB"), settings.draws, settings.seed.value_or(501));
  };
  const tk::DeferredInterrupts interrupts;
  EXPECT_EQ(exporting::export_paper(options, draw, interrupts, out, err), exporting::kExportFailed);
  EXPECT_EQ(interrupts.signal(), SIGTERM);
  EXPECT_FALSE(std::filesystem::exists("TEST.pdf"));
  EXPECT_EQ(err.str(), "");
}

TEST_F(PaperExport, EveryVersionDrawnMakesAPaperWithStatusZeroAndNothingSaid) {
  ExportOptions options = pdf("out/Week 3.pdf");
  options.seed = 77;
  std::filesystem::create_directory("out");
  EXPECT_EQ(run(options, {"Q1.LIB"}), exporting::kExportComplete);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(asked, (decltype(asked){{3, 77u}}));
  std::map<std::string, std::string> info;
  ASSERT_TRUE(testing_support::read_pdf_info("out/Week 3.pdf", info));
  EXPECT_EQ(info["Title"], "Week 3");
  EXPECT_EQ(info["Pages"], "7");
}

TEST_F(PaperExport, TheTitleIsTheOneGivenElseTheOutputFilesNameElseTest) {
  for (const auto& [output, title, expected] : {std::tuple{"TEST.pdf", std::optional<std::string>{}, "TEST"},
                                                {"week3/Fractions.test.pdf", std::nullopt, "Fractions.test"},
                                                {"caf\xC3\xA9.pdf", std::nullopt, "caf\u00e9"},
                                                {"old\x82.pdf", std::nullopt, "old\u00e9"},
                                                {"-", std::nullopt, "Test"},
                                                {"TEST.pdf", "Week 3: fractions", "Week 3: fractions"}}) {
    ExportOptions options = pdf(output);
    options.title = title;
    EXPECT_EQ(exporting::paper_title(options), expected) << output;
  }
}

TEST_F(PaperExport, NothingExportableWritesNothingAndKeepsTheFileThatWasThere) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  testing_support::write_bytes("TEST.pdf", "last week's paper");
  for (const auto& [libraries, message] :
       {std::pair{std::vector<std::string>{"Q1.LIB", "NOANSWER.LIB"},
                  "quill: NOANSWER.LIB: There is no answer line set!\n"},
        {{"GONE.LIB"}, "quill: GONE.LIB: cannot be read: No such file or directory\n"},
        {{"SHARE.LIB", "TEST.pdf"}, "quill: TEST.pdf: is not a question library file\n"}}) {
    err.str("");
    EXPECT_EQ(run(pdf(), libraries), exporting::kExportFailed);
    EXPECT_EQ(err.str(), message);
  }
  err.str("");
  EXPECT_EQ(run(pdf(), {"Q1.LIB"}, {{"Q1.LIB", [](std::uint32_t) { return failed_draw(); }}}),
            exporting::kExportFailed);
  EXPECT_NE(err.str().find("quill: Q1.LIB: nothing to export: every draw was left out\n"), std::string::npos);
  EXPECT_EQ(testing_support::read_bytes("TEST.pdf"), "last week's paper");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB", "NOANSWER.LIB", "TEST.pdf"}));
  EXPECT_EQ(out.str(), "");
}

TEST_F(PaperExport, NeverWritesThePaperOverAQuestionItIsDrawnFrom) {
  const std::string question = testing_support::read_bytes("SHARE.LIB");
  EXPECT_EQ(run(pdf("./SHARE.LIB"), {"Q1.LIB", "SHARE.LIB"}), exporting::kExportFailed);
  EXPECT_EQ(err.str(),
            "quill: ./SHARE.LIB: is the question library file itself; the bank would replace the question\n");
  EXPECT_EQ(testing_support::read_bytes("SHARE.LIB"), question);
}

TEST_F(PaperExport, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  EXPECT_EQ(run(pdf("missing/TEST.pdf"), {"Q1.LIB"}), exporting::kExportFailed);
  EXPECT_EQ(err.str(), "quill: missing/TEST.pdf: No such file or directory\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "SHARE.LIB"}));
}

}  // namespace
