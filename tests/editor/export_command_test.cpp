// The export command around the drawing: which draws make the bank, how it draws again for the
// draws left out, what is said on standard error, the exit status, and where the bank goes. The
// draws here are given, not compiled; the export through the real compiler is in
// export_program_test.cpp.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/export_command.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
#include "tests/support/library_fixture.h"
#include "tests/support/sample_banks.h"
#include "tests/support/seeded_drawing.h"
#include "tests/support/temp_dir.h"

namespace {

using check::DrawnInstance;
using check::DrawOutcome;
using check::DrawStatus;
using export_testing::DrawOfSeed;
using exporting::ExportFormat;
using exporting::ExportOptions;

// An apples draw as the harness reports it: the question text with the blanks of its pieces.
DrawnInstance apples_draw(std::size_t draw, int apples) {
  DrawnInstance instance;
  instance.draw = draw;
  // Draw 1 has seed 101, the seed ran() reports. Drawings made from seeds pass draw 0 here, yet
  // the expected lines say "draw 2, seed 102", so for those the number and the seed do not come
  // from this function.
  instance.seed = static_cast<std::uint32_t>(100 + draw);
  instance.question = " What do " + std::to_string(apples) + " apples at 0.25 each cost? ";
  instance.answer_set = true;
  // The factor repeats the 0.25 of the question text, so 7 apples give the answer 1.75 and the
  // wrong answer 7. Quarters are exact in binary, which keeps the expected texts free of rounding.
  instance.answer = apples * 0.25;
  instance.wrong_answers = {{static_cast<double>(apples), "That is the number of apples"}};
  return instance;
}

// The apples draw of a seed: as many apples as the seed's last digit and 2.
DrawnInstance apples_of_seed(std::uint32_t seed) { return apples_draw(0, static_cast<int>(seed % 10 + 2)); }

// The item given is the one the report names: in the apples question 1 is I:I_APPLES and 2 is
// R:R_TOTAL.
DrawnInstance failed_draw(std::size_t draw, std::size_t item) {
  DrawnInstance instance;
  instance.draw = draw;
  instance.seed = static_cast<std::uint32_t>(100 + draw);
  instance.failed = true;
  instance.error = "Division by zero";
  instance.error_item = item;
  return instance;
}

// Item 0 means that no item is to blame; the report then names the library alone, as the
// DoesNotCompileNowhere case shows.
DrawOutcome did_not_run(DrawStatus status, const char* message, std::size_t item = 0) {
  DrawOutcome outcome;
  outcome.status = status;
  outcome.message = message;
  outcome.error_item = item;
  return outcome;
}

// Only the instances, the status and the seed are set. A test that needs draws not run sets the
// outcome's draws and not_run itself, and a list shorter than the draws asked for plays a drawing
// that stopped early.
DrawOutcome ran(std::vector<DrawnInstance> instances) {
  DrawOutcome outcome;
  outcome.status = DrawStatus::ran;
  outcome.seed = 101;
  outcome.instances = std::move(instances);
  return outcome;
}

// Runs the export on libraries in a temporary directory with a drawing the test supplies, and
// keeps what was written to both streams and what each drawing was asked for. It is also the base
// of the two parameterised fixtures further down.
class ExportCommand : public ::testing::Test {
 protected:
  ExportCommand() { export_testing::write_library("Q1.LIB", check_questions::apples()); }

  // What one call of the draw function was asked for. Tests read these to see how often the export
  // drew and from which seeds.
  struct Drawing {
    std::size_t draws;
    std::optional<std::uint32_t> seed;
    std::chrono::milliseconds draw_time;
  };

  // Runs the export with `outcome` as what every drawing gives.
  int run(const ExportOptions& options, const DrawOutcome& outcome) {
    // The same outcome comes back however often the export draws and whatever it asks for, so the
    // size of drawings tells whether it tried again.
    return run_with(options, [&](const question::ItemList&, const check::DrawSettings&) { return outcome; });
  }

  // Runs the export with drawings made of `draw_of_seed`, from seed 101 unless told.
  int run(const ExportOptions& options, const DrawOfSeed& draw_of_seed) {
    // Only a drawing without a seed falls back to 101. A repeated drawing brings its own seed, so
    // its draws continue where the last ones ended instead of giving the same versions again.
    return run_with(options, [&](const question::ItemList&, const check::DrawSettings& settings) {
      return export_testing::seeded_drawing(draw_of_seed, settings.draws, settings.seed.value_or(101));
    });
  }

  // Both run overloads end here, as do tests that need to answer the first and the later drawings
  // differently.
  int run_with(const ExportOptions& options, const exporting::DrawFunction& draw) {
    const exporting::DrawFunction counted = [&](const question::ItemList& items, const check::DrawSettings& settings) {
      // Recorded before the draw is made, so a drawing that cannot run counts as well.
      drawings.push_back({settings.draws, settings.seed, settings.draw_time});
      return draw(items, settings);
    };
    return KUPROCS::export_question(options, counted, out, err);
  }

  // The format and the output are left at their defaults, and the tests that use them so read a
  // GIFT bank from out.
  static ExportOptions gift(const std::string& library = "Q1.LIB", std::size_t draws = 20) {
    ExportOptions options;
    options.libraries = {library};
    options.draws = draws;
    return options;
  }

  // Adds up the draws asked for, not the instances that came back, and so measures the export
  // against its limit of ten draws a version.
  std::size_t draws_made() const {
    std::size_t made = 0;
    for (const Drawing& drawing : drawings) made += drawing.draws;
    return made;
  }

  // Holds the directory that the relative file names of the tests are made in. As a member it is
  // built before the constructor body writes Q1.LIB.
  testing_support::TempDir dir;
  std::ostringstream out, err;
  std::vector<Drawing> drawings;
};

TEST_F(ExportCommand, WritesEveryDrawAsTheStudentReadsItAndSaysNothing) {
  // The instances carry a blank at each end of the question, while the expected bank has the text
  // without them.
  EXPECT_EQ(run(gift("Q1.LIB", 2), ran({apples_draw(1, 7), apples_draw(2, 3)})), exporting::kExportComplete);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), std::string("// Q1: 2 drawn versions, seed 101\n"
                                   "$CATEGORY: $course$/top/Q1\n"
                                   "\n") +
                           export_testing::kApplesGiftVersions);
  // Two good draws for two versions are enough, so there is no second drawing.
  EXPECT_EQ(drawings.size(), 1u);
}

TEST_F(ExportCommand, PassesTheDrawsTheSeedAndTheDrawTimeOnAndDrawsTwentyFromASeedOfItsOwnByDefault) {
  ExportOptions options = gift("Q1.LIB", 7);
  // The largest 32-bit unsigned value: a detour through a signed or narrower type would change it.
  options.seed = 4294967295u;
  options.draw_time = std::chrono::milliseconds(250);
  run(options, apples_of_seed);
  // ASSERT stops the test before an empty list is indexed. The list is not cleared between the two
  // runs, so the second drawing is found at index 1.
  ASSERT_EQ(drawings.size(), 1u);
  EXPECT_EQ(drawings[0].draws, 7u);
  EXPECT_EQ(drawings[0].seed, 4294967295u);
  EXPECT_EQ(drawings[0].draw_time, std::chrono::milliseconds(250));
  ExportOptions defaults;
  defaults.libraries = {"Q1.LIB"};
  run(defaults, apples_of_seed);
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[1].draws, 20u);
  EXPECT_EQ(drawings[1].seed, std::nullopt);
  EXPECT_EQ(drawings[1].draw_time, std::chrono::seconds(2));
}

TEST_F(ExportCommand, TextsInCp437AreWrittenInUtf8AndTheTextsBlanksAsTheTestProgramShowsThem) {
  DrawnInstance draw = apples_draw(1, 7);
  // In CP437 byte 96 is u with circumflex, 82 is e with acute, 90 is its capital and FB the square
  // root sign. The blanks at both ends go and the three in the middle become one. Each hex escape
  // ends at the next letter because that letter is no hex digit.
  draw.question = "  Combien co\x96te   un \x82l\x82ment?  ";
  draw.wrong_answers[0].remark = "\x90videmment pas \xFB";
  ExportOptions options = gift("Q1.LIB", 1);
  options.format = ExportFormat::moodle_xml;
  EXPECT_EQ(run(options, ran({draw})), exporting::kExportComplete);
  EXPECT_NE(out.str().find("<text>Combien co\xC3\xBBte un \xC3\xA9l\xC3\xA9ment?</text>"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("<text>\xC3\x89videmment pas \xE2\x88\x9A</text>"), std::string::npos) << out.str();
}

// The apples question with a second wrong answer, item 6.
question::ItemList two_wrong_answers() {
  // Items are numbered from 1 in this order, so the two wrong answers, kinds E and e, are items 5
  // and 6 and the answer is item 7. The expected messages rely on these numbers.
  return check_questions::list_of({{'I', "I_APPLES", "Random(10)+2"},
                                   {'R', "R_TOTAL", "I_APPLES*0.25"},
                                   {'S', "FRUIT", "'apples'"},
                                   {'Q', check_questions::kApplesText, ""},
                                   {'E', "I_APPLES", "That is the number of apples"},
                                   {'e', "R_TOTAL*4", "Did you multiply?"},
                                   {'A', "R_TOTAL", ""}});
}

// Seeds 101 to 109 are drawn. 102, 103, 105, 107 and 108 are each left out for a reason of their
// own, which leaves 101, 104, 106 and 109 as the four versions. With seed % 10 + 2 apples these
// ask about 3, 6, 8 and 11 apples.
TEST_F(ExportCommand, LeavesOutTheDrawsThatCannotBeVersionsSaysWhyAndDrawsAgainFromTheSeedsThatFollow) {
  export_testing::write_library("TWO.LIB", two_wrong_answers());
  const auto draw_of_seed = [](std::uint32_t seed) {
    DrawnInstance instance = apples_of_seed(seed);
    // Added before the switch changes the answer, so for seed 105 this value stays finite and only
    // the answer itself is to blame.
    instance.wrong_answers.push_back({instance.answer + 1, "Did you multiply?"});
    switch (seed) {
      case 102:
        return failed_draw(0, 2);
      case 103:  // a wrong answer the test program cannot tell from the answer
        // Seed 103 has 5 apples and the answer 1.25, so the wrong answer becomes 1.254. The flag
        // has to be set by hand, as these draws do not come from a running test program.
        instance.wrong_answers[0].value = instance.answer + 0.004;
        instance.wrong_answers[0].equals_answer = true;
        break;
      case 105:
        instance.answer = std::numeric_limits<double>::infinity();
        break;
      case 107:
        instance.wrong_answers[1].value = std::numeric_limits<double>::quiet_NaN();
        break;
      case 108:  // two wrong answers that cannot be told apart
        instance.wrong_answers[1].value = instance.wrong_answers[0].value;
        // Wrong answers are counted from 1 here, so 1 is the first of them, which the report names
        // as item 5. Both values are 10 for this seed.
        instance.wrong_answers[1].equals_wrong_answer = 1;
        break;
      default:
        break;
    }
    return instance;
  };
  // All four versions are exported, yet the status is not kExportComplete, because a single
  // question had draws left out.
  EXPECT_EQ(run(gift("TWO.LIB", 4), draw_of_seed), exporting::kExportFellShort);
  // There is one line for each reason and item, in the order of the draw where it first occurred.
  // Only the nine draws up to the last version are counted.
  EXPECT_EQ(err.str(),
            "TWO.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 1 of 9 draws (first in draw 2, seed 102)\n"
            "TWO.LIB: item 5 (E:I_APPLES): left out: equals the answer in 1 of 9 draws (first in draw 3, seed 103)\n"
            "TWO.LIB: left out: the answer is not a finite number in 1 of 9 draws (first in draw 5, seed 105)\n"
            "TWO.LIB: item 6 (e:R_TOTAL*4): left out: the wrong answer is not a finite number in 1 of 9 draws (first "
            "in draw 7, seed 107)\n"
            "TWO.LIB: item 6 (e:R_TOTAL*4): left out: equals the wrong answer of item 5 in 1 of 9 draws (first in draw "
            "8, seed 108)\n"
            "quill: TWO.LIB: 5 of 9 draws left out, 4 versions exported\n");
  // Versions are numbered in the order drawn: the good draws 1, 4, 6 and 9.
  const std::string bank = out.str();
  EXPECT_NE(bank.find("// TWO: 4 drawn versions, seed 101\n"), std::string::npos);
  // Each search begins where the last version was found, so versions in the wrong order fail as
  // well as missing ones.
  std::size_t at = 0;
  for (const auto& [version, apples] : {std::pair{1, 3}, {2, 6}, {3, 8}, {4, 11}}) {
    at =
        bank.find("::TWO \\#" + std::to_string(version) + "::[plain]What do " + std::to_string(apples) + " apples", at);
    EXPECT_NE(at, std::string::npos) << "version " << version << " in\n" << bank;
  }
  EXPECT_EQ(bank.find("\\#5::"), std::string::npos);
  // Each drawing starts from the seed after the last one drawn, so draw d keeps seed 101 + d - 1.
  ASSERT_GE(drawings.size(), 2u);
  EXPECT_EQ(drawings[0].draws, 4u);
  // The first drawing has no seed of its own and began at 101. With its 4 draws the next must
  // start at 105.
  std::size_t next = 101 + drawings[0].draws;
  for (std::size_t d = 1; d < drawings.size(); ++d) {
    EXPECT_EQ(drawings[d].seed, next);
    next += drawings[d].draws;
  }
  // Ten draws for each of the 4 versions is the limit.
  EXPECT_LE(draws_made(), 40u);
}

// Offered as choices, a reply is a choice: a draw is left out where two options show alike, not
// where the test program could not tell two replies apart.
TEST_F(ExportCommand, OfferedAsChoicesADrawWhoseOptionsShowAlikeIsLeftOutNamedAndDrawnAgain) {
  export_testing::write_library("TWO.LIB", two_wrong_answers());
  // Of seeds 101 to 107 only 103 and 106 are left out, which gives five versions from seven draws.
  // Seed 104 is kept and becomes version 3, after 101 and 102.
  const auto draw_of_seed = [](std::uint32_t seed) {
    DrawnInstance instance = apples_of_seed(seed);
    instance.wrong_answers.push_back({instance.answer + 1, "Did you multiply?"});
    switch (seed) {
      case 103:  // 1.25 and 1.254 show alike
        instance.wrong_answers[0].value = instance.answer + 0.004;
        instance.wrong_answers[0].equals_answer = true;
        break;
      case 104:  // the test program takes them for one reply; as choices they show 2.50 and 2.51
        instance.answer = 2.504;
        instance.wrong_answers[0].value = 2.506;
        // The flag is set although the draw must be kept: with choices it is the shown texts, 2.50
        // and 2.51, that count.
        instance.wrong_answers[0].equals_answer = true;
        // Without this the second wrong answer would stay at 1.5 + 1 = 2.5, the same amount as the
        // 2.50 shown for the answer, and the draw would test something else.
        instance.wrong_answers[1].value = 9;
        break;
      case 106:  // 8 and 8.00
        // Seed 106 has 8 apples, so the values are 8 and 8.001. No flag is set here, so the clash
        // has to be found by comparing the options as they are shown.
        instance.wrong_answers[1].value = instance.wrong_answers[0].value + 0.001;
        break;
      default:
        break;
    }
    return instance;
  };
  ExportOptions options = gift("TWO.LIB", 5);
  options.choices = true;
  EXPECT_EQ(run(options, draw_of_seed), exporting::kExportFellShort);
  EXPECT_EQ(err.str(),
            "TWO.LIB: item 5 (E:I_APPLES): left out: shows as the answer among the choices in 1 of 7 draws (first in "
            "draw 3, seed 103, shown as 1.25)\n"
            "TWO.LIB: item 6 (e:R_TOTAL*4): left out: shows as the wrong answer of item 5 among the choices in 1 of 7 "
            "draws (first in draw 6, seed 106, shown as 8.00)\n"
            "quill: TWO.LIB: 2 of 7 draws left out, 5 versions exported\n");
  const std::string bank = out.str();
  EXPECT_NE(bank.find("::TWO \\#3::[plain]What do 6 apples at 0.25 each cost? {\n"), std::string::npos) << bank;
  // The answer is written with = and the wrong answers with ~, each remark after a #. The whole
  // number 9 is shown without decimals.
  for (const char* option : {"\t=2.50\n", "\t~2.51#That is the number of apples\n", "\t~9#Did you multiply?\n"})
    EXPECT_NE(bank.find(option), std::string::npos) << option << " in\n" << bank;
  // In GIFT a numerical answer block opens with "{#", so finding none shows that all versions
  // became choice questions.
  EXPECT_EQ(bank.find("{#"), std::string::npos) << "no numerical question in\n" << bank;
}

TEST_F(ExportCommand, AQuestionWithoutWrongAnswersCannotBeOfferedAsChoicesAndNothingIsDrawn) {
  question::ItemList none = check_questions::apples();
  // Item 5 is the only wrong answer of the apples question.
  none.DELETE(5);
  export_testing::write_library("NONE.LIB", none);
  for (const ExportFormat format : {ExportFormat::gift, ExportFormat::moodle_xml, ExportFormat::pdf}) {
    err.str("");
    ExportOptions options = gift("Q1.LIB");
    // The question that cannot be offered comes second, after one that can. With no drawing
    // recorded, this shows that all libraries are checked before the first is drawn.
    options.libraries.push_back("NONE.LIB");
    options.format = format;
    options.output = "out";
    options.choices = true;
    EXPECT_EQ(run(options, apples_of_seed), exporting::kExportFailed);
    EXPECT_EQ(err.str(), "quill: NONE.LIB has no wrong answers to offer as choices\n");
  }
  EXPECT_TRUE(drawings.empty());
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"NONE.LIB", "Q1.LIB"}));
}

TEST_F(ExportCommand, AQuestionWithoutWrongAnswersIsNamedAsEveryOtherLineNamesItNeverRaw) {
  question::ItemList none = check_questions::apples();
  none.DELETE(5);
  // The name holds the escape character, and ESC [2J clears a terminal's screen if printed raw.
  // The message must show the left arrow instead, the CP437 picture of byte 1B.
  export_testing::write_library("N\x1B[2J.LIB", none);
  ExportOptions options = gift("N\x1B[2J.LIB");
  options.choices = true;
  EXPECT_EQ(run(options, apples_of_seed), exporting::kExportFailed);
  EXPECT_EQ(err.str(), "quill: N\u2190[2J.LIB has no wrong answers to offer as choices\n");
}

TEST_F(ExportCommand, StopsAtTenDrawsAVersionAndExportsTheVersionsItHas) {
  // Only the first draw is good. Two versions allow 2 x 10 = 20 draws, so the export gives up with
  // one version and 19 draws left out.
  const auto draw_of_seed = [](std::uint32_t seed) { return seed == 101 ? apples_of_seed(seed) : failed_draw(0, 2); };
  EXPECT_EQ(run(gift("Q1.LIB", 2), draw_of_seed), exporting::kExportFellShort);
  EXPECT_EQ(draws_made(), 20u);
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 19 of 20 draws (first in draw 2, seed 102)\n"
            "quill: Q1.LIB: 19 of 20 draws left out, only 1 of 2 versions exported (at most 10 draws a version are "
            "made)\n");
  EXPECT_TRUE(out.str().starts_with("// Q1: 1 drawn version, seed 101\n")) << out.str();
  EXPECT_NE(out.str().find("::Q1 \\#1::[plain]What do 3 apples"), std::string::npos);
}

TEST_F(ExportCommand, EveryDrawLeftOutExportsNothingAndEndsWithTwo) {
  // Last week's bank shows that a failed export leaves an existing output as it was.
  testing_support::write_bytes("bank.gift", "the bank of last week\n");
  ExportOptions options = gift("Q1.LIB", 3);
  options.output = "bank.gift";
  EXPECT_EQ(run(options, [](std::uint32_t) { return failed_draw(0, 2); }), exporting::kExportFailed);
  // Three versions at ten draws each. The limit holds even when not one draw was good.
  EXPECT_EQ(draws_made(), 30u);
  // One line for the reason, however many draws it left out.
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 30 of 30 draws (first in draw 1, seed 101)\n"
            "quill: Q1.LIB: nothing to export: every draw was left out\n");
  EXPECT_EQ(testing_support::read_bytes("bank.gift"), "the bank of last week\n");
}

TEST_F(ExportCommand, ADrawingThatStopsShortIsNotRepeated) {
  // the engine made two of the three draws asked for
  EXPECT_EQ(run(gift("Q1.LIB", 3), ran({apples_draw(1, 7), failed_draw(2, 2)})), exporting::kExportFellShort);
  EXPECT_EQ(drawings.size(), 1u);
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 1 of 2 draws (first in draw 2, seed 102)\n"
            "quill: Q1.LIB: 1 of 2 draws left out, only 1 of 3 versions exported\n");
}

TEST_F(ExportCommand, ALaterDrawingThatCannotRunIsReportedAndTheVersionsBeforeItExported) {
  const exporting::DrawFunction draw = [](const question::ItemList&, const check::DrawSettings& settings) {
    // The first drawing comes without a seed and a repeat with one, which is how this function
    // tells them apart. It works only while the options leave the seed unset.
    if (settings.seed.has_value()) return did_not_run(DrawStatus::harness_failure, "no space for the check in /tmp");
    return ran({apples_draw(1, 7), failed_draw(2, 2), apples_draw(3, 3)});
  };
  EXPECT_EQ(run_with(gift("Q1.LIB", 3), draw), exporting::kExportFellShort);
  EXPECT_EQ(drawings.size(), 2u);
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 1 of 3 draws (first in draw 2, seed 102)\n"
            "quill: the question could not be drawn again: no space for the check in /tmp\n"
            "quill: Q1.LIB: 1 of 3 draws left out, only 2 of 3 versions exported\n");
  // The good draws are 1 and 3, so the draw with 3 apples becomes version 2: numbers have no gaps
  // for draws left out.
  EXPECT_NE(out.str().find("::Q1 \\#2::[plain]What do 3 apples"), std::string::npos) << out.str();
}

TEST_F(ExportCommand, DrawsNotRunAfterTimeOutsAreSaidAndEndWithOne) {
  DrawnInstance slow = failed_draw(2, 1);
  slow.error = "does not finish within 2 s";
  DrawOutcome outcome = ran({apples_draw(1, 7), slow});
  outcome.draws = 20;
  // The 18 draws not run and the 2 instances make up the 20 asked for. Draws not run are reported
  // on a line of their own and do not count as left out, hence "1 of 2" and not "1 of 20".
  outcome.not_run = 18;
  EXPECT_EQ(run(gift(), outcome), exporting::kExportFellShort);
  EXPECT_EQ(err.str(),
            "Q1.LIB: item 1 (I:I_APPLES): left out: does not finish within 2 s in 1 of 2 draws (first in draw 2, seed "
            "102)\n"
            "Q1.LIB: 18 of 20 draws not run after 3 time-outs\n"
            "quill: Q1.LIB: 1 of 2 draws left out, only 1 of 20 versions exported\n");
  EXPECT_NE(out.str().find("::Q1 \\#1::"), std::string::npos);
  err.str("");
  // This time no draw is left out, so the status must come from the draws not run alone.
  outcome.instances = {apples_draw(1, 7)};
  EXPECT_EQ(run(gift(), outcome), exporting::kExportFellShort) << "no draw left out, but not every draw run";
  EXPECT_EQ(err.str(),
            "Q1.LIB: 18 of 20 draws not run after 3 time-outs\n"
            "quill: Q1.LIB: 0 of 1 draws left out, only 1 of 20 versions exported\n");
  // One drawing for each of the two runs.
  EXPECT_EQ(drawings.size(), 2u) << "a drawing that made fewer draws than asked is not repeated";
}

// An outcome in which nothing was drawn, with the whole of standard error it must lead to.
struct FailureCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the other cases.
  const char* name;
  DrawOutcome outcome;
  const char* message;
};

// GoogleTest finds this by the argument's type and prints the name in its reports instead of the
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// ExportCommand is already a Test, so only the parameter interface is added. TestWithParam would
// bring in a second Test base.
class ExportFailure : public ExportCommand, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailure, WritesNothingSaysWhyAndEndsWithTwo) {
  testing_support::write_bytes("bank.gift", "the bank of last week\n");
  ExportOptions options = gift();
  options.output = "bank.gift";
  EXPECT_EQ(run(options, GetParam().outcome), exporting::kExportFailed);
  EXPECT_EQ(err.str(), GetParam().message);
  EXPECT_EQ(out.str(), "");
  // A first drawing that cannot run is not tried again, and no version exists to export.
  EXPECT_EQ(drawings.size(), 1u);
  EXPECT_EQ(testing_support::read_bytes("bank.gift"), "the bank of last week\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "bank.gift"}));
}

// A failure of the tools is reported with the program's name in front, a failure of the question
// with the library's name and, where an item is known, the item. The two DoesNotCompile cases
// differ only in that item.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExportFailure,
    ::testing::Values(
        FailureCase{
            "NoCompiler",
            did_not_run(DrawStatus::no_compiler,
                        "Free Pascal (fpc) is not installed; install it with: sudo apt-get install fp-compiler"),
            "quill: Free Pascal (fpc) is not installed; install it with: sudo apt-get install fp-compiler\n"},
        FailureCase{"DoesNotCompile", did_not_run(DrawStatus::does_not_compile, "Illegal expression", 2),
                    "Q1.LIB: item 2 (R:R_TOTAL): does not compile: Illegal expression\n"},
        FailureCase{"DoesNotCompileNowhere", did_not_run(DrawStatus::does_not_compile, "Illegal expression"),
                    "Q1.LIB: does not compile: Illegal expression\n"},
        FailureCase{"HarnessFailure", did_not_run(DrawStatus::harness_failure, "cannot make a temporary directory"),
                    "quill: the question could not be drawn: cannot make a temporary directory\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportCommand, DrawsNothingForAQuestionWithoutAnAnswerOrAFileThatIsNoQuestion) {
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  testing_support::write_bytes("TEXT.LIB", "not a question\n");
  // The files fail in three ways: a question without an answer line, a file that is no question at
  // all, and one that does not exist.
  for (const auto& [file, message] :
       {std::pair{"NOANSWER.LIB", "quill: NOANSWER.LIB: There is no answer line set!\n"},
        std::pair{"TEXT.LIB", "quill: TEXT.LIB: is not a question library file\n"},
        std::pair{"GONE.LIB", "quill: GONE.LIB: cannot be read: No such file or directory\n"}}) {
    err.str("");
    EXPECT_EQ(run(gift(file), apples_of_seed), exporting::kExportFailed) << file;
    EXPECT_EQ(err.str(), message);
  }
  // Checked after the loop, since the list is not cleared between the files: none of the three may
  // have caused a drawing.
  EXPECT_TRUE(drawings.empty());
  EXPECT_EQ(out.str(), "");
}

TEST_F(ExportCommand, AnOutputFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  ExportOptions options = gift("Q1.LIB", 1);
  // The parent directory does not exist. The error names the path as given, and the listing shows
  // that neither the directory nor a temporary file was made.
  options.output = "missing/bank.gift";
  EXPECT_EQ(run(options, apples_of_seed), exporting::kExportFailed);
  EXPECT_EQ(err.str(), "quill: missing/bank.gift: No such file or directory\n");
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB"}));
}

TEST_F(ExportCommand, NeverWritesTheBankOverTheQuestionItIsDrawnFrom) {
  // The second path goes through sub, which must exist for the system to resolve "sub/.." at all.
  std::filesystem::create_directory("sub");
  const std::string question = testing_support::read_bytes("Q1.LIB");
  // The same file by its plain name and by a detour, so comparing the two texts would miss the
  // second.
  for (const char* output : {"Q1.LIB", "./sub/../Q1.LIB"}) {
    err.str("");
    ExportOptions options = gift();
    options.output = output;
    EXPECT_EQ(run(options, apples_of_seed), exporting::kExportFailed) << output;
    EXPECT_EQ(err.str(), std::string("quill: ") + output +
                             ": is the question library file itself; the bank would replace the question\n");
  }
  EXPECT_EQ(testing_support::read_bytes("Q1.LIB"), question);
  // The clash is found before any drawing, so a refused export costs no time.
  EXPECT_TRUE(drawings.empty());
}

TEST_F(ExportCommand, AnOutputFileIsReplacedWhole) {
  // The old content is far longer than the new bank, so writing over it without cutting it off
  // would leave x's at the end. The last check relies on the GIFT bank itself having no x; an XML
  // bank would have some.
  testing_support::write_bytes("bank.gift", std::string(100000, 'x'));
  ExportOptions options = gift("Q1.LIB", 1);
  options.output = "bank.gift";
  EXPECT_EQ(run(options, apples_of_seed), exporting::kExportComplete);
  EXPECT_TRUE(testing_support::read_bytes("bank.gift").starts_with("// Q1: 1 drawn version, seed 101\n"));
  EXPECT_EQ(testing_support::read_bytes("bank.gift").find('x'), std::string::npos);
  EXPECT_EQ(out.str(), "");
}

// One question's bank does not change when several can be exported: its category is the
// question's own, whatever -o names.
TEST_F(ExportCommand, OneQuestionIsTheBankItAlwaysWasByteForByteWhateverTheOutputIsNamed) {
  // The output is named week3, yet the category stays $course$/top/Q1. With several questions the
  // output's name does go into the category.
  ExportOptions options = gift("Q1.LIB", 2);
  options.output = "week3.gift";
  EXPECT_EQ(run(options, ran({apples_draw(1, 7), apples_draw(2, 3)})), exporting::kExportComplete);
  EXPECT_EQ(testing_support::read_bytes("week3.gift"), std::string("// Q1: 2 drawn versions, seed 101\n"
                                                                   "$CATEGORY: $course$/top/Q1\n"
                                                                   "\n") +
                                                           export_testing::kApplesGiftVersions);
  options.format = ExportFormat::moodle_xml;
  options.draws = 1;
  options.output = "week3.xml";
  EXPECT_EQ(run(options, ran({apples_draw(1, 7)})), exporting::kExportComplete);
  // Only the start is compared: the comment with the seed, the category and the type of the first
  // question.
  EXPECT_TRUE(testing_support::read_bytes("week3.xml")
                  .starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!-- 1 drawn version, seed 101 -->\n"
                               "<quiz>\n"
                               "  <question type=\"category\">\n"
                               "    <category><text>$course$/top/Q1</text></category>\n"
                               "  </question>\n"
                               "  <question type=\"numerical\">\n"))
      << testing_support::read_bytes("week3.xml");
}

TEST_F(ExportCommand, SeveralQuestionsAreDrawnEachFromItsSeedOfTheRunIntoACategoryOfItsOwnUnderTheOutputsName) {
  export_testing::write_library("TWO.LIB", two_wrong_answers());
  // The third seed of each question's drawing divides by zero.
  const auto draw_of_seed = [](std::uint32_t seed) {
    // The remainder makes one rule fit both questions: 103 is the third seed of the first and
    // 1000103 that of the second.
    return seed % 1'000'000 == 103 ? failed_draw(0, 2) : apples_of_seed(seed);
  };
  ExportOptions options = gift("Q1.LIB", 2);
  options.libraries = {"TWO.LIB", "Q1.LIB"};
  options.output = "week 3.gift";
  // Two versions need only the first two seeds of each question, so the failing third is not
  // reached and the status is complete.
  EXPECT_EQ(run(options, draw_of_seed), exporting::kExportComplete);
  EXPECT_EQ(err.str(), "");
  // The second question from its seed of the run the first one's drawing chose.
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(drawings[0].seed, std::nullopt);
  // The first drawing reported seed 101, and the second question starts 1,000,000 further on.
  // Seeds of draws made again for one question thus keep clear of the next one's.
  EXPECT_EQ(drawings[1].seed, 1000101u);
  const std::string bank = testing_support::read_bytes("week 3.gift");
  EXPECT_TRUE(
      bank.starts_with("// week 3: 2 questions, seed 101\n"
                       "\n"
                       "// TWO: 2 drawn versions, seed 101\n"
                       "$CATEGORY: $course$/top/week 3/TWO\n"
                       "\n"
                       "::TWO \\#1::[plain]What do 3 apples"))
      << bank;
  EXPECT_NE(bank.find("::TWO \\#2::[plain]What do 4 apples"), std::string::npos) << bank;
  EXPECT_NE(bank.find("}\n"
                      "\n"
                      "// Q1: 2 drawn versions, seed 1000101\n"
                      "$CATEGORY: $course$/top/week 3/Q1\n"
                      "\n"
                      "::Q1 \\#1::[plain]What do 3 apples"),
            std::string::npos)
      << bank;

  // On standard output the test is "test"; each question's draws left out are its own.
  drawings.clear();
  options.output.reset();
  options.seed = 101;
  // With three versions the third seed is reached in both questions. Each leaves one draw out and
  // makes a fourth, while the second still starts from its own seed. The reasons for both
  // questions come first in standard error and the totals after them.
  options.draws = 3;
  EXPECT_EQ(run(options, draw_of_seed), exporting::kExportFellShort);
  EXPECT_TRUE(out.str().starts_with("// test: 2 questions, seed 101\n")) << out.str();
  EXPECT_NE(out.str().find("$CATEGORY: $course$/top/test/Q1\n"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(),
            "TWO.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 1 of 4 draws (first in draw 3, seed 103)\n"
            "Q1.LIB: item 2 (R:R_TOTAL): left out: Division by zero in 1 of 4 draws (first in draw 3, seed 1000103)\n"
            "quill: TWO.LIB: 1 of 4 draws left out, 3 versions exported\n"
            "quill: Q1.LIB: 1 of 4 draws left out, 3 versions exported\n");
}

// Names of one question library file, made in the fixture's directory.
struct TogetherCase {
  const char* name;
  std::vector<std::string> files;
  // Expected for each format that refuses the files. The two names appear as they were given, in
  // that order.
  const char* message;
  bool on_paper;  // a paper takes them: it has no categories
};

void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

class ExportTogether : public ExportCommand, public ::testing::WithParamInterface<TogetherCase> {
 protected:
  // The base constructor has already written Q1.LIB, which the hard link needs. The files
  // sub/Q1.LIB and sub/q1.lib are two files only where the file system tells case apart.
  ExportTogether() {
    std::filesystem::create_directory("sub");
    export_testing::write_library("TWO.LIB", two_wrong_answers());
    export_testing::write_library("sub/Q1.LIB", check_questions::apples());
    export_testing::write_library("sub/q1.lib", check_questions::apples());
    std::filesystem::create_symlink("Q1.LIB", "LINK.LIB");
    std::filesystem::create_hard_link("Q1.LIB", "HARD.LIB");
  }
};

TEST_P(ExportTogether, TwoQuestionsOfOneFileOrOfOneNameAreRefusedBeforeAnythingIsDrawn) {
  for (const ExportFormat format : {ExportFormat::gift, ExportFormat::moodle_xml, ExportFormat::pdf}) {
    SCOPED_TRACE(static_cast<int>(format));
    err.str("");
    out.str("");
    // The streams and the list of drawings belong to the fixture, so each format has to start with
    // them empty.
    drawings.clear();
    ExportOptions options = gift("Q1.LIB", 2);
    options.format = format;
    options.libraries = GetParam().files;
    options.output = "bank.out";
    const int status = run(options, apples_of_seed);
    // A clash of names matters only for categories, so the paper goes through, with one drawing
    // for each question since no draw fails. Its file is removed to keep the check that bank.out
    // does not exist true for any format after it.
    if (format == ExportFormat::pdf && GetParam().on_paper) {
      EXPECT_EQ(status, exporting::kExportComplete) << err.str();
      EXPECT_EQ(drawings.size(), GetParam().files.size());
      std::filesystem::remove("bank.out");
      continue;
    }
    EXPECT_EQ(status, exporting::kExportFailed);
    EXPECT_EQ(err.str(), GetParam().message);
    EXPECT_TRUE(drawings.empty());
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists("bank.out"));
  }
}

// The first four cases reach one file by two names and are refused in all three formats. The last
// two are different files with the same question name, ignoring case, and only the banks refuse
// them. A question between the two, as in OneNameTwice, shows that more than neighbours are
// compared.
INSTANTIATE_TEST_SUITE_P(
    Files, ExportTogether,
    ::testing::Values(
        TogetherCase{"OneNameTwice",
                     {"Q1.LIB", "TWO.LIB", "Q1.LIB"},
                     "quill: Q1.LIB and Q1.LIB are the same file: name each question once\n",
                     false},
        TogetherCase{"AnotherPath",
                     {"Q1.LIB", "sub/../Q1.LIB"},
                     "quill: Q1.LIB and sub/../Q1.LIB are the same file: name each question once\n",
                     false},
        TogetherCase{"ASymbolicLink",
                     {"LINK.LIB", "TWO.LIB", "Q1.LIB"},
                     "quill: LINK.LIB and Q1.LIB are the same file: name each question once\n",
                     false},
        TogetherCase{"AHardLink",
                     {"HARD.LIB", "Q1.LIB"},
                     "quill: HARD.LIB and Q1.LIB are the same file: name each question once\n",
                     false},
        TogetherCase{"TheSameNameElsewhere",
                     {"Q1.LIB", "TWO.LIB", "sub/Q1.LIB"},
                     "quill: Q1.LIB and sub/Q1.LIB: two questions named Q1, and a bank puts each question into a "
                     "category of its name\n",
                     true},
        TogetherCase{"TheSameNameInOtherCase",
                     {"sub/q1.lib", "Q1.LIB"},
                     "quill: sub/q1.lib and Q1.LIB: two questions named q1, and a bank puts each question into a "
                     "category of its name\n",
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportCommand, ADashIsStandardOutput) {
  ExportOptions options = gift("Q1.LIB", 1);
  options.output = "-";
  EXPECT_EQ(run(options, apples_of_seed), exporting::kExportComplete);
  EXPECT_TRUE(out.str().starts_with("// Q1: 1 drawn version, seed 101\n")) << out.str();
  // The list of names shows that no file called "-" was made.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB"}));
}

}  // namespace
