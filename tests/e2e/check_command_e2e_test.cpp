// quill --check run as a process, with no terminal: its report on standard output, its
// messages on standard error and its exit status; and F9 in quill in a real terminal.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "question/library_writer.h"
#include "tests/e2e/quill_session.h"
#include "tests/support/check_questions.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::ProcessResult;

// Runs quill with `arguments`, `environment` (NAME=value) added, and standard input from /dev/null.
ProcessResult quill(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
  // The program's path comes first, as argv[0], and the arguments follow in the order given.
  std::vector<std::string> argv = {QUILL_PROGRAM};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return testing_support::run_process(argv, environment);
}

// The ASSERT leaves only this helper when storing fails; the calling test runs on, so its later
// checks may fail as well.
void store(const question::ItemList& items, const std::string& file) {
  ASSERT_TRUE(question::store_question(items, file).stored()) << file;
}

// The tests name their files relative to the current directory, and quill has to find them under
// the same names, so test and program must share that directory.
class CheckCommand : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
};

TEST_F(CheckCommand, ASoundQuestionExitsZeroWithItsReportOnStandardOutput) {
  auto items = check_questions::apples();
  // The byte 0x82 has to come out as the two bytes C3 A9 in the report.
  items.at(5)->LINE_2 = "Caf\x82 prices";  // CP437 é
  store(items, "Q1.LIB");
  const ProcessResult r = quill({"--check", "Q1.LIB", "--draws", "50"});
  EXPECT_EQ(r.exit_status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with";
  // the later tests use the same form.
  EXPECT_EQ(r.out.rfind("Drawn instance (draw 1, seed ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("  Wrong answer: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Caf\xC3\xA9 prices\n"), std::string::npos) << "CP437 text in UTF-8: " << r.out;
  EXPECT_NE(r.out.find("\nQ1.LIB: 50 draws from seed "), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with(": 0 problems, 0 warnings\n")) << r.out;
}

TEST_F(CheckCommand, AFileNameOnDiskBeginsTheLinesAsGivenAndTheQuestionsTextIsInUtf8) {
  auto items = check_questions::formula_typo();
  // The question's text and the file's name are in different encodings. The name must pass through
  // unchanged: converted from CP437 like the text, its bytes C3 A9 would come out as two other
  // characters.
  items.at(1)->LINE = "I_\x82";  // CP437 é in a variable's name, which Pascal refuses
  const std::string name = "r\xC3\xA9sum\xC3\xA9.LIB";  // résumé.LIB in UTF-8
  store(items, name);
  const ProcessResult r = quill({"--check", name});
  EXPECT_EQ(r.exit_status, 1) << r.err;
  EXPECT_EQ(r.out.rfind(name + ": item 1 (I:I_\xC3\xA9): does not compile: ", 0), 0u) << r.out;
  // Item 2 of this question does not compile either, as the next test shows, yet with item 1
  // broken as well the report counts a single problem.
  EXPECT_TRUE(r.out.ends_with("\n" + name + ": 1 problem, 0 warnings\n")) << r.out;
}

TEST_F(CheckCommand, AProblemExitsOneAndWarningsAloneExitZero) {
  store(check_questions::formula_typo(), "TYPO.LIB");
  store(check_questions::no_answer(), "NOANS.LIB");
  // Options are accepted both as --name=value and as two arguments, and in either order; the two
  // runs here cover both forms.
  const ProcessResult typo = quill({"--check=TYPO.LIB", "--draws=3"});
  EXPECT_EQ(typo.exit_status, 1) << typo.err;
  EXPECT_EQ(typo.out.rfind("TYPO.LIB: item 2 (R:R_TOTAL): does not compile: ", 0), 0u) << typo.out;
  const ProcessResult warned = quill({"--draws", "3", "--check", "NOANS.LIB"});
  EXPECT_EQ(warned.exit_status, 0) << warned.err;
  EXPECT_EQ(warned.out.rfind("NOANS.LIB: warning: there is no answer item", 0), 0u) << warned.out;
}

TEST_F(CheckCommand, AProblemLongerThanATerminalIsOneLineOfTheReport) {
  auto items = check_questions::apples();
  items.at(1)->LINE_2 = "'ten'";  // a string for an integer
  store(items, "Q1.LIB");
  const ProcessResult r = quill({"--check", "Q1.LIB", "--draws", "3"});
  EXPECT_EQ(r.exit_status, 1) << r.err;
  // Everything up to the first line break is the problem's line. It must exceed 80 characters and
  // still end with the compiler's last words, which rules out both wrapping and cutting.
  const std::string first = r.out.substr(0, r.out.find('\n'));
  EXPECT_GT(first.size(), 80u) << r.out;
  EXPECT_EQ(first.rfind("Q1.LIB: item 1 (I:I_APPLES): does not compile: ", 0), 0u) << r.out;
  EXPECT_TRUE(first.ends_with("expected \"SmallInt\"")) << r.out;
}

TEST_F(CheckCommand, ACheckThatCannotRunExitsTwoAndSaysWhy) {
  store(check_questions::apples(), "Q1.LIB");
  testing_support::write_bytes("NOTES.LIB", "not a question\r\n");
  fs::create_directory("nofpc");
  const std::string here = fs::current_path().string();
  // The environment entries replace PATH: nofpc is an empty directory, so no compiler is found,
  // while crashing holds a script that stands in for one. The table only names that directory,
  // which has to exist before the loop runs.
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    const char* message;
  } cases[] = {
      {{"--check", "MISSING.LIB"}, {}, "quill: MISSING.LIB: no such file\n"},
      {{"--check", "NOTES.LIB"}, {}, "quill: NOTES.LIB: is not a question library file\n"},
      {{"--check", "."}, {}, "quill: .: not a question library file\n"},
      {{"--check", "Q1.LIB"}, {"PATH=nofpc"},
       "quill: Q1.LIB: the check cannot run: Free Pascal (fpc) is not installed; install it with: sudo apt-get "
       "install fp-compiler fp-units-rtl\n"},
      // A compiler that crashes says what it died of, not its banner.
      {{"--check", "Q1.LIB"}, {"PATH=" + here + "/crashing"},
       "quill: Q1.LIB: the check cannot run: Free Pascal could not build the check program: fpc failed, exit "
       "status 1: EAccessViolation: Access violation\n"},
  };
  fs::create_directory("crashing");
  // The script prints a banner, the exception and a closing error line, then exits with 1. The
  // message expected above quotes the exception's line, not the first or the last one.
  testing_support::write_bytes("crashing/fpc",
                               "#!/bin/sh\necho 'Target OS: Linux for x86-64'\necho 'Compiling QCHECK.PAS'\n"
                               "echo 'An unhandled exception occurred at $0000000000431234:'\n"
                               "echo 'EAccessViolation: Access violation'\necho '  $0000000000431234'\n"
                               "echo 'Error: /usr/bin/ppcx64 returned an error exitcode'\nexit 1\n");
  fs::permissions("crashing/fpc", fs::perms::owner_all);
  testing_support::ProcessOptions to_full_disk;
  // Writes to /dev/full fail as on a full disk, so the check itself can run and only the output of
  // its report fails.
  to_full_disk.output_file = "/dev/full";
  const ProcessResult full =
      testing_support::run_process({QUILL_PROGRAM, "--check", "Q1.LIB", "--draws", "2"}, to_full_disk);
  EXPECT_EQ(full.exit_status, 2) << "a report that cannot be written is no success";
  EXPECT_EQ(full.err, "quill: Q1.LIB: the report could not be written\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult r = quill(c.arguments, c.environment);
    EXPECT_EQ(r.exit_status, 2);
    // Only the beginning of standard error is compared, as long as the expected message, so
    // further text may follow it.
    EXPECT_EQ(r.err.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CheckCommand, AnInterruptWhileTheCompilerRunsEndsTheCheckWithoutLeavingItsDirectory) {
  store(check_questions::apples(), "Q1.LIB");
  fs::create_directories("bin");
  fs::create_directories("tmp");
  // A compiler that would run long; quill is asked to end while it runs.
  const std::string here = fs::current_path().string();
  // The script creates the file "running" to tell the test that the compiler has started. exec
  // then puts sleep in the place of the shell, so no extra child process is left between quill and
  // the sleep. sleep has a full path because PATH holds only bin.
  testing_support::write_bytes("bin/fpc", "#!/bin/sh\n: > '" + here + "/running'\nexec /bin/sleep 30\n");
  fs::permissions("bin/fpc", fs::perms::owner_all);
  testing_support::ProcessOptions options;
  // A TMPDIR of its own lets the test see whether quill leaves anything behind there.
  options.environment = {"PATH=" + here + "/bin", "TMPDIR=" + here + "/tmp"};
  testing_support::Process quill({QUILL_PROGRAM, "--check", "Q1.LIB"}, options);
  // Without this wait the signal could reach quill before it has started the compiler, and another
  // path would be tested.
  ASSERT_TRUE(testing_support::eventually([] { return fs::exists("running"); }));
  quill.signal(SIGTERM);
  const ProcessResult r = quill.wait();
  // An end by signal is reported as 128 plus its number, so SIGTERM, 15, gives 143.
  EXPECT_EQ(r.exit_status, 128 + SIGTERM) << r.err;
  EXPECT_EQ(r.err, "quill: Q1.LIB: the check was interrupted\n");
  EXPECT_TRUE(testing_support::names_in("tmp").empty()) << "the private directory is removed";
}

}  // namespace

namespace {

TEST(CheckKeyInATerminal, EscStopsACheckWhoseDrawsDoNotEnd) {
  testing_support::TempDir dir;
  testing_support::QuillSession quill(dir.path());
  quill.start("Q1");
  ASSERT_TRUE(quill.wait_for(25, " F9 Check")) << quill.dump();
  // The formula carries a second statement: the loop takes whatever follows it as its body and
  // never ends, so not even the first draw can finish.
  quill.create_variable("i", "x", "Random(3); while true do");
  quill.keys("F9");
  // Escape must not be sent before the check is under way, or it would go to the menu instead of
  // stopping the draws.
  ASSERT_TRUE(quill.wait_for_anywhere("Checking... Esc stops")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for_anywhere("No draw ran to its end.")) << quill.dump();
  ASSERT_TRUE(quill.wait_for_anywhere("│Q1.LIB: 0 of 1000 draws from seed ")) << quill.dump();
  // The first Escape stopped the check and left its report on the screen; this one closes the
  // report.
  quill.keys("Escape");
  quill.back_at_menu();
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
}

TEST(CheckKeyInATerminal, F9ShowsTheReportOfTheQuestionInMemoryAndEscBringsTheMenuBack) {
  testing_support::TempDir dir;
  testing_support::QuillSession quill(dir.path());
  quill.start("Q1");
  ASSERT_TRUE(quill.wait_for(25, " F9 Check")) << quill.dump();
  quill.create_variable("i", "x", "Random(3)");
  // Random(3) gives 0, 1 or 2, so about one draw in three divides by zero. The variable x has to
  // be created first, as share is computed from it.
  quill.create_variable("i", "share", "6 div I_x");
  quill.keys("F9");
  ASSERT_TRUE(quill.wait_for(3, "│Q1.LIB: item 2 (I:I_share): run-time error \"Division by zero\" in ")) << quill.dump();
  // The line goes on in the next, wrapped at the browser's width.
  ASSERT_TRUE(quill.wait_for(4, "│    draws (first in draw ")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, "│Q1.LIB: warning: there is no answer item")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(25, "╘═ Check of Q1  Line 1 of ")) << quill.dump();
  quill.keys("Escape");
  quill.back_at_menu();
  ASSERT_TRUE(quill.wait_for(25, " F9 Check")) << quill.dump();
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
  quill.file_command("q");
  // The question was never saved, so quitting asks for confirmation first.
  quill.answer("Quit Anyway (Y/N)", "y");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace

namespace {

TEST(PreviewKeyInATerminal, F9InTheComposerAndInEditsListDrawsTheQuestionAsItStandsOn80x24) {
  testing_support::TempDir dir;
  testing_support::QuillSession quill(dir.path(), {}, {80, 24});
  quill.start("Q1");
  quill.create_variable("i", "apples", "Random(10)+2");
  quill.create("q");
  ASSERT_TRUE(quill.wait_for(1, "  F9 Preview")) << quill.dump();
  quill.keys("t");
  quill.answer("TEXT:", "What do");
  // The variable key opens a pick list, and Enter takes its entry, the apples variable created
  // above, between the two pieces of text.
  quill.keys("v");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  quill.keys("Enter");
  quill.keys("t");
  quill.answer("TEXT:", "apples cost?");
  quill.keys("F9");
  ASSERT_TRUE(quill.wait_for(4, " Preview of Q1, seed ")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, " apples cost?")) << "the piece just added\n" << quill.dump();
  ASSERT_TRUE(quill.wait_for(7, "│ No answer.")) << quill.dump();
  // screen() counts rows from 0, so at(3) is the row that wait_for calls 4.
  const std::string header = quill.screen().at(3);
  // The 7 is the length of ", seed ", and stoul stops at the first character after the digits.
  const unsigned long seed = std::stoul(header.substr(header.find(", seed ") + 7));
  quill.keys("F9");
  // The second F9 must use the next seed, kept to 32 bits: 4294967295 is followed by 0. The blank
  // after the number keeps 12 from matching 123.
  EXPECT_TRUE(quill.wait_for(4, ", seed " + std::to_string((seed + 1) & 0xFFFFFFFFu) + " ")) << "another draw\n"
                                                                                          << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  quill.keys("e");
  quill.back_at_menu();
  // The second half repeats the preview from the list that Edit opens, where F9 must draw the same
  // question.
  quill.keys("e");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  quill.keys("F9");
  ASSERT_TRUE(quill.wait_for(5, "│ What do ")) << quill.dump();
  // The first Escape closes the preview and the second the list beneath it; only then is the menu
  // back.
  quill.keys("Escape");
  quill.keys("Escape");
  quill.back_at_menu();
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
  quill.file_command("q");
  quill.answer("Quit Anyway (Y/N)", "y");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
