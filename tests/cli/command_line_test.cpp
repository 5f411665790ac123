// quill's and binder's command lines, run as a script runs them: no terminal, output and exit
// status read back.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/kit_sample.h"
#include "tests/support/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/version.h"

namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::run_process;
using testing_support::write_bytes;

// One command line and what must come of it. The outputs are compared only as far as the prefix
// goes, so a case can leave out the hint that follows a message or the rest of the help.
struct Case {
  std::vector<std::string> argv;  // the program first
  // 0 is success, 1 a failure in doing what was asked, and 2 a command line that is refused.
  int exit_status;
  std::string out_prefix;  // what standard output starts with
  std::string err_prefix;  // what standard error starts with
};

// googletest finds this by the argument's type and prints the command line when a case fails, in
// place of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.argv) *os << a << ' ';
}

class CommandLine : public ::testing::TestWithParam<Case> {};

// Runs each case in a new directory with the same two entries and checks, beside the case's own
// expectations, the rules that hold for each message: one line, begun with the program's name, and
// no file left behind.
TEST_P(CommandLine, GivesItsOutputAndExitStatus) {
  testing_support::TempDir dir;
  // The cases lean on these two entries: a file with the right ending that is no library, and a
  // directory where a question's name is expected.
  write_bytes(dir.path() / "NOTALIB.LIB", "this is no question library file\n");
  fs::create_directory(dir.path() / "Q2");
  const Case& c = GetParam();
  // A UTF-8 locale is needed for a name with accents to be counted in characters: the case of
  // eight characters in ten bytes must be accepted.
  const auto result = run_process(c.argv, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TERM=xterm"});
  EXPECT_EQ(result.exit_status, c.exit_status) << result.out << result.err;
  // A shorter output gives a shorter piece and so fails as well. An empty prefix asks for nothing.
  EXPECT_EQ(result.out.substr(0, c.out_prefix.size()), c.out_prefix) << result.out;
  EXPECT_EQ(result.err.substr(0, c.err_prefix.size()), c.err_prefix) << result.err;
  if (c.exit_status != 0) {
    // The first newline must be the last character, so the message is one whole line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line:\n" << result.err;
  }
  const std::string name = fs::path(c.argv.front()).filename().string() + ": ";
  EXPECT_TRUE(result.err.empty() || result.err.starts_with(name)) << "a message begins with the program's name:\n"
                                                                  << result.err;
  if (c.exit_status == 2) {
    EXPECT_EQ(result.out, "") << "a command line that is refused writes nothing";
  }
  EXPECT_EQ(testing_support::names_in(dir.path()), (std::set<std::string>{"NOTALIB.LIB", "Q2"}))
      << "a command line that is refused leaves no file behind";
}

// The version comes from the program's own constant, so a new version needs no change to the
// cases.
const std::string quill = QUILL_PROGRAM, binder = BINDER_PROGRAM, version = tk::kProgramVersion;
// These runs have no terminal, so a command line that is accepted for the screen gets this far and
// ends with status 1. Such a case shows that the name was taken.
const std::string no_terminal = "standard input and output must be a terminal";

// Many cases name Q1.LIB, which does not exist here, and still expect a message about the options:
// the command line is judged before a file is opened. The limits are tried on both sides, as with
// ABCDEFGH, which is taken, and ABCDEFGHI, which has nine characters and is refused.
INSTANTIATE_TEST_SUITE_P(
    Quill, CommandLine,
    ::testing::Values(
        Case{{quill, "--help"}, 0, "Usage: quill [QUESTION]\n", ""},
        Case{{quill, "-h"}, 0, "Usage: quill [QUESTION]\n", ""},
        Case{{quill, "--version"}, 0, "quill " + version + "\n", ""},
        Case{{quill, "-V"}, 0, "quill " + version + "\n", ""},
        Case{{quill, "--bogus"}, 2, "", "quill: unknown option --bogus "},
        Case{{quill, "--bogus=1"}, 2, "", "quill: unknown option --bogus "},
        Case{{quill, "-x"}, 2, "", "quill: unknown option -x "},
        // An option is named as it was typed: long or short, abbreviated, after an operand.
        Case{{quill, "--help=yes"}, 2, "", "quill: option --help takes no argument "},
        Case{{quill, "--version=3"}, 2, "", "quill: option --version takes no argument "},
        Case{{quill, "--vers=3"}, 2, "", "quill: option --vers takes no argument "},
        Case{{quill, "Q1", "--version=3"}, 2, "", "quill: option --version takes no argument "},
        Case{{quill, "-hx"}, 2, "", "quill: unknown option -hx "},
        Case{{quill, "--check", "Q1.LIB", "-dash.LIB"}, 2, "", "quill: unknown option -dash.LIB "},
        Case{{quill, "--draws", "5", "-y"}, 2, "", "quill: unknown option -y "},
        Case{{quill, "--export", "gift", "Q1.LIB", "--out"}, 2, "", "quill: option --out needs an argument "},
        Case{{quill, "--export", "gift", "Q1.LIB", "--dr", "5"}, 2, "",
             "quill: option --dr is ambiguous: --draws or --draw-time "},
        Case{{quill, "Q1", "Q2"}, 2, "", "quill: one question at a time, not 2"},
        Case{{quill, "ABCDEFGHI"}, 2, "", "quill: a new question's name has at most 8 characters: ABCDEFGHI"},
        Case{{quill, "ABCDEFGHI.LIB"}, 2, "", "quill: a new question's name has at most 8 characters: ABCDEFGHI"},
        Case{{quill, "nowhere/Q1"}, 2, "", "quill: nowhere/: no such directory"},
        Case{{quill, "nowhere/"}, 2, "", "quill: 'nowhere/' names no question"},
        Case{{quill, "NOTALIB"}, 1, "", "quill: NOTALIB.LIB: not a question library file"},
        Case{{quill, "Q2"}, 1, "", "quill: Q2: not a file"},
        // The check's and the export's command lines, refused before any file is read.
        Case{{quill, "--check"}, 2, "", "quill: --check needs the name of a question library file "},
        Case{{quill, "--check", "Q1.LIB", "--draws", "0"}, 2, "",
             "quill: --draws takes a number from 1 to 100000, not '0' "},
        Case{{quill, "--check", "Q1.LIB", "--draws", "x"}, 2, "",
             "quill: --draws takes a number from 1 to 100000, not 'x' "},
        Case{{quill, "--check", "NOTALIB.LIB", "--export", "gift"}, 2, "",
             "quill: --check and --export go one at a time "},
        Case{{quill, "--export"}, 2, "", "quill: option --export needs an argument "},
        Case{{quill, "--export", "qti", "NOTALIB.LIB"}, 2, "",
             "quill: unknown export format 'qti': gift, moodle-xml or pdf "},
        Case{{quill, "--export", "gift"}, 2, "", "quill: --export needs a question library file "},
        // Questions that cannot stand together in one export, refused before any is read.
        Case{{quill, "--export", "gift", "NOTALIB.LIB", "./NOTALIB.LIB"}, 2, "",
             "quill: NOTALIB.LIB and ./NOTALIB.LIB are the same file: name each question once\n"},
        Case{{quill, "--export", "moodle-xml", "NOTALIB.LIB", "Q2/notalib.lib"}, 2, "",
             "quill: NOTALIB.LIB and Q2/notalib.lib: two questions named NOTALIB, and a bank puts each question into a "
             "category of its name\n"},
        Case{{quill, "--export", "pdf", "NOTALIB.LIB", "Q2/../NOTALIB.LIB", "-o", "T.pdf"}, 2, "",
             "quill: NOTALIB.LIB and Q2/../NOTALIB.LIB are the same file: name each question once\n"},
        Case{{quill, "--export", "gift", "Q1.LIB", "--draws", "none"}, 2, "",
             "quill: --draws takes a number from 1 to 100000, not 'none' "},
        Case{{quill, "--draws", "5"}, 2, "", "quill: --draws goes with --check or --export "},
        Case{{quill, "--seed", "7", "Q1"}, 2, "", "quill: --seed goes with --check or --export "},
        Case{{quill, "-o", "bank.gift", "Q1"}, 2, "", "quill: -o goes with --export "},
        Case{{quill, "--export", "pdf", "NOTALIB.LIB"}, 2, "",
             "quill: --export pdf needs -o TEST.pdf (-o - for standard output) "},
        Case{{quill, "--export", "pdf", "NOTALIB.LIB", "-o", "T.pdf", "--paper", "a3"}, 2, "",
             "quill: unknown paper size 'a3': a4 or letter "},
        Case{{quill, "--export", "gift", "NOTALIB.LIB", "--title", "T"}, 2, "", "quill: --title goes with --export pdf "},
        // Names that are taken go on to the screen, which these runs do not have.
        Case{{quill}, 1, "", "quill: " + no_terminal},
        Case{{quill, "ABCDEFGH"}, 1, "", "quill: " + no_terminal},
        Case{{quill, "ÉLÈVES12"}, 1, "", "quill: " + no_terminal},  // eight characters, ten bytes
        Case{{quill, "Q1.LIB"}, 1, "", "quill: " + no_terminal},
        Case{{quill, "Q2/Q1"}, 1, "", "quill: " + no_terminal}));

// The number of questions may be 1 to 9, so 0 and 10 are tried on either side. With --questions=1
// the message speaks of -n 1, since both forms set the same number.
INSTANTIATE_TEST_SUITE_P(
    Binder, CommandLine,
    ::testing::Values(Case{{binder, "--help"}, 0, "Usage: binder [--no-check]\n", ""},
                      Case{{binder, "-h"}, 0, "Usage: binder [--no-check]\n", ""},
                      Case{{binder, "--version"}, 0, "binder " + version + "\n", ""},
                      Case{{binder, "-V"}, 0, "binder " + version + "\n", ""},
                      Case{{binder, "--bogus"}, 2, "", "binder: unknown option --bogus "},
                      Case{{binder, "--help=1"}, 2, "", "binder: option --help takes no argument "},
                      Case{{binder, "-Vx"}, 2, "", "binder: unknown option -Vx "},
                      Case{{binder, "-n"}, 2, "", "binder: option -n needs an argument "},
                      Case{{binder, "--questions"}, 2, "", "binder: option --questions needs an argument "},
                      Case{{binder, "--prototype"}, 2, "", "binder: option --prototype needs an argument "},
                      Case{{binder, "-n", "0"}, 2, "", "binder: -n takes a number from 1 to 9, not '0'"},
                      Case{{binder, "-n", "10", "A"}, 2, "", "binder: -n takes a number from 1 to 9, not '10'"},
                      Case{{binder, "-n", "x"}, 2, "", "binder: -n takes a number from 1 to 9, not 'x'"},
                      Case{{binder, "-n", "2", "A.IN1"}, 2, "", "binder: -n 2 wants 2 include files, 1 given"},
                      Case{{binder, "--questions=1"}, 2, "", "binder: -n 1 wants 1 include file, 0 given"},
                      Case{{binder, "-n", "3", "A", "B"}, 2, "", "binder: -n 3 wants 3 include files, 2 given"},
                      Case{{binder, "--prototype", "P"}, 2, "", "binder: --prototype goes with -n"},
                      Case{{binder, "A.IN1"}, 2, "", "binder: include files go with -n"},
                      Case{{binder, "--init", "-n", "1", "A.IN1"}, 2, "", "binder: --init goes alone"},
                      Case{{binder, "--init", "A.IN1"}, 2, "", "binder: --init goes alone"},
                      Case{{binder, "--init", "--no-check"}, 2, "", "binder: --init goes alone"},
                      Case{{binder, "--no-check=1"}, 2, "", "binder: option --no-check takes no argument "},
                      Case{{binder}, 1, "", "binder: " + no_terminal},
                      Case{{binder, "--no-check"}, 1, "", "binder: " + no_terminal}));

// What --help shows fits a terminal of 80 columns, and what --help and --version cannot write is
// no success: the reason goes to standard error, as GNU programs give it.
struct Shown {
  std::string program;
  std::string option;
};

// Names the program without its path, so a failure reads as the command a user would type.
void PrintTo(const Shown& s, std::ostream* os) { *os << fs::path(s.program).filename().string() << ' ' << s.option; }

class ShownText : public ::testing::TestWithParam<Shown> {};

// A failing line is printed, so it can be found in the help text at once.
TEST_P(ShownText, FitsEightyColumns) {
  const auto result = run_process({GetParam().program, GetParam().option});
  ASSERT_EQ(result.exit_status, 0);
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST_P(ShownText, ThatCannotBeWrittenIsAFailureWithItsReason) {
  const std::string name = fs::path(GetParam().program).filename().string();
  const struct {
    // Writes to /dev/full fail as on a full disk, and >&- starts the program with its standard
    // output closed. The first failure may show only when buffered output is flushed, so a program
    // that does not look at that result would end with 0.
    const char* redirection;
    const char* reason;
  } outputs[] = {{">/dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const auto& o : outputs) {
    // A shell is needed for the redirection. The quotes keep a path with blanks in it one word.
    const std::string command = "'" + GetParam().program + "' " + GetParam().option + " " + o.redirection;
    const auto result = run_process({"/bin/sh", "-c", command});
    EXPECT_EQ(result.exit_status, 1) << o.redirection;
    // Compared whole, so the system's reason must be there and nothing may follow it.
    EXPECT_EQ(result.err, name + ": write error: " + o.reason + "\n");
  }
}

// Two runs for each program, one with a long and one with a short option, so the help and the
// version text of both programs are covered.
INSTANTIATE_TEST_SUITE_P(HelpAndVersion, ShownText,
                         ::testing::Values(Shown{quill, "--help"}, Shown{quill, "-V"}, Shown{binder, "-h"},
                                           Shown{binder, "--version"}));

// A question library file of items given as kind, first line and second line.
std::string library_file(const std::vector<std::tuple<char, std::string, std::string>>& items) {
  // Each of a pair of strings is written with its length in one byte before it, so the strings
  // given here must stay within 255 bytes.
  std::string bytes;
  for (const auto& [kind, line, line_2] : items)
    bytes += std::string("\xE8\x03\x00\x00", 4) + kind + static_cast<char>(line.size()) + line +
             static_cast<char>(line_2.size()) + line_2;
  // The length is given as 4 because the bytes hold zeros, at which a string made from a plain
  // literal would end.
  return bytes + std::string("\x00\x00\xFF\xFF", 4);
}

// Thirds of a kilogram: in most draws the answer has more decimals than a reply is judged by.
TEST(CheckCommandLine, AnAnswerWithMoreThanTwoDecimalsInSomeDrawsIsAWarningAndTheCheckStillPasses) {
  testing_support::TempDir dir;
  // I_KG runs from 1 to 10. Only 3, 6 and 9 kg give a whole answer; 1 kg gives 0.333..., which has
  // more than two decimals, so some draws warn and others do not.
  write_bytes(dir.path() / "THIRDS.LIB", library_file({{'I', "I_KG", "Random(10)+1"},
                                                       {'R', "R_THIRD", "I_KG/3"},
                                                       {'Q', "' What is a third of ' + A_I_KG+' kg? '", ""},
                                                       {'A', "R_THIRD", ""}}));
  const auto result = run_process({quill, "--check", "THIRDS.LIB", "--seed", "1"});
  // A warning leaves the exit status at 0, so a script that checks questions goes on.
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  // A search, since the report goes on after the warning. The ^ keeps the warning at the start,
  // before anything else is said.
  EXPECT_TRUE(std::regex_search(
      result.out, std::regex("^THIRDS\\.LIB: item 4 \\(A:R_THIRD\\): warning: the answer has more than two decimals "
                             "in [0-9]+ of 1000 draws \\(first [0-9]+\\.[0-9]{14}\\): a reply within 0\\.005 "
                             "is right, so the text should say how to round\n")))
      << result.out;
  EXPECT_NE(result.out.find("THIRDS.LIB: 1000 draws from seed 1: 0 problems, 1 warning\n"), std::string::npos)
      << result.out;
}

// The kit's sample question with another remark, so that each question's file is its own.
std::string sample_question(const std::string& remark) {
  // The macro is a string literal, so the file's name is joined to it when the program is
  // compiled.
  std::string text = read_bytes(QB_TESTKIT "/SAMPLE.IN1");
  const std::string kit_remark = "That is the number of apples";
  // The remark is replaced in the copy only. If the kit's sample lost that remark, find would give
  // npos and replace would throw, so the tests would fail instead of binding two equal files.
  return text.replace(text.find(kit_remark), kit_remark.size(), remark);
}

// A copy of the example kit, whose make does not run Free Pascal but says what it would build,
// with two sound questions A and B.
class BindWithoutDialogs : public ::testing::Test {
 protected:
  // Sets up what each test here starts from. A test may then remove or change files freely, since
  // the directory is its own copy and the kit stays as it is.
  BindWithoutDialogs() {
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
      fs::copy(entry.path(), dir.path() / entry.path().filename());
    // Writes over the kit's nine makefiles, one for each possible number of questions. The line
    // each one prints shows whether make ran and on which makefile: "built with 2" can only come
    // from TESTRUN2.
    for (int n = 1; n <= 9; ++n)
      write_bytes(dir.path() / ("TESTRUN" + std::to_string(n)), "all:\n\t@echo built with " + std::to_string(n) + "\n");
    write_bytes(dir.path() / "A.IN1", sample_question("Question A"));
    write_bytes(dir.path() / "B.IN1", sample_question("Question B"));
  }
  // Takes its arguments by value because the program's path has to go in front of them.
  testing_support::ProcessResult binder_n(std::vector<std::string> args) {
    args.insert(args.begin(), binder);
    return run_process(args);
  }
  // Starts binder with `args`, its output `stream` (1 or 2) into `file` and the other to
  // /dev/null, to be signalled while it runs.
  static std::unique_ptr<testing_support::Process> start_binder(std::vector<std::string> args, int stream,
                                                                const std::string& file) {
    args.insert(args.begin(), binder);
    // The output goes to a file and not through a pipe, so a test can read what was said so far
    // while binder is still running.
    testing_support::ProcessOptions options;
    options.output_file = stream == 1 ? file : "/dev/null";
    options.error_file = stream == 2 ? file : "/dev/null";
    // Held by a pointer, so the test can signal the running process first and wait for its end
    // later.
    return std::make_unique<testing_support::Process>(args, options);
  }
  // Declared after the functions but made before the constructor's body runs, so the copies there
  // have a place to go.
  testing_support::TempDir dir;
};

TEST_F(BindWithoutDialogs, EachIncludeLineOfQuestionKTakesTheKthFileThenMakeRuns) {
  // Two include lines in the prototype: both of question k's take the k-th file.
  write_bytes(dir.path() / "TWICE.PAS", "unit PROTOovr;\r\n{$I INITQUES.IN1}\r\nPROTO\r\n{$I INITQUES.IN1}\r\n");
  // The prototype and the first file are given without their endings and the second with its own,
  // so both ways of naming a file are tried.
  const auto result = binder_n({"-n", "2", "--prototype", "TWICE", "A", "B.IN1"});
  ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
  // The units hold full paths, although the command line gave bare names.
  const std::string a = (dir.path() / "A.IN1").string(), b = (dir.path() / "B.IN1").string();
  // PROTO is replaced in two ways: in PROTOovr by the small q1, and where it stands alone by Q1.
  // The line ends stay \r\n and both include lines are changed.
  EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "unit q1ovr;\r\n{$I " + a + "}\r\nQ1\r\n{$I " + a + "}\r\n");
  EXPECT_EQ(read_bytes(dir.path() / "Q2OVR.PAS"), "unit q2ovr;\r\n{$I " + b + "}\r\nQ2\r\n{$I " + b + "}\r\n");
  EXPECT_NE(result.out.find("TURBO.TPL found....TURBO.TPL\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("Q2OVR.PAS uses " + b + "\n"), std::string::npos) << result.out;
  EXPECT_TRUE(result.out.ends_with("built with 2\n")) << "make ran last, on TESTRUN2:\n" << result.out;
  EXPECT_EQ(result.err, "");
}

// The one bind on the kit's own makefile, so Free Pascal builds a real program here, where the
// fixture's makefiles only print a line.
TEST(BindWithoutDialogsOnTheKit, BuildsTheTestProgramWithFreePascal) {
  testing_support::TempDir dir;
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir.path() / entry.path().filename());
  const auto result = run_process({binder, "-n", "1", "SAMPLE"});
  ASSERT_EQ(result.exit_status, 0) << result.out << result.err;
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "STUDENT")) << result.out;
  EXPECT_NE(read_bytes(dir.path() / "Q1OVR.PAS").find("{$I " + (dir.path() / "SAMPLE.IN1").string() + "}\r\n"),
            std::string::npos);
  // canonical follows symbolic links, so the comparison also holds when the temporary directory is
  // reached through one.
  EXPECT_TRUE(result.out.ends_with("\nThe test program is ready: start it with ./STUDENT in " +
                                   fs::canonical(dir.path()).string() + "\n"))
      << "the last line says how to start the test:\n"
      << result.out;
}

// The kit's SAMPLE.IN1 is what its SAMPLE.LIB writes; once the question is saved changed and not
// written again, the include file would bind the old question.
TEST_F(BindWithoutDialogs, AnIncludeFileThatItsLibraryFileNoLongerWritesIsAProblemOfItsQuestion) {
  // Shows first that the kit's two files agree. Without that, the refusals below could have
  // another cause.
  const auto matching = binder_n({"-n", "1", "SAMPLE"});
  EXPECT_EQ(matching.exit_status, 0) << matching.err;
  EXPECT_EQ(matching.err, "");

  std::string library = read_bytes(dir.path() / "SAMPLE.LIB");
  const std::string total = "I_APPLES*0.25";
  // Changes the price in the library file alone, so it would now write another include file than
  // the one that lies beside it.
  write_bytes(dir.path() / "SAMPLE.LIB", library.replace(library.find(total), total.size(), "I_APPLES*0.35"));
  const fs::path sample_in1 = dir.path() / "SAMPLE.IN1";
  // The time is set by hand, because two files written right after each other may have times too
  // close to tell which is older.
  fs::last_write_time(sample_in1, fs::last_write_time(dir.path() / "SAMPLE.LIB") - std::chrono::seconds(10));
  // The unit from the first bind, kept to show that the refused one leaves it as it was, although
  // question 1 itself is sound.
  const std::string unit = read_bytes(dir.path() / "Q1OVR.PAS");
  // The stale file comes second, so the message must count it as question 2.
  const auto refused = binder_n({"-n", "2", "A", "SAMPLE"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.err,
            "SAMPLE.IN1 is older than SAMPLE.LIB: Write it again in quill\n"
            "binder: question 2 has problems; no unit was replaced (--no-check binds without checking)\n");
  EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), unit);

  // Changed since by other hands than quill's Write, it is no longer older, but still not the question.
  fs::last_write_time(sample_in1, fs::last_write_time(dir.path() / "SAMPLE.LIB") + std::chrono::seconds(10));
  // Now the include file has the later time, so only comparing its text with what the library
  // writes can tell that it is stale.
  const auto changed = binder_n({"-n", "1", "SAMPLE"});
  EXPECT_EQ(changed.exit_status, 1);
  EXPECT_TRUE(changed.err.starts_with("SAMPLE.IN1 is not what SAMPLE.LIB writes: Write it again in quill\n"))
      << changed.err;

  // Without the check the same files are bound, and nothing is said about them on standard error.
  const auto bound = binder_n({"-n", "1", "--no-check", "SAMPLE"});
  EXPECT_EQ(bound.exit_status, 0) << bound.err;
  EXPECT_EQ(bound.err, "");
}

TEST_F(BindWithoutDialogs, RefusesBeforeWritingAnyUnitWhenAFileIsMissing) {
  // One bind that must fail, what is done to the directory just before it, and the whole message.
  struct Missing {
    std::vector<std::string> args;
    std::function<void()> prepare;
    std::string err;
  };
  // The order matters: the cases share one directory, and what a case removes stays removed.
  // CALCX.TPU goes last, since its absence would stop any bind that came after it. The prototype
  // "." exists but is a directory, so it gets another message than a missing file.
  const std::vector<Missing> cases = {
      {{"-n", "2", "A", "NONE"}, [] {}, "binder: NONE.IN1: No such file or directory\n"},
      {{"-n", "1", "--prototype", "NONE", "A"}, [] {}, "binder: the prototype unit NONE.PAS: No such file or directory\n"},
      {{"-n", "1", "--prototype", ".", "A"}, [] {}, "binder: the prototype unit .: not a file\n"},
      {{"-n", "3", "A", "B", "A"}, [&] { fs::remove(dir.path() / "TESTRUN3"); },
       "binder: the makefile TESTRUN3: No such file or directory\n"},
      {{"-n", "1", "A"}, [&] { fs::remove(dir.path() / "CALCX.TPU"); },
       "binder: Could not find CALCX.TPU aborting\nTo start a test here from the example kit: binder --init\n"},
  };
  for (const Missing& m : cases) {
    m.prepare();
    const auto result = binder_n(m.args);
    EXPECT_EQ(result.exit_status, 1) << m.err;
    EXPECT_EQ(result.err, m.err);
    // Checked after each case, so a unit written by one failing bind is not blamed on the next.
    EXPECT_FALSE(fs::exists(dir.path() / "Q1OVR.PAS")) << m.err;
  }
}

TEST_F(BindWithoutDialogs, AUnitPastAFileSizeLimitIsReportedAndLeavesNoTemporaryFile) {
  // The unit is made from this prototype, so it grows to more than 4096 bytes, well past the limit
  // of 512 that the shell sets below.
  std::string prototype = "unit PROTOovr;\r\n{$I INITQUES.IN1}\r\n";
  while (prototype.size() < 4096) prototype += "{ a line of the prototype that makes it long }\r\n";
  write_bytes(dir.path() / "BIG.PAS", prototype);
  // One block of ulimit -f, 512 bytes.
  const auto result = run_process({"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" -n 1 --prototype BIG A", binder});
  EXPECT_EQ(result.exit_status, 1) << result.err;
  // The full text of the message shows that binder met the limit as a failed write and lived on to
  // report it, although passing the limit by default ends a process by a signal.
  EXPECT_EQ(result.err, "binder: Q1OVR.PAS: File too large; no unit was replaced\n");
  // The new unit is first written under a temporary name beginning with .qb-, so what was written
  // up to the limit would be found here if it were not removed.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".qb-")) << entry.path();
  EXPECT_FALSE(fs::exists(dir.path() / "Q1OVR.PAS"));
}

// A .SAV file holds the values drawn for a question, so it may stay only if its unit still
// includes the same file and that file was not written since. Each case breaks one of these
// conditions, or none.
TEST_F(BindWithoutDialogs, RemovesEachSavFileTheQuestionsNoLongerFitAndSaysSo) {
  const fs::path q1_sav = dir.path() / "Q1.SAV", q2_sav = dir.path() / "Q2.SAV";
  // Makes a values file that is 5 seconds newer than the question, which is the state in which it
  // would be kept.
  const auto drawn_now = [&](const fs::path& sav) {
    write_bytes(sav, "7\n");
    // Drawn after the question was written, as a student's run comes after the bind.
    fs::last_write_time(sav, fs::last_write_time(dir.path() / "A.IN1") + std::chrono::seconds(5));
  };
  const struct {
    const char* what;
    std::vector<std::string> first_bind;  // before the values are drawn; none: no earlier unit
    // Done after the values are drawn and before the second bind.
    std::function<void()> between;
    std::vector<std::string> bind;
    int status;
    bool q1_kept;
    // What binder must say when it removes the file; empty where the file is kept and .SAV must
    // not be mentioned.
    std::string said;
  } cases[] = {
      {"a new unit", {}, [] {}, {"-n", "1", "A"}, 0, false, "Q1.SAV removed: Q1OVR.PAS is new\n"},
      {"the same question again", {"-n", "1", "A"}, [] {}, {"-n", "1", "A"}, 0, true, ""},
      {"another question", {"-n", "1", "A"}, [] {}, {"-n", "1", "B"}, 0, false,
       "Q1.SAV removed: Q1OVR.PAS includes another file\n"},
      {"the question written again since",
       {"-n", "1", "A"},
       [&] { fs::last_write_time(dir.path() / "A.IN1", fs::last_write_time(q1_sav) + std::chrono::seconds(1)); },
       {"-n", "1", "A"},
       0,
       false,
       "Q1.SAV removed: the question is newer than its values\n"},
      {"a refusal", {}, [] {}, {"-n", "1", "NONE"}, 1, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one directory, so the units and values of the case before are taken away
    // first.
    for (const char* name : {"Q1OVR.PAS", "Q2OVR.PAS", "Q1.SAV", "Q2.SAV"}) fs::remove(dir.path() / name);
    // Written again because one case moves this file's time ahead of the values: they are at 5
    // seconds after the question, and it is then put at 6. A new file starts again from the
    // present.
    write_bytes(dir.path() / "A.IN1", sample_question("Question A"));
    if (!c.first_bind.empty()) {
      ASSERT_EQ(binder_n(c.first_bind).exit_status, 0);
    }
    // After the first bind and not before it, since that bind makes a new unit and would remove
    // the values.
    drawn_now(q1_sav);
    drawn_now(q2_sav);  // of a question this test does not have
    c.between();
    const auto result = binder_n(c.bind);
    EXPECT_EQ(result.exit_status, c.status) << result.err;
    EXPECT_EQ(fs::exists(q1_sav), c.q1_kept);
    // The binds here have one question, so Q2.SAV belongs to none of theirs and must be left
    // alone.
    EXPECT_TRUE(fs::exists(q2_sav));
    if (c.said.empty()) {
      EXPECT_EQ(result.out.find(".SAV"), std::string::npos) << result.out;
    } else {
      // Once the units are in place, before make runs.
      const auto said = result.out.find(c.said);
      EXPECT_NE(said, std::string::npos) << result.out;
      // The values go only after the new unit is there, so a bind that fails earlier keeps them,
      // as the refusal case shows. They must be gone before make, as the next line asks.
      EXPECT_GT(said, result.out.find("Q1OVR.PAS uses "));
      EXPECT_LT(said, result.out.find("built with 1"));
    }
  }
}

TEST_F(BindWithoutDialogs, AQuestionWithProblemsIsRefusedAndNamedThenBoundWithoutTheCheck) {
  write_bytes(dir.path() / "BAD.IN1", testing_support::sample_dividing_by_zero());
  write_bytes(dir.path() / "Q1OVR.PAS", "earlier unit 1\r\n");
  // Taken before the bind, so the comparison after it shows anything that was added or removed.
  const std::set<std::string> before = testing_support::names_in(dir.path());
  // The sound question comes first, so its unit could have been written; that it is not shows that
  // the check of both comes before either is replaced.
  const auto refused = binder_n({"-n", "2", "A", "BAD"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_NE(refused.out.find("Q2OVR.PAS uses " + (dir.path() / "BAD.IN1").string() +
                             "\nChecking question 1 (A.IN1)...\nChecking question 2 (BAD.IN1)...\n"),
            std::string::npos)
      << refused.out;
  // The numbers 38 and 73 are lines of the sample, so a change in its length moves them. The first
  // statement is longer than the report shows and is cut with three dots. The problem comes first,
  // then the warning, then binder's refusal.
  EXPECT_TRUE(std::regex_match(
      refused.err, std::regex("BAD\\.IN1: line 38 \\(R_TOTAL := I_APPLES\\*0\\.25 \\+ 1/\\(I_APPLE\\.\\.\\.\\): run-time "
                              "error \"Floating point division by zero\" in [0-9]+ of 1000 draws \\(first in draw [0-9]+, "
                              "seed [0-9]+\\)\n"
                              "BAD\\.IN1: line 73 \\(true_answer := R_TOTAL;\\): warning: the answer has more than two "
                              "decimals in [0-9]+ of 1000 draws .*\n"
                              "binder: question 2 has problems; no unit was replaced \\(--no-check binds without "
                              "checking\\)\n")))
      << refused.err;
  EXPECT_EQ(refused.out.find("built with"), std::string::npos) << "make did not run";
  EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "earlier unit 1\r\n");
  // A refusal leaves the directory with the same names as before, so no temporary unit remains.
  EXPECT_EQ(testing_support::names_in(dir.path()), before);
  // Every question is checked and every faulty one named.
  const auto both = binder_n({"-n", "3", "BAD", "A", "BAD"});
  EXPECT_EQ(both.exit_status, 1);
  EXPECT_TRUE(both.err.ends_with("binder: questions 1 and 3 have problems; no unit was replaced (--no-check binds "
                                 "without checking)\n"))
      << both.err;
  // Two lines for each of the two bad questions and one for the refusal make 5.
  EXPECT_EQ(std::count(both.err.begin(), both.err.end(), '\n'), 5) << "a problem and a warning each, then the refusal\n"
                                                                      << both.err;

  // The file just refused is bound when the check is left out, and no line says that a check was
  // made.
  const auto bound = binder_n({"-n", "2", "--no-check", "A", "BAD"});
  EXPECT_EQ(bound.exit_status, 0) << bound.err;
  EXPECT_EQ(bound.err, "");
  EXPECT_EQ(bound.out.find("Checking"), std::string::npos) << bound.out;
  EXPECT_TRUE(bound.out.ends_with("built with 2\n")) << bound.out;
  EXPECT_NE(read_bytes(dir.path() / "Q2OVR.PAS").find("{$I " + (dir.path() / "BAD.IN1").string() + "}"), std::string::npos);
}

TEST_F(BindWithoutDialogs, WarningsAndAnUncheckedTestAreSaidAndBound) {
  std::string text = sample_question("Question C");
  const std::string answer = "true_answer := R_TOTAL;";
  // Only the statement that sets the answer is taken out, so the text still compiles and draws,
  // and a warning is all that is left to say.
  write_bytes(dir.path() / "C.IN1", text.replace(text.find(answer), answer.size(), ""));
  const auto warned = binder_n({"-n", "1", "C"});
  // A warning is written to standard error, but it does not stop the bind.
  EXPECT_EQ(warned.exit_status, 0) << warned.err;
  EXPECT_EQ(warned.err, "C.IN1: warning: there is no answer: the test cannot tell a right reply\n");
  EXPECT_TRUE(warned.out.ends_with("built with 1\n")) << warned.out;

  // Free Pascal is not on PATH; make, and the echo of its makefile, are.
  fs::create_directory(dir.path() / "tools");
  // Links to just these two programs, so the search for fpc fails while make can still run its
  // recipe.
  for (const char* tool : {"make", "echo"}) fs::create_symlink(fs::path("/usr/bin") / tool, dir.path() / "tools" / tool);
  const testing_support::ScopedEnv path("PATH", (dir.path() / "tools").string());
  const auto unchecked = binder_n({"-n", "1", "A"});
  // A missing compiler means that the questions cannot be checked, not that they are wrong, so the
  // bind goes on and says so.
  EXPECT_EQ(unchecked.exit_status, 0) << unchecked.err;
  EXPECT_EQ(unchecked.err, std::string("binder: questions not checked: Free Pascal (fpc) is not installed; install it "
                                       "with: sudo apt-get install fp-compiler fp-units-rtl\n"));
  EXPECT_TRUE(unchecked.out.ends_with("built with 1\n")) << unchecked.out;
}

TEST_F(BindWithoutDialogs, ASecondUnitThatCannotBeWrittenLeavesTheFirstAsItWas) {
  // Question 1 has a unit that could be replaced without trouble. It must not be, since a test
  // with one new unit and one old one would mix two binds.
  write_bytes(dir.path() / "Q1OVR.PAS", "earlier unit 1\r\n");
  const struct {
    const char* name;
    // Puts the obstacle where the second unit should go.
    std::function<void()> make;
    std::string err;
  } cases[] = {
      {"a directory in its place", [&] { fs::create_directory(dir.path() / "Q2OVR.PAS"); },
       "binder: Failed to Create Q2OVR.PAS: Is a directory; no unit was replaced\n"},
      {"a write-protected unit in its place",
       [&] {
         write_bytes(dir.path() / "Q2OVR.PAS", "earlier unit 2\r\n");
         // With reading as the only permission, the unit there must not be replaced, even though
         // the directory itself would allow it.
         fs::permissions(dir.path() / "Q2OVR.PAS", fs::perms::owner_read);
       },
       "binder: Failed to Create Q2OVR.PAS: Permission denied; no unit was replaced\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all, because the case before may have left a directory of that name.
    fs::remove_all(dir.path() / "Q2OVR.PAS");
    c.make();
    // Taken after the obstacle is made, so it is part of what must be found unchanged.
    const std::set<std::string> before = testing_support::names_in(dir.path());
    const auto result = binder_n({"-n", "2", "A", "B"});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "earlier unit 1\r\n");
    EXPECT_EQ(testing_support::names_in(dir.path()), before);
    fs::permissions(dir.path() / "Q2OVR.PAS", fs::perms::owner_all);
  }
}

TEST_F(BindWithoutDialogs, AnIncludeFileWhosePathHoldsABraceIsRefusedBeforeAnyUnitIsWritten) {
  // The path goes between the braces of {$I ...}, where a closing brace would end the directive
  // early. Both braces are refused, the opening one too.
  for (const char* name : {"x{y.IN1", "x}y.IN1"}) {
    SCOPED_TRACE(name);
    write_bytes(dir.path() / name, sample_question("Question X"));
    // The good file comes first, so its unit would already be there if the names were looked at
    // one by one while writing.
    const auto result = binder_n({"-n", "2", "A", name});
    EXPECT_EQ(result.exit_status, 1);
    // The brace is the second character of both names, so name[1] is the one the message must
    // show.
    EXPECT_EQ(result.err, std::string("binder: ") + name + ": cannot be included: its name holds " + name[1] + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "Q1OVR.PAS"));
  }
}

TEST_F(BindWithoutDialogs, ASignalWhileTheQuestionsAreCheckedEndsBinderWithNothingReplacedOrLeft) {
  // A question whose every draw runs until its time is up.
  std::string text = sample_question("Question L");
  const std::string total = "R_TOTAL := I_APPLES*0.25;";
  // The loop never ends by itself, so the check of question 2 is certain to be still running when
  // the signal comes.
  write_bytes(dir.path() / "LOOP.IN1", text.replace(text.find(total), total.size(), "WHILE TRUE DO R_TOTAL := 1;"));
  write_bytes(dir.path() / "Q1OVR.PAS", "earlier unit 1\r\n");
  fs::create_directory(dir.path() / "tmp");
  const std::set<std::string> before = testing_support::names_in(dir.path());
  const std::string out = (dir.path() / "out.txt").string();
  // The checks make their directories under TMPDIR, so pointing it at an empty directory shows
  // whether one is left.
  const testing_support::ScopedEnv tmpdir("TMPDIR", (dir.path() / "tmp").string());
  // Every signal that would end binder, each as TERM does.
  for (const int sig : {SIGTERM, SIGUSR1, SIGALRM, SIGPIPE, SIGXCPU, SIGRTMIN + 1}) {
    SCOPED_TRACE(sig);
    const auto started = start_binder({"-n", "2", "A", "LOOP"}, 1, out);
    // Waits for binder to say that it has come to question 2. A signal sent sooner could arrive
    // before there is anything to clean up.
    ASSERT_TRUE(
        testing_support::eventually([&] { return read_bytes(out).find("Checking question 2") != std::string::npos; }));
    started->signal(sig);
    const testing_support::ProcessResult ended = started->wait();
    // The handler must let binder clean up and exit, so the process is not reported as killed by
    // the signal.
    ASSERT_EQ(ended.signal, 0) << "binder ends by itself";
    // The shells' way to show a signal in an exit status: SIGTERM is 15 and gives 143.
    EXPECT_EQ(ended.exit_status, 128 + sig);
    EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "earlier unit 1\r\n");
    std::set<std::string> after = testing_support::names_in(dir.path());
    // The output file was made after the names were taken, by the test itself, so it is left out
    // of the comparison.
    after.erase("out.txt");
    EXPECT_EQ(after, before) << "no unit is left beside its place";
    EXPECT_TRUE(fs::is_empty(dir.path() / "tmp")) << "the checks' directories are gone";
  }
}

TEST(BinderInit, CopiesTheKitIntoAnEmptyDirectoryWhereATestIsThenBuilt) {
  testing_support::TempDir dir;
  // The same command is given at the end of the test. Here, in an empty directory, it must fail
  // and point to --init; after the copy it must work.
  const auto missing = run_process({binder, "-n", "1", "SAMPLE"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.err,
            "binder: Could not find TPC.EXE aborting\nTo start a test here from the example kit: binder --init\n");

  const auto init = run_process({binder, "--init"});
  EXPECT_EQ(init.exit_status, 0) << init.err;
  EXPECT_EQ(init.err, "");
  // The build tree holds the kit where an installation does, beside the programs' folders.
  const fs::path kit = fs::canonical(fs::path(BINDER_PROGRAM).parent_path().parent_path() / "share/quill/testkit");
  EXPECT_NE(init.out.find("Example kit from " + kit.string() + ": "), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("Next: "), std::string::npos) << init.out;
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) {
    const std::string name = entry.path().filename().string();
    // Files whose names begin with a dot lie in the same directory of the source tree but are not
    // to be copied, so their absence is checked instead.
    if (name.starts_with(".")) {
      EXPECT_FALSE(fs::exists(dir.path() / name)) << name << " is the repository's, not the kit's";
      continue;
    }
    EXPECT_EQ(read_bytes(dir.path() / name), read_bytes(entry.path())) << name;
    // The permissions are compared too, since bytes alone would not show that a script had lost
    // its execute permission.
    EXPECT_EQ(fs::status(dir.path() / name).permissions(), entry.status().permissions()) << name;
  }
  const auto built = run_process({binder, "-n", "1", "SAMPLE"});
  EXPECT_EQ(built.exit_status, 0) << built.out << built.err;
  // The copy is complete enough to build from: the program is there, made with the kit's own
  // makefile.
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "STUDENT"));
}

TEST(BinderInit, KeepsEveryFileThatIsThereAndNamesIt) {
  testing_support::TempDir dir;
  write_bytes(dir.path() / "PROTOTYP.PAS", "unit PROTOovr; { the teacher's own }\r\n");
  // A directory with the name of a kit file. Whatever stands under the name is kept, not only a
  // file.
  fs::create_directory(dir.path() / "TPC.CFG");
  const auto init = run_process({binder, "--init"});
  EXPECT_EQ(init.exit_status, 0) << init.err;
  EXPECT_EQ(read_bytes(dir.path() / "PROTOTYP.PAS"), "unit PROTOovr; { the teacher's own }\r\n");
  EXPECT_TRUE(fs::is_directory(dir.path() / "TPC.CFG"));
  EXPECT_NE(init.out.find("PROTOTYP.PAS is here already: kept as it is\n"), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("TPC.CFG is here already: kept as it is\n"), std::string::npos) << init.out;
  // The two things put there beforehand are the only ones kept; SAMPLE.IN1 below shows that the
  // others were still copied.
  EXPECT_NE(init.out.find(", 2 kept.\n"), std::string::npos) << init.out;
  EXPECT_EQ(read_bytes(dir.path() / "SAMPLE.IN1"), read_bytes(QB_TESTKIT "/SAMPLE.IN1"));
  const auto again = run_process({binder, "--init"});
  EXPECT_EQ(again.exit_status, 0);
  // On a second run each name is taken, so nothing is copied, and that is a success as well.
  EXPECT_NE(again.out.find(": 0 files copied into "), std::string::npos) << again.out;
}

TEST_F(BindWithoutDialogs, AFailingMakeIsAFailure) {
  // The recipe ends with 3, but make reports its own failure as 2, and that is the number binder
  // passes on in its message. Its own exit status is 1.
  write_bytes(dir.path() / "TESTRUN1", "all:\n\t@echo compiling; exit 3\n");
  const auto result = binder_n({"-n", "1", "A"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_TRUE(result.out.ends_with("compiling\n")) << result.out;
  EXPECT_TRUE(result.err.ends_with("binder: make failed, exit status 2\n")) << result.err;
}

TEST_F(BindWithoutDialogs, AProcessorThatCannotStartIsAFailure) {
  // COMSPEC names the program through which make is started. The path does not exist, so starting
  // fails before make can run.
  const auto result = run_process({binder, "-n", "1", "A"}, {"COMSPEC=/no/such/shell"});
  EXPECT_EQ(result.exit_status, 1);
  // Compared whole: the system's reason is given, and no message about make failing follows it.
  EXPECT_EQ(result.err, "binder: cannot start /no/such/shell: No such file or directory\n");
}

// Follows two processes below make, the shell of the recipe and the sleep it starts, to see that a
// signal to binder alone reaches both.
TEST_F(BindWithoutDialogs, ASignalGoesToMakeAndEverythingItStartedAndBinderEndsOnceMakeHas) {
  // The recipe's shell notes its process and waits on a process of its own.
  write_bytes(dir.path() / "TESTRUN1", "all:\n\t@echo $$$$ > recipe.pid; sleep 60 & echo $$! > sleeper.pid; wait\n");
  for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGUSR1, SIGXCPU}) {
    SCOPED_TRACE(::strsignal(sig));
    // The files of the round before are removed, so the wait below cannot be satisfied by old
    // process numbers.
    fs::remove(dir.path() / "recipe.pid");
    fs::remove(dir.path() / "sleeper.pid");
    const std::string err = (dir.path() / "err.txt").string();
    const auto started = start_binder({"-n", "1", "A"}, 2, err);
    long recipe = 0, sleeper = 0;
    // Waits until both numbers can be read. A file that exists but is still empty fails to give a
    // number and is tried again.
    ASSERT_TRUE(testing_support::eventually([&] {
      return (std::ifstream(dir.path() / "recipe.pid") >> recipe) && (std::ifstream(dir.path() / "sleeper.pid") >> sleeper);
    }));
    // Sent to binder only; passing it on to make and what make started is what the test is about.
    started->signal(sig);
    const testing_support::ProcessResult ended = started->wait();
    // Binder must end by exiting, so that it can give its last message, and not be ended by the
    // signal itself.
    ASSERT_EQ(ended.signal, 0) << "binder ends by itself";
    EXPECT_EQ(ended.exit_status, 128 + sig);
    // The end of the output only, since make may have had something to say before. The signal is
    // given by number and by the system's name for it.
    EXPECT_TRUE(read_bytes(err).ends_with("binder: ended by signal " + std::to_string(sig) + " (" + ::strsignal(sig) + ")\n"))
        << read_bytes(err);
    // Signal 0 is not delivered and only asks whether the process exists, so kill fails once it is
    // gone. The question is repeated for a while, because a process that has ended still exists
    // until its parent has collected it.
    for (const long p : {recipe, sleeper})
      EXPECT_TRUE(testing_support::eventually([p] { return ::kill(static_cast<pid_t>(p), 0) != 0; })) << p;
  }
}

}  // namespace
