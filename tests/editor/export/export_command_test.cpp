// The export command around the drawing: which draws make the bank, what is said on standard
// error, the exit status, and where the bank goes. The draws here are given, not compiled; the
// export through the real compiler is in export_program_test.cpp.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/export/export_command.h"
#include "tests/editor/check/check_questions.h"
#include "tests/editor/export/library_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using KUPROCS::DrawOutcome;
using KUPROCS::DrawStatus;
using KUPROCS::DrawnInstance;
using KUPROCS::ExportFormat;
using KUPROCS::ExportOptions;

// An apples draw as the harness reports it: the question text with the blanks of its pieces.
DrawnInstance apples_draw(std::size_t draw, int apples) {
  DrawnInstance instance;
  instance.draw = draw;
  // Draw 1 gets seed 101, the seed ran() reports for the whole outcome, and later draws count up
  // from there.
  instance.seed = static_cast<std::uint32_t>(100 + draw);
  instance.question = " What do " + std::to_string(apples) + " apples at 0.25 each cost? ";
  instance.answer_set = true;
  instance.answer = apples * 0.25;
  // The wrong answer is the bare number of apples: for 7 apples the right answer is 1.75 and the
  // wrong one 7.
  instance.wrong_answers = {{static_cast<double>(apples), "That is the number of apples"}};
  return instance;
}

// `item` counts from 1 in the question's list, and 0 means that no item is to blame. Item 2 of the
// apples question is R:R_TOTAL, the name the messages are expected to show.
DrawnInstance failed_draw(std::size_t draw, std::size_t item) {
  DrawnInstance instance;
  instance.draw = draw;
  instance.seed = static_cast<std::uint32_t>(100 + draw);
  instance.failed = true;
  instance.error = "Division by zero";
  instance.error_item = item;
  return instance;
}

// An outcome with status `ran` says only that the drawing took place; the instances in it may
// still have failed one by one.
DrawOutcome ran(std::vector<DrawnInstance> instances) {
  DrawOutcome outcome;
  outcome.status = DrawStatus::ran;
  outcome.seed = 101;
  outcome.instances = std::move(instances);
  return outcome;
}

// Runs export_question on a real library file but with a given outcome in place of the drawing. It
// records what the export asked of the draw function and collects both output streams.
class ExportCommand : public ::testing::Test {
 protected:
  // The body runs after the members are built, so `dir` is in place before Q1.LIB is written.
  ExportCommand() { export_testing::write_library("Q1.LIB", check_questions::apples()); }

  // Runs the export with `outcome` as what the drawing gives.
  int run(const ExportOptions& options, const DrawOutcome& outcome) {
    // Ignores the items it is handed and returns the given outcome, whatever number of draws was
    // asked for. It captures by reference, which holds because it is used only during this call.
    const KUPROCS::DrawFunction draw = [&](const KUPROCS::ItemList&, std::size_t draws,
                                            std::optional<std::uint32_t> seed) {
      ++draw_calls;
      asked_draws = draws;
      asked_seed = seed;
      return outcome;
    };
    return KUPROCS::export_question(options, draw, out, err);
  }

  // Sets the library alone, so the tests also pin the defaults: GIFT as the format, standard
  // output as the target, 20 draws and no seed.
  static ExportOptions gift(const std::string& library = "Q1.LIB") {
    ExportOptions options;
    options.library = library;
    return options;
  }

  testing_support::TempDir dir;
  // Both streams keep growing over several runs in one test, so the loops below empty `err` before
  // each run.
  std::ostringstream out, err;
  int draw_calls = 0;
  std::size_t asked_draws = 0;
  std::optional<std::uint32_t> asked_seed;
};

TEST_F(ExportCommand, WritesEveryDrawAsTheStudentReadsItAndSaysNothing) {
  // The blanks around the question text are gone in the bank. In GIFT, `{#` opens a numerical
  // answer, `%0%` gives the wrong answer no credit and the text after its `#` is the feedback; the
  // `#` in the title has to be escaped.
  EXPECT_EQ(run(gift(), ran({apples_draw(1, 7), apples_draw(2, 3)})), KUPROCS::kExportComplete);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(),
            "// Q1: 2 drawn versions, seed 101\n"
            "$CATEGORY: $course$/top/Q1\n"
            "\n"
            "::Q1 \\#1::[plain]What do 7 apples at 0.25 each cost? {#\n"
            "\t=1.75:0.005\n"
            "\t=%0%7:0.005#That is the number of apples\n"
            "}\n"
            "\n"
            "::Q1 \\#2::[plain]What do 3 apples at 0.25 each cost? {#\n"
            "\t=0.75:0.005\n"
            "\t=%0%3:0.005#That is the number of apples\n"
            "}\n"
            "\n");
}

TEST_F(ExportCommand, PassesTheDrawsAndTheSeedOnAndDrawsTwentyFromASeedOfItsOwnByDefault) {
  ExportOptions options = gift();
  options.draws = 7;
  // The largest 32-bit value, which would show a seed narrowed to a signed type on its way.
  options.seed = 4294967295u;
  run(options, ran({apples_draw(1, 7)}));
  EXPECT_EQ(asked_draws, 7u);
  EXPECT_EQ(asked_seed, 4294967295u);
  run(gift(), ran({apples_draw(1, 7)}));
  EXPECT_EQ(asked_draws, 20u);
  // No seed is passed on as "none" and not as 0, which would be a seed like any other.
  EXPECT_EQ(asked_seed, std::nullopt);
}

TEST_F(ExportCommand, TextsInCp437AreWrittenInUtf8AndTheTextsBlanksAsTheTestProgramShowsThem) {
  DrawnInstance draw = apples_draw(1, 7);
  // In CP437, 0x96 is û, 0x82 is é, 0x90 is É and 0xFB is the root sign. The outer blanks are to
  // go and the three inside to become one.
  draw.question = "  Combien co\x96te   un \x82l\x82ment?  ";
  draw.wrong_answers[0].remark = "\x90videmment pas \xFB";
  ExportOptions options = gift();
  options.format = ExportFormat::moodle_xml;
  EXPECT_EQ(run(options, ran({draw})), KUPROCS::kExportComplete);
  EXPECT_NE(out.str().find("<text>Combien co\xC3\xBBte un \xC3\xA9l\xC3\xA9ment?</text>"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("<text>\xC3\x89videmment pas \xE2\x88\x9A</text>"), std::string::npos) << out.str();
}

TEST_F(ExportCommand, LeavesOutTheDrawsThatCannotRunSaysWhichAndWhereAndEndsWithOne) {
  DrawnInstance infinite = apples_draw(4, 5);
  // This draw did not fail in itself; the export has to refuse it because infinity cannot be
  // written as an answer.
  infinite.answer = std::numeric_limits<double>::infinity();
  // Draws 2, 4 and 5 drop out for three different reasons: an error at item 2, an infinite answer,
  // and an error with item 0, whose message therefore names no item.
  EXPECT_EQ(run(gift(), ran({apples_draw(1, 7), failed_draw(2, 2), apples_draw(3, 3), infinite, failed_draw(5, 0)})),
            KUPROCS::kExportDrawsLeftOut);
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 2 (R:R_TOTAL): draw 2 (seed 102) left out: Division by zero\n"
            "Q1.LIB: draw 4 (seed 104) left out: the answer is not a finite number\n"
            "Q1.LIB: draw 5 (seed 105) left out: Division by zero\n"
            "quill: Q1.LIB: 3 of 5 draws left out, 2 exported\n");
  // The draws that remain keep their own numbers, #1 and #3, so a title still matches the draw
  // numbers on standard error. The heading counts only the two written.
  EXPECT_NE(out.str().find("::Q1 \\#1::"), std::string::npos);
  EXPECT_NE(out.str().find("::Q1 \\#3::"), std::string::npos);
  EXPECT_EQ(out.str().find("::Q1 \\#2::"), std::string::npos);
  EXPECT_EQ(out.str().find("::Q1 \\#4::"), std::string::npos);
  EXPECT_NE(out.str().find("// Q1: 2 drawn versions, seed 101\n"), std::string::npos);
}

// One way for an export to give no bank; `message` is the entire text expected on standard error.
struct FailureCase {
  const char* name;
  DrawOutcome outcome;
  const char* message;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// With `item` left at 0 the expected message goes from the file name straight to the reason.
DrawOutcome did_not_run(DrawStatus status, const char* message, std::size_t item = 0) {
  DrawOutcome outcome;
  outcome.status = status;
  outcome.message = message;
  outcome.error_item = item;
  return outcome;
}

// Adds the parameter to the ExportCommand fixture, so the failures run with the same library file
// and the same run().
class ExportFailure : public ExportCommand, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailure, WritesNothingSaysWhyAndEndsWithTwo) {
  // An older bank stands at the output path and must survive a failed export unchanged.
  testing_support::write_bytes("bank.gift", "the bank of last week\n");
  ExportOptions options = gift();
  options.output = "bank.gift";
  EXPECT_EQ(run(options, GetParam().outcome), KUPROCS::kExportFailed);
  EXPECT_EQ(err.str(), GetParam().message);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(testing_support::read_bytes("bank.gift"), "the bank of last week\n");
  // The exact list of names also catches a temporary file left in the directory.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "bank.gift"}));
}

// Faults of the question are reported under the library's name, faults of the surroundings under
// "quill:". EveryDrawFailed has the status `ran`, yet ends as a failure, since no draw is left to
// write. The case names become part of the test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExportFailure,
    ::testing::Values(
        FailureCase{"NoCompiler",
                    did_not_run(DrawStatus::no_compiler,
                                "Free Pascal (fpc) is not installed; install it with: sudo apt-get install fp-compiler"),
                    "quill: Free Pascal (fpc) is not installed; install it with: sudo apt-get install fp-compiler\n"},
        FailureCase{"DoesNotCompile", did_not_run(DrawStatus::does_not_compile, "Illegal expression", 2),
                    "Q1.LIB: item 2 (R:R_TOTAL): does not compile: Illegal expression\n"},
        FailureCase{"DoesNotCompileNowhere", did_not_run(DrawStatus::does_not_compile, "Illegal expression"),
                    "Q1.LIB: does not compile: Illegal expression\n"},
        FailureCase{"HarnessFailure", did_not_run(DrawStatus::harness_failure, "cannot make a temporary directory"),
                    "quill: the question could not be drawn: cannot make a temporary directory\n"},
        FailureCase{"EveryDrawFailed", ran({failed_draw(1, 2), failed_draw(2, 2)}),
                    "Q1.LIB: item 2 (R:R_TOTAL): draw 1 (seed 101) left out: Division by zero\n"
                    "Q1.LIB: item 2 (R:R_TOTAL): draw 2 (seed 102) left out: Division by zero\n"
                    "quill: Q1.LIB: nothing to export: every draw was left out\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportCommand, DrawsNothingForAQuestionWithoutAnAnswerOrAFileThatIsNoQuestion) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  testing_support::write_bytes("TEXT.LIB", "not a question\n");
  // GONE.LIB is never created, which gives the case of a file that cannot be opened.
  for (const auto& [file, message] : {std::pair{"NOANSWER.LIB", "quill: NOANSWER.LIB: There is no answer line set!\n"},
                                      std::pair{"TEXT.LIB", "quill: TEXT.LIB: is not a question library file\n"},
                                      std::pair{"GONE.LIB", "quill: GONE.LIB: cannot be read: No such file or directory\n"}}) {
    err.str("");
    EXPECT_EQ(run(gift(file), ran({apples_draw(1, 7)})), KUPROCS::kExportFailed) << file;
    EXPECT_EQ(err.str(), message);
  }
  // Counted over all three files: the question is read and checked before any drawing starts.
  EXPECT_EQ(draw_calls, 0);
  EXPECT_EQ(out.str(), "");
}

TEST_F(ExportCommand, AnOutputFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  ExportOptions options = gift();
  // The directory "missing" does not exist, and the export must not create it.
  options.output = "missing/bank.gift";
  EXPECT_EQ(run(options, ran({apples_draw(1, 7)})), KUPROCS::kExportFailed);
  EXPECT_EQ(err.str(), "quill: missing/bank.gift: No such file or directory\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB"}));
}

TEST_F(ExportCommand, NeverWritesTheBankOverTheQuestionItIsDrawnFrom) {
  // The second path below goes through "sub", which has to exist for the system to resolve it.
  std::filesystem::create_directory("sub");
  const std::string question = testing_support::read_bytes("Q1.LIB");
  // Two spellings of one file: comparing the path strings would catch only the first. The message
  // repeats the path as it was given.
  for (const char* output : {"Q1.LIB", "./sub/../Q1.LIB"}) {
    err.str("");
    ExportOptions options = gift();
    options.output = output;
    EXPECT_EQ(run(options, ran({apples_draw(1, 7)})), KUPROCS::kExportFailed) << output;
    EXPECT_EQ(err.str(), std::string("quill: ") + output +
                             ": is the question library file itself; the bank would replace the question\n");
  }
  EXPECT_EQ(testing_support::read_bytes("Q1.LIB"), question);
  // The refusal comes before the drawing, so no draws are made in vain.
  EXPECT_EQ(draw_calls, 0);
}

TEST_F(ExportCommand, AnOutputFileIsReplacedWhole) {
  // Far longer than the new bank, so a file overwritten without being cut would keep a tail of x.
  // The bank's own text contains no x, which is what makes the search below conclusive.
  testing_support::write_bytes("bank.gift", std::string(100000, 'x'));
  ExportOptions options = gift();
  options.output = "bank.gift";
  EXPECT_EQ(run(options, ran({apples_draw(1, 7)})), KUPROCS::kExportComplete);
  EXPECT_TRUE(testing_support::read_bytes("bank.gift").starts_with("// Q1: 1 drawn version, seed 101\n"));
  EXPECT_EQ(testing_support::read_bytes("bank.gift").find('x'), std::string::npos);
  // With an output file named, nothing goes to standard output.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
