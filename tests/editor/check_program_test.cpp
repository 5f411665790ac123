// quill --check through the real program and the real compiler on questions that misbehave as a
// teacher's Pascal can: a loop, memory without end, a flood of output, Halt, Exit, recursion,
// processes of its own, the terminal. Each check ends with its reason on the item and the exit
// status, every draw asked for is counted, and nothing is left behind in the temporary directory,
// not even a running process; the export and binder's check, which run the question alike, too.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/check_command.h"
#include "question/include_text.h"
#include "tests/support/check_questions.h"
#include "tests/support/drawing_settings.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/library_fixture.h"
#include "tests/support/permissions.h"
#include "tests/support/proc_files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"

namespace fs = std::filesystem;

namespace {

using check_questions::apples_formula;
using testing_support::proc_link;
using testing_support::processes_in;

// The apples question with another item changed. Over seeds 1 to 20, the apples' Random(10)+2
// gives 3 in draws 11 and 12, 2 in draws 7, 9 and 19, and 11 in draw 4.
question::ItemList apples_with(std::size_t item, const std::string& line, const std::string& line_2) {
  question::ItemList items = check_questions::apples();
  // Items are counted from 1, as in the report: a change to item 2 here is expected there as "item
  // 2".
  items.at(item)->LINE = line;
  items.at(item)->LINE_2 = line_2;
  return items;
}

using check_questions::kAlarmToItself;
using check_questions::kExec;
using check_questions::kFork;
using check_questions::kForkAndLeave;

// One row of the table below: a question, how to check it, and what must come out. The test adds
// the options to a fixed command of 20 draws from seed 1, so the draws named in the findings can
// be worked out beforehand.
struct Misbehaving {
  // Becomes part of the test's name, so it is made of letters alone.
  const char* name;
  // A plain function pointer, which a lambda without captures converts to. The question is thus
  // built when its test runs, not while the table is registered.
  question::ItemList (*question)();
  std::vector<std::string> options;
  // The report's lines before the drawn instance, as a regular expression.
  const char* findings;
  int status;
};

// Without this GoogleTest would print the parameter as raw bytes. It is found by argument lookup,
// so it has to stay in the namespace of its type.
void PrintTo(const Misbehaving& c, std::ostream* os) { *os << c.name; }

class MisbehavingQuestion : public ::testing::TestWithParam<Misbehaving> {
 protected:
  // dir_ has to be declared before temp_, which is made from its path. The check gets a temporary
  // directory of its own below the current one, so that Q1.LIB and whatever a test writes beside
  // it are not taken for something left behind.
  MisbehavingQuestion() : temp_(dir_.path() / "tmp") { fs::create_directory(temp_); }
  testing_support::TempDir dir_;
  fs::path temp_;
};

TEST_P(MisbehavingQuestion, EndsWithItsReasonOnTheItemAndLeavesNothingBehind) {
  const Misbehaving& c = GetParam();
  export_testing::write_library("Q1.LIB", c.question());
  // With --seed 1 draw n has seed n, which is why the findings pair draw 11 with seed 11.
  std::vector<std::string> argv = {QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "20", "--seed", "1"};
  argv.insert(argv.end(), c.options.begin(), c.options.end());
  const auto r = testing_support::run_process(argv, {"TMPDIR=" + temp_.string()});
  EXPECT_EQ(r.exit_status, c.status) << r.out << r.err;
  // What the question does wrong belongs in the report; standard error stays empty, since the
  // check itself has worked.
  EXPECT_EQ(r.err, "");
  // The findings end at the first blank line, and the + 1 keeps the newline of the last one.
  // Without a blank line find gives npos, npos + 1 wraps to 0, and the empty text left over
  // matches none of the expressions.
  const std::string findings = r.out.substr(0, r.out.find("\n\n") + 1);
  // regex_match takes the whole text, so one finding too many fails as surely as one missing.
  EXPECT_TRUE(std::regex_match(findings, std::regex(c.findings))) << r.out;
  // The closing line must account for the draws: plain "20 draws" for a full run, or "19 of 20
  // draws" where time-outs ended it early.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("\nQ1\\.LIB: (1[0-9]|20) (of 20 )?draws? from seed 1: "))) << r.out;
  EXPECT_TRUE(testing_support::names_in(temp_).empty());
  // An empty directory is not enough: a process the question started could live on without a file
  // there.
  EXPECT_EQ(processes_in(temp_), std::vector<std::string>{});
}

// Each formula goes on after the assignment to I_APPLES, so its condition picks the draws that
// misbehave. With 3 these are draws 11 and 12, hence "2 of 20". With 2 they are 7, 9 and 19: the
// third time-out, in draw 19, ends the run, giving "3 of 19" and one draw not run. Blocks of
// 50000000 bytes pass 1 GiB at the 22nd. The alarm case allows 30 seconds a draw, so that signal
// 14 cannot be the time limit at work.
INSTANTIATE_TEST_SUITE_P(
    Questions, MisbehavingQuestion,
    ::testing::Values(
        Misbehaving{"LoopInSomeDraws",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then while true do"); },
                    {"--draw-time", "0.2"},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): does not finish within 0\\.2 s in 2 of 20 draws \\(first in "
                    "draw 11, seed 11\\)\n",
                    1},
        Misbehaving{"LoopInThreeDrawsLeavesTheRestUnrun",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 2 then while true do"); },
                    {"--draw-time", "0.2"},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): does not finish within 0\\.2 s in 3 of 19 draws \\(first in "
                    "draw 7, seed 7\\)\n"
                    "Q1\\.LIB: 1 of 20 draws not run after 3 time-outs\n",
                    1},
        Misbehaving{
            "OutputFlood",
            [] { return apples_formula("Random(10)+2; if I_APPLES = 11 then while true do Write('xxxxxxxx')"); },
            {"--draw-time", "0.2"},
            "Q1\\.LIB: item 1 \\(I:I_APPLES\\): does not finish within 0\\.2 s in 1 of 20 draws \\(first in "
            "draw 4, seed 4\\)\n",
            1},
        Misbehaving{"FileFlood",
                    [] {
                      // begin and end keep the three statements under the condition; without them
                      // the if would govern Assign alone and the flood would start in draw 1. No
                      // draw time is given, since the size of the file is to end the draw here,
                      // not the clock. The finding names no item, unlike most of its neighbours.
                      return apples_formula(
                          "Random(10)+2; if I_APPLES = 11 then begin Assign(OldQuestionFile, 'BIG'); "
                          "Rewrite(OldQuestionFile); while true do Write(OldQuestionFile, 'xxxxxxxxxxxxxxxx') end");
                    },
                    {},
                    "Q1\\.LIB: writes more than 64 MiB in 1 of 20 draws \\(first in draw 4, seed 4\\)\n",
                    1},
        Misbehaving{
            "Memory",
            [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then while true do GetMem(TempPtr, 50000000)"); },
            {},
            "Q1\\.LIB: item 1 \\(I:I_APPLES\\): uses more than 1 GiB of memory in 2 of 20 draws \\(first in "
            "draw 11, seed 11\\)\n",
            1},
        Misbehaving{"HaltWithAStatus",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then Halt(3)"); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): calls Halt in 2 of 20 draws \\(first in draw 11, seed 11\\)\n",
                    1},
        Misbehaving{"HaltWithoutOne",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 2 then Halt"); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): calls Halt in 3 of 20 draws \\(first in draw 7, seed 7\\)\n",
                    1},
        Misbehaving{"HaltInEveryDraw",
                    [] { return apples_formula("Random(10)+2; Halt(0)"); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): calls Halt in 20 of 20 draws \\(first in draw 1, seed 1\\)\n",
                    1},
        Misbehaving{"ExitBeforeTheText",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then Exit"); },
                    {},
                    "Q1\\.LIB: item 4 \\(Q:' What do ' \\+ A_I_APPLES\\+' apples at \\.\\.\\.\\): leaves the question "
                    "text empty in 2 of 20 draws \\(first in draw 11, seed 11\\)\n",
                    1},
        Misbehaving{
            "ExitBeforeTheAnswer",
            [] { return apples_with(5, "I_APPLES; if I_APPLES = 3 then Exit", "That is the number of apples"); },
            {},
            "Q1\\.LIB: item 6 \\(A:R_TOTAL\\): never sets the answer in 2 of 20 draws \\(first in draw 11, "
            "seed 11\\)\n",
            1},
        Misbehaving{"StartsAProcessThatLeavesItsSession",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then " + kForkAndLeave); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): starts a process in 2 of 20 draws \\(first in draw 11, seed "
                    "11\\)\n",
                    1},
        Misbehaving{"StartsACopyThatGoesOnDrawing",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then " + kFork); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): starts a process in 2 of 20 draws \\(first in draw 11, seed "
                    "11\\)\n",
                    1},
        Misbehaving{"RunsAnotherProgram",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then " + kExec); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): starts a process in 2 of 20 draws \\(first in draw 11, seed "
                    "11\\)\n",
                    1},
        Misbehaving{"AlarmToItselfIsNoTimeOut",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then " + kAlarmToItself); },
                    {"--draw-time", "30"},
                    "Q1\\.LIB: is ended by signal 14 \\(Alarm clock\\) in 2 of 20 draws \\(first in draw 11, seed "
                    "11\\)\n",
                    1},
        Misbehaving{"MemoryInSmallBlocks",
                    [] { return apples_formula("Random(10)+2; if I_APPLES = 3 then while true do New(RootErrorPtr)"); },
                    {},
                    "Q1\\.LIB: item 1 \\(I:I_APPLES\\): uses more than 1 GiB of memory in 2 of 20 draws \\(first in "
                    "draw 11, seed 11\\)\n",
                    1},
        Misbehaving{
            "RecursionInEveryDraw",
            [] { return apples_formula("Random(10)+2; Init_Question"); },
            {},
            "Q1\\.LIB: item 1 \\(I:I_APPLES\\): run-time error \"Stack overflow\" in 20 of 20 draws \\(first in "
            "draw 1, seed 1\\)\n",
            1}),
    [](const ::testing::TestParamInfo<Misbehaving>& info) { return std::string(info.param.name); });

// The programs that run a question's Pascal, each on the question of Q1.LIB (binder on its
// include text, Q1.IN1, in a copy of the example kit whose make only says it ran).
struct FrontEnd {
  // Ends up in the test's name, so letters alone here too.
  const char* name;
  // Program and arguments, run in the directory where write_question has put the files, so these
  // can be named without a path.
  std::vector<std::string> command;
  // What it says of a question that starts a process, on standard output or error.
  const char* says;
  // The exit status expected when the question starts a process, as the message above is.
  int status;
};

void PrintTo(const FrontEnd& f, std::ostream* os) { *os << f.name; }

class FrontEnds : public ::testing::TestWithParam<FrontEnd> {
 protected:
  FrontEnds() : temp_(dir_.path() / "tmp") { fs::create_directory(temp_); }
  // Puts the same question down in both forms, the library for quill and the include text for
  // binder, so that the tests need not know which program they are about to run.
  void write_question(const question::ItemList& items) {
    export_testing::write_library("Q1.LIB", items);
    testing_support::write_bytes("Q1.IN1", question::include_text(items, question::default_widths()));
    // Names that begin with a full stop are passed over. The rest lands in the current directory
    // under its own name; fs::copy without options throws if the target is already there.
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
      if (!entry.path().filename().string().starts_with(".")) fs::copy(entry.path(), entry.path().filename());
    // Written after the copy, so that it replaces a file of that name from the kit instead of
    // standing in the copy's way. The tab is required: make takes a line as a command by it.
    testing_support::write_bytes("TESTRUN1", "all:\n\t@echo built\n");
  }
  // Runs the parameter's command, with the words of around before it, so that another program can
  // be put in front as its launcher.
  testing_support::ProcessResult run(const std::vector<std::string>& around = {}) const {
    std::vector<std::string> argv = around;
    argv.insert(argv.end(), GetParam().command.begin(), GetParam().command.end());
    testing_support::ProcessOptions options;
    options.environment = {"TMPDIR=" + temp_.string()};
    // Both streams in one text, so that a single expression finds the message whichever of them
    // the program uses.
    options.errors_to_output = true;
    return testing_support::run_process(argv, options);
  }
  testing_support::TempDir dir_;
  fs::path temp_;
};

TEST_P(FrontEnds, AQuestionThatStartsAProcessFailsThatDrawOnItsItemAndLeavesNothing) {
  write_question(apples_formula("Random(10)+2; if I_APPLES = 3 then " + kForkAndLeave));
  const auto r = run();
  EXPECT_EQ(r.exit_status, GetParam().status) << r.out;
  // A search and not a match of the whole: the programs write other lines around the message, and
  // those differ between them.
  EXPECT_TRUE(std::regex_search(r.out, std::regex(GetParam().says))) << r.out;
  EXPECT_TRUE(testing_support::names_in(temp_).empty());
  EXPECT_EQ(processes_in(temp_), std::vector<std::string>{});
}

TEST_P(FrontEnds, AQuestionThatWritesToTheTerminalCannotReachIt) {
  // Every draw would clear the teacher's screen and ring the bell.
  write_question(apples_formula("Random(10)+2; Assign(OldQuestionFile, '/dev/tty'); Rewrite(OldQuestionFile); "
                                "Write(OldQuestionFile, #27'[2J'#7); Close(OldQuestionFile)"));
  // script takes the command as one line for a shell, so the words are quoted one by one. A word
  // with a single quote in it would break this; the options in the table have none.
  std::string line;
  for (const std::string& word : GetParam().command) line += "'" + word + "' ";
  // In a terminal of its own, which the program's output reaches too.
  const auto r = testing_support::run_process({"script", "-qec", line, "/dev/null"},
                                              {"TMPDIR=" + temp_.string()});
  // The two checks after this look for something absent and would pass as well if nothing had run.
  // This one makes sure the program got as far as naming the question.
  EXPECT_NE(r.out.find("Q1."), std::string::npos) << "the program ran in the terminal: " << r.out;
  // The formula writes #27'[2J' and #7, an escape sequence and a bell. script passes on what
  // reaches its terminal, so either of them in the output would mean that a draw had got through.
  EXPECT_EQ(r.out.find("\x1B[2J"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
  EXPECT_TRUE(testing_support::names_in(temp_).empty());
}

// How exact an expression is depends on what the command fixes. The check gets both draws and
// seed, so "2 of 20" is certain. The export gets them too, but its counts are left open while the
// first failing draw stays 11. binder is given no seed, so the draw, the seed and the count are
// open, and it names a line of Q1.IN1 where quill names an item.
INSTANTIATE_TEST_SUITE_P(
    Programs, FrontEnds,
    ::testing::Values(
        FrontEnd{"Check",
                 {QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "20", "--seed", "1"},
                 "Q1\\.LIB: item 1 \\(I:I_APPLES\\): starts a process in 2 of 20 draws \\(first in draw 11, seed "
                 "11\\)\n",
                 1},
        FrontEnd{"Export",
                 {QUILL_PROGRAM, "--export", "gift", "Q1.LIB", "--draws", "20", "--seed", "1", "-o", "bank.gift"},
                 "Q1\\.LIB: item 1 \\(I:I_APPLES\\): left out: starts a process in [0-9]+ of [0-9]+ draws \\(first in "
                 "draw 11, seed 11\\)\n",
                 1},
        FrontEnd{"BindersCheck",
                 {BINDER_PROGRAM, "-n", "1", "Q1"},
                 "Q1\\.IN1: line [0-9]+ \\(I_APPLES := Random\\(10\\)\\+2; if I_APPLES\\.\\.\\.\\): starts a "
                 "process in [0-9]+ of 1000 draws \\(first in draw [0-9]+, seed [0-9]+\\)\n",
                 1}),
    [](const ::testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

TEST(CheckProgram, AFailingDrawCanBeRunAloneFromItsSeed) {
  testing_support::TempDir dir;
  export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  // No seed is given, so the run picks its own and the report is the one place to learn it.
  const auto all = testing_support::run_process({QUILL_PROGRAM, "--check", "SHARE.LIB", "--draws", "100"});
  std::smatch m;
  // The match points into all.out, so all has to outlive the uses of m further down. m[1] is the
  // seed of the first failing draw.
  ASSERT_TRUE(
      std::regex_search(all.out, m, std::regex("in [0-9]+ of 100 draws \\(first in draw [0-9]+, seed ([0-9]+)\\)")))
      << all.out;
  const auto alone =
      testing_support::run_process({QUILL_PROGRAM, "--check", "SHARE.LIB", "--draws", "1", "--seed", m[1].str()});
  EXPECT_EQ(alone.exit_status, 1);
  // The seed found in a run of 100 is now the seed of draw 1, and the same error comes back at
  // once. With one draw the line says "1 of 1 draw", in the singular.
  EXPECT_EQ(
      alone.out.substr(0, alone.out.find('\n')),
      "SHARE.LIB: item 2 (I:I_SHARE): run-time error \"Division by zero\" in 1 of 1 draw (first in draw 1, seed " +
          m[1].str() + ")");
}

// quill --check with `arguments` after it.
testing_support::ProcessResult quill_check(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {QUILL_PROGRAM, "--check"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testing_support::run_process(argv);
}

// The seed of question q (from 1) of a run from seed `first`, as the README and quill(1) give it.
std::string question_seed(std::uint32_t first, std::uint32_t q) {
  // Unsigned 32-bit arithmetic wraps, and that is wanted. From seed 5, questions 1, 2 and 3 get 5,
  // 1000005 and 2000005. From 4294967000 the second gets 4295967000 - 4294967296 = 999704. q
  // starts at 1; with 0 the subtraction would wrap too.
  return std::to_string(static_cast<std::uint32_t>(first + (q - 1) * 1'000'000u));
}

TEST(CheckProgram, SeveralFilesAreReportedOneAfterTheOtherEachAsAloneFromItsOwnSeedThenCounted) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  // A third question that differs from the first in its formula but has no problem either, so
  // SHARE.LIB stands between two good ones.
  export_testing::write_library("TOTAL.LIB", apples_with(2, "R_TOTAL", "I_APPLES*0.5"));
  const std::vector<std::string> files = {"Q1.LIB", "SHARE.LIB", "TOTAL.LIB"};
  // File q of the run is drawn as it is alone from the run's seed q: the first from --seed.
  std::string reports;
  for (std::uint32_t q = 1; q <= files.size(); ++q) {
    const auto alone = quill_check({files[q - 1], "--draws", "50", "--seed", question_seed(5, q)});
    // SHARE.LIB alone has a problem, which gives 1. That it turns up at all depends on 50 draws
    // being enough from the seed used here.
    EXPECT_EQ(alone.exit_status, files[q - 1] == "SHARE.LIB" ? 1 : 0) << alone.out;
    // Between two reports stands a blank line, but none before the first. The sum is compared as a
    // whole with the output of the joint run.
    reports += (reports.empty() ? "" : "\n") + alone.out;
  }
  const auto all = quill_check({"Q1.LIB", "SHARE.LIB", "TOTAL.LIB", "--draws", "50", "--seed", "5"});
  EXPECT_EQ(all.exit_status, 1);
  EXPECT_EQ(all.err, "");
  // Byte for byte the single reports, then a blank line and the count. This holds because a
  // question's seeds come from its place in the run and not from what the files before it used up.
  EXPECT_EQ(all.out, reports + "\n3 questions: 1 with problems, 0 with warnings only\n");
  EXPECT_NE(all.out.find("\nSHARE.LIB: 50 draws from seed 1000005: "), std::string::npos) << all.out;

  // Without a seed the first drawing chooses the run's, and that seed repeats the whole run.
  const auto drawn = quill_check({"Q1.LIB", "SHARE.LIB", "TOTAL.LIB", "--draws", "50"});
  // The closing line of the first file carries the run's own seed, because the first question is
  // drawn from it unchanged.
  std::smatch first;
  ASSERT_TRUE(std::regex_search(drawn.out, first, std::regex("\nQ1\\.LIB: 50 draws from seed ([0-9]+): ")))
      << drawn.out;
  // stoul, because a seed can reach 4294967295, more than stoi can return.
  const auto run_seed = static_cast<std::uint32_t>(std::stoul(first[1].str()));
  for (std::uint32_t q = 1; q <= files.size(); ++q)
    EXPECT_NE(drawn.out.find("\n" + files[q - 1] + ": 50 draws from seed " + question_seed(run_seed, q) + ": "),
              std::string::npos)
        << drawn.out;
  // Given back as --seed, the number must bring the same text again for the three files, not just
  // for the first.
  EXPECT_EQ(quill_check({"Q1.LIB", "SHARE.LIB", "TOTAL.LIB", "--draws", "50", "--seed", first[1].str()}).out,
            drawn.out);
}

TEST(CheckProgram, TwoCopiesOfAQuestionInOneRunAreDrawnApartAndEachProblemsSeedRedrawsItAlone) {
  testing_support::TempDir dir;
  export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  export_testing::write_library("AGAIN.LIB", check_questions::divisor_sometimes_zero());
  // The seed is 296 below 2^32. The first file's hundred seeds end at 4294967099 and still fit,
  // while the second file's start lies past the limit and wraps.
  const auto all = quill_check({"SHARE.LIB", "AGAIN.LIB", "--draws", "100", "--seed", "4294967000"});
  EXPECT_EQ(all.exit_status, 1) << all.out;
  std::vector<std::string> seeds;
  // The newline in front is optional because the first finding opens the output and the second
  // follows a report. The groups are the file's name and the seed of its first failing draw.
  const std::regex problem(
      "\n?([A-Z]+\\.LIB): item 2 \\(I:I_SHARE\\): run-time error \"Division by zero\" in [0-9]+ of 100 draws "
      "\\(first in draw [0-9]+, seed ([0-9]+)\\)\n");
  // A default iterator marks the end. The matches point into all.out, which stays unchanged during
  // the loop.
  for (std::sregex_iterator m(all.out.begin(), all.out.end(), problem), end; m != end; ++m) {
    // Names the file in a failure message, since the loop body runs for more than one.
    SCOPED_TRACE((*m)[1].str());
    seeds.push_back((*m)[2].str());
    // The seed is used just as printed, with no sum to undo: it belongs to the draw itself, not to
    // the run or to the file's place in it.
    const auto alone = quill_check({(*m)[1].str(), "--draws", "1", "--seed", (*m)[2].str()});
    EXPECT_TRUE(alone.out.starts_with((*m)[1].str() + ": item 2 (I:I_SHARE): run-time error \"Division by zero\" in 1 "
                                      "of 1 draw (first in draw 1, seed " + (*m)[2].str() + ")\n"))
        << alone.out;
  }
  // Without this an expression that matched nothing would skip the loop and let the test pass. Two
  // is one finding for each copy.
  ASSERT_EQ(seeds.size(), 2u) << all.out;
  // The copies hold the same question, so equal seeds here would mean that both had been drawn
  // alike.
  EXPECT_NE(seeds[0], seeds[1]);
  // The second file's seeds go on past 2^32, from the first's plus a million.
  EXPECT_NE(all.out.find("\nAGAIN.LIB: 100 draws from seed 999704: "), std::string::npos) << all.out;
}

// Offered as choices, the answer 1.754 and a wrong answer of 1.756 are told apart (1.75 and 1.76),
// while the test program takes them for one reply; 1.75 shows as the answer.
TEST(CheckProgram, OfferedAsChoicesTheProblemsAreTheWrongAnswersThatShowAsTheAnswerAndEveryQuestionNeedsOne) {
  testing_support::TempDir dir;
  // Item 2 sets the answer and item 5 becomes a wrong answer 0.002 above it; item 7, added at the
  // end, lies 0.004 below. For 7 apples these are 1.754, 1.756 and 1.75. Both distances are under
  // 0.005, so as typed replies neither can be told from the answer.
  question::ItemList items = apples_with(2, "R_TOTAL", "I_APPLES*0.25 + 0.004");
  items.at(5)->LINE = "R_TOTAL + 0.002";
  items.APPEND({'E', "I_APPLES*0.25", "Rounded"});
  export_testing::write_library("NEAR.LIB", items);
  question::ItemList none = check_questions::apples();
  // Item 5 is the one wrong answer of the apples question, so this leaves none.
  none.DELETE(5);
  export_testing::write_library("NONE.LIB", none);

  const auto numbers = quill_check({"NEAR.LIB", "--draws", "50", "--seed", "5"});
  EXPECT_EQ(numbers.exit_status, 1);
  // Problems come before warnings, so items 5 and 7 stand ahead of item 6. The first value warned
  // of, 1.004, is that of 4 apples: 4 * 0.25 + 0.004.
  EXPECT_TRUE(numbers.out.starts_with("NEAR.LIB: item 5 (E:R_TOTAL + 0.002): equals the answer in 50 of 50 draws\n"
                                      "NEAR.LIB: item 7 (E:I_APPLES*0.25): equals the answer in 50 of 50 draws\n"
                                      "NEAR.LIB: item 6 (A:R_TOTAL): warning: the answer has more than two decimals in "
                                      "50 of 50 draws (first 1.004): a reply within 0.005 is right, so the text should "
                                      "say how to round\n\n"))
      << numbers.out;
  const auto choices = quill_check({"NEAR.LIB", "--draws", "50", "--seed", "5", "--choices"});
  EXPECT_EQ(choices.exit_status, 1);
  EXPECT_EQ(choices.err, "");
  // Shown with two decimals, item 5 differs from the answer and drops out, while item 7 still
  // looks the same. The warning about rounding goes as well, because nobody types a reply.
  EXPECT_TRUE(choices.out.starts_with("NEAR.LIB: item 7 (E:I_APPLES*0.25): shows as the answer among the choices in 50 "
                                      "of 50 draws (first in draw 1, seed 5)\n\n"))
      << choices.out;
  EXPECT_TRUE(choices.out.ends_with("\nNEAR.LIB: 50 draws from seed 5: 1 problem, 0 warnings\n")) << choices.out;

  // The file that cannot be offered as choices comes first, which shows that the run goes on to
  // the next. Its status 2 outweighs the 1 of NEAR.LIB.
  const auto without = quill_check({"NONE.LIB", "NEAR.LIB", "--draws", "50", "--seed", "5", "--choices"});
  EXPECT_EQ(without.exit_status, 2);
  EXPECT_EQ(without.err, "quill: NONE.LIB has no wrong answers to offer as choices\n");
  EXPECT_TRUE(without.out.ends_with("\n2 questions: 1 with problems, 0 with warnings only, 1 not checked\n"))
      << without.out;
  EXPECT_EQ(quill_check({"NONE.LIB", "--draws", "5"}).exit_status, 0) << "without choices it needs none";
}

struct RunOfFiles {
  // Names for the command line in this order. The order counts, as a file's seed and the order of
  // the messages follow from it.
  std::vector<std::string> files;
  int status;
  // The whole of standard error, with one line for a file that could not be checked.
  const char* err;
  // The end of standard output, compared from the back, so it may begin with the newlines that set
  // the count apart.
  const char* last_line;
};

void PrintTo(const RunOfFiles& c, std::ostream* os) {
  for (const std::string& file : c.files) *os << file << ' ';
}

class CheckOfFiles : public ::testing::TestWithParam<RunOfFiles> {};

// 2 before 1 before 0: a file that could not be checked, a problem, nothing wrong (warnings alone).
TEST_P(CheckOfFiles, EndsWithTheGravestStatusOfItsFilesAndCountsThem) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  export_testing::write_library("SHARE.LIB", check_questions::divisor_sometimes_zero());
  export_testing::write_library("NOANSWER.LIB", check_questions::no_answer());
  // NOTES.LIB exists but holds no question. GONE.LIB is never written, so the two ways of not
  // being checked are both there.
  testing_support::write_bytes("NOTES.LIB", "not a question\n");
  std::vector<std::string> arguments = GetParam().files;
  // The options follow the files and are the same for every row, so the expected seeds depend on
  // the files' places alone.
  for (const char* option : {"--draws", "50", "--seed", "5"}) arguments.push_back(option);
  const auto r = quill_check(arguments);
  EXPECT_EQ(r.exit_status, GetParam().status) << r.out << r.err;
  EXPECT_EQ(r.err, GetParam().err);
  EXPECT_TRUE(r.out.ends_with(GetParam().last_line)) << r.out;
  // Each file that could be checked has its report, and only those.
  for (std::uint32_t q = 1; q <= GetParam().files.size(); ++q) {
    const std::string& file = GetParam().files[q - 1];
    // A file that cannot be checked still takes up its place: after GONE.LIB, SHARE.LIB is the
    // second and is drawn from 1000005, not from 5. The closing line follows the drawn instance,
    // so a newline stands before it even in the first report.
    const bool reported =
        r.out.find("\n" + file + ": 50 draws from seed " + question_seed(5, q) + ": ") != std::string::npos;
    // Compared in both directions: a good file without a report fails, and so does a report for
    // one of the two that cannot be read as a question.
    EXPECT_EQ(reported, file != "GONE.LIB" && file != "NOTES.LIB") << file << " in\n" << r.out;
  }
}

// The rows put the faulty file in different places, so the status cannot simply be that of the
// first or the last. Warnings alone leave it at 0. The part "not checked" appears in the count
// when there is such a file and is left out otherwise.
INSTANTIATE_TEST_SUITE_P(
    Runs, CheckOfFiles,
    ::testing::Values(
        RunOfFiles{{"Q1.LIB", "NOANSWER.LIB"}, 0, "", "\n\n2 questions: 0 with problems, 1 with warnings only\n"},
        RunOfFiles{
            {"NOANSWER.LIB", "SHARE.LIB", "Q1.LIB"}, 1, "", "\n\n3 questions: 1 with problems, 1 with warnings only\n"},
        RunOfFiles{{"GONE.LIB", "SHARE.LIB", "Q1.LIB"},
                   2,
                   "quill: GONE.LIB: no such file\n",
                   "\n\n3 questions: 1 with problems, 0 with warnings only, 1 not checked\n"},
        RunOfFiles{{"Q1.LIB", "NOTES.LIB", "GONE.LIB"},
                   2,
                   "quill: NOTES.LIB: is not a question library file\nquill: GONE.LIB: no such file\n",
                   "\n\n3 questions: 0 with problems, 0 with warnings only, 2 not checked\n"},
        // One file alone has no count.
        RunOfFiles{{"SHARE.LIB"}, 1, "", " 50 draws from seed 5: 1 problem, 0 warnings\n"}));

TEST(CheckProgram, ARelativeTemporaryDirectoryIsTakenFromTheCurrentOne) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  fs::create_directory("tmp");
  // The harness runs with a current directory below the temporary one, as the interruption test
  // relies on. A relative name handed on as it stands would lead somewhere else from there, so
  // this run has to end well and leave tmp empty.
  const auto r = testing_support::run_process({QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "5"}, {"TMPDIR=tmp"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_TRUE(testing_support::names_in("tmp").empty());
}

// A signal to quill while the harness runs a draw that would go on for a minute.
struct Interrupted {
  // A string of its own and not a pointer, because interruptions puts it together while it runs.
  std::string name;
  std::vector<std::string> command;
  // The one line expected on standard error, newline included.
  const char* message;
  int signal;
};

void PrintTo(const Interrupted& c, std::ostream* os) { *os << c.name; }

class InterruptedEngine : public ::testing::TestWithParam<Interrupted> {
 protected:
  InterruptedEngine() : temp_(dir_.path() / "tmp") { fs::create_directory(temp_); }
  // The harness that runs, once it runs.
  bool harness_runs() const {
    // The name of the program is not enough, since another test's harness may run at the same
    // moment. One whose current directory lies below this test's temporary directory belongs to
    // this test.
    return std::ranges::any_of(testing_support::process_ids(), [&](pid_t pid) {
      return proc_link(pid, "exe").filename() == "QCHECK" && proc_link(pid, "cwd").string().starts_with(temp_.string());
    });
  }
  testing_support::TempDir dir_;
  fs::path temp_;
};

TEST_P(InterruptedEngine, EndsWithTheSignalLeavingNoDirectoryProcessOrFile) {
  const Interrupted& c = GetParam();
  // The loop has no condition, so the first draw already hangs and the harness is sure to be there
  // when the signal is sent.
  export_testing::write_library("Q1.LIB", apples_formula("Random(10)+2; while true do"));
  std::vector<std::string> argv = {QUILL_PROGRAM};
  argv.insert(argv.end(), c.command.begin(), c.command.end());
  // With 60 seconds a draw the time limit cannot end the harness first, which would make this a
  // time-out instead of an interruption.
  for (const char* option : {"--draw-time", "60", "--draws", "5"}) argv.push_back(option);
  testing_support::ProcessOptions options;
  options.environment = {"TMPDIR=" + temp_.string()};
  options.output_file = "/dev/null";
  // Written into the current directory, which is why err.txt belongs to the names expected at the
  // end.
  options.error_file = "err.txt";
  // Alone, as from a script: only the signal sent here reaches it.
  testing_support::Process quill(argv, options);
  // Sent earlier, the signal could arrive before quill is ready for it or during the compiling.
  // Waiting for the harness makes it hit a running draw.
  ASSERT_TRUE(testing_support::eventually([&] { return harness_runs(); }));
  quill.signal(c.signal);
  const testing_support::ProcessResult ended = quill.wait();
  // Zero means that no signal killed quill: it caught this one, cleaned up and then left with 128
  // plus its number, 130 for SIGINT.
  ASSERT_EQ(ended.signal, 0) << "quill ends by itself";
  EXPECT_EQ(ended.exit_status, 128 + c.signal);
  EXPECT_EQ(testing_support::read_bytes("err.txt"), c.message);
  EXPECT_TRUE(testing_support::names_in(temp_).empty());
  EXPECT_EQ(processes_in(temp_), std::vector<std::string>{});
  // The complete set of names is compared, so for the export neither bank.gift nor a half-written
  // file under another name may be there.
  EXPECT_EQ(testing_support::names_in("."), (std::set<std::string>{"Q1.LIB", "err.txt", "tmp"}))
      << "nothing at -o, no temporary file beside it";
}

// Builds the table at run time, because SIGRTMIN is no constant with the GNU library. Thirteen
// signals, each for the check and for the export, make 26 cases.
std::vector<Interrupted> interruptions() {
  std::vector<Interrupted> cases;
  // Every signal that would end the program, from outside.
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                        SIGPIPE, SIGPWR, SIGRTMIN + 2}) {
    // sigabbrev_np gives "INT" for SIGINT but a null pointer for a real-time signal, from which no
    // string may be built, so these are named by number. The result also has to be unique and fit
    // for a test's name.
    const std::string name = sig >= SIGRTMIN ? "RT" + std::to_string(sig) : ::sigabbrev_np(sig);
    cases.push_back({"Check" + name, {"--check", "Q1.LIB"}, "quill: Q1.LIB: the check was interrupted\n", sig});
    cases.push_back({"Export" + name,
                     {"--export", "gift", "Q1.LIB", "-o", "bank.gift"},
                     "quill: Q1.LIB: the export was interrupted\n",
                     sig});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedEngine, ::testing::ValuesIn(interruptions()),
                         [](const ::testing::TestParamInfo<Interrupted>& info) { return info.param.name; });

TEST(CheckLibraryFile, AFileThatCannotBeReadSaysWhy) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  fs::permissions("Q1.LIB", fs::perms::none);
  std::ostringstream out, err;
  {
    // Root can read a file whatever its mode, so the guard is in force around the call. It ends
    // with the block, before the results are compared.
    const testing_support::PermissionsBind bind;
    EXPECT_EQ(KUPROCS::check_library_file("Q1.LIB", check_questions::drawing(1), out, err), KUPROCS::kCheckCouldNotRun);
  }
  // The system's own reason stands at the end, so that a forbidden file is not mistaken for a
  // missing one or for one that is no library.
  EXPECT_EQ(err.str(), "quill: Q1.LIB: cannot be read: Permission denied\n");
  EXPECT_EQ(out.str(), "");
}

TEST(CheckLibraryFile, AQuestionWithoutWrongAnswersToOfferIsNamedAsTheReportNamesItNeverRaw) {
  testing_support::TempDir dir;
  question::ItemList none = check_questions::apples();
  none.DELETE(5);
  // The name holds an escape character and the sequence that clears a screen. File names may
  // contain such bytes, and this one goes into a message.
  export_testing::write_library("N\x1B[2J.LIB", none);
  std::ostringstream out, err;
  // Choices are passed, so the missing wrong answer prevents the check; without them this question
  // could be checked.
  EXPECT_EQ(KUPROCS::check_library_file("N\x1B[2J.LIB", check_questions::drawing(1), out, err, check::Choices{}),
            KUPROCS::kCheckCouldNotRun);
  // The escape character comes out as a left arrow, so the name can be recognised but does nothing
  // to the terminal it is printed on.
  EXPECT_EQ(err.str(), "quill: N\u2190[2J.LIB has no wrong answers to offer as choices\n");
  EXPECT_EQ(out.str(), "");
}

TEST(CheckProgram, TheUsersFreePascalConfigurationChangesNothingOfTheCheck) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  fs::create_directories("home");
  const std::vector<std::string> check = {QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "20", "--seed", "4"};
  // The first run has an empty home directory and serves as the measure for the second. The seed
  // is fixed, so the two outputs can be compared whole.
  const auto plain = testing_support::run_process(check, {"HOME=" + (dir.path() / "home").string()});
  ASSERT_EQ(plain.exit_status, 0) << plain.err;
  // Range checks off, a target of another system, and a unit directory that is not there.
  testing_support::write_bytes("home/.fpc.cfg", "-Cr-\n-Twin64\n-Fu/nowhere\n");
  // Free Pascal looks for its configuration in the current directory as well as at home, so both
  // places get a file.
  testing_support::write_bytes("fpc.cfg", "-Cr-\n");
  const auto configured = testing_support::run_process(check, {"HOME=" + (dir.path() / "home").string()});
  EXPECT_EQ(configured.exit_status, 0) << configured.err;
  // Had either file been read, the foreign target or the missing units would have stopped the
  // compiling.
  EXPECT_EQ(configured.out, plain.out);
}

TEST(CheckProgram, ACompilerThatCannotBuildTheHarnessIsKnownByItsOwnFirstError) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  fs::create_directories("bin");
  // Free Pascal without the system's configuration, which tells it where its units are.
  const std::string fpc = tk::find_on_path("fpc").value_or("fpc");
  // The loop takes the arguments from the front one by one and puts them back at the end, except
  // those that begin with @, which name a configuration file. So "-a @x b" becomes "-a b", in the
  // old order. The real compiler then gets them through exec, by its full path, since a search for
  // fpc would find this script again.
  testing_support::write_bytes("bin/fpc",
                               "#!/bin/sh\nfor a; do shift; case $a in @*) ;; *) set -- \"$@\" \"$a\";; esac; done\n"
                               "exec '" + fpc + "' \"$@\"\n");
  fs::permissions("bin/fpc", fs::perms::owner_all);
  // bin comes first, so that the script is found before the installed compiler; the system
  // directories stay for the tools that both need.
  const auto r = testing_support::run_process({QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "5"},
                                              {"PATH=" + (dir.path() / "bin").string() + ":/usr/bin:/bin"});
  EXPECT_EQ(r.exit_status, 2);
  // The question is not at fault, so the status is 2 and the message goes to standard error. It
  // ends with the compiler's own first error, which has no place in a source file.
  EXPECT_EQ(r.err, "quill: Q1.LIB: the check cannot run: Free Pascal could not build the check program: fpc failed, "
                   "exit status 1: Fatal: Can't find unit system used by qcheck\n");
}

TEST(CheckWithoutRoom, ATemporaryDirectoryWithoutRoomSaysSoWhereverTheCheckRunsOutOfIt) {
  testing_support::TempDir dir;
  export_testing::write_library("Q1.LIB", check_questions::apples());
  const fs::path small = dir.path() / "small";
  fs::create_directory(small);
  // A file system of its own, as small as asked, in a mount namespace of the check's own: room
  // for nothing, for the sources, for the compiled units, for all but the program.
  for (const char* size : {"4k", "64k", "400k", "1200k"}) {
    // unshare gives the command a user namespace in which it is root and a mount namespace of its
    // own, so the mount needs no rights and vanishes with the process. The word sh after the
    // script is its $0; size, directory and program follow as $1 to $3. Status 99 marks a failed
    // mount and differs from the statuses of quill seen here.
    const auto r = testing_support::run_process(
        {"unshare", "-rm", "sh", "-c",
         "mount -t tmpfs -o size=$1 none \"$2\" || exit 99; exec \"$3\" --check Q1.LIB --draws 5", "sh", size,
         small.string(), QUILL_PROGRAM},
        {"TMPDIR=" + small.string()});
    // Where such namespaces are not permitted, the test can say nothing about quill and is
    // skipped, not failed.
    if (r.exit_status == 99 || r.err.starts_with("unshare:"))
      GTEST_SKIP() << "no file system of the test's own can be mounted here: " << r.err;
    EXPECT_EQ(r.exit_status, 2) << size << ": " << r.out;
    // The same message at the four sizes: whether the sources, the units or the program no longer
    // fit, the reader learns of the full directory and not of the step that failed.
    EXPECT_EQ(r.err, "quill: Q1.LIB: the check cannot run: no space for the check in " + small.string() + "\n") << size;
  }
}

}  // namespace
