// quill's command line read into what it asks for: the editor, the check or the export, with
// their options in each spelling getopt_long takes, and the command lines quill refuses.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "toolkit/system/command_line.h"

namespace {

using exporting::ExportFormat;
using KUPROCS::QuillCommand;
using KUPROCS::QuillMode;

// Reads `arguments` as the command line after the program's name.
QuillCommand read(const std::vector<std::string>& arguments) {
  // Option parsing starts at the second word, so the program's name has to stand first or the
  // first argument would be skipped.
  std::vector<std::string> words = {"quill"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into the strings of words, so words must be complete before this loop and
  // outlive the call. They are not const because getopt_long takes char* and may reorder the
  // array.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // C programs expect a null pointer after the last argument. It is not counted, which is why the
  // size passed below is that of words and not of argv.
  argv.push_back(nullptr);
  return KUPROCS::read_quill_command_line(static_cast<int>(words.size()), argv.data());
}

// The quotes keep an empty argument or one with blanks visible in a failure message.
std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) text += "'" + a + "' ";
  return text;
}

// No operand leaves the question unset rather than empty, which is how the editor can tell a new
// question from a named one.
TEST(QuillCommandLine, WithoutOptionsEditsTheQuestionNamedOrANewOne) {
  const QuillCommand none = read({});
  EXPECT_EQ(none.mode, QuillMode::edit);
  EXPECT_FALSE(none.question);
  const QuillCommand named = read({"Q1"});
  EXPECT_EQ(named.mode, QuillMode::edit);
  EXPECT_EQ(named.question, "Q1");
}

// Whichever of the two stands later decides, and it also replaces a check or an export asked for
// earlier on the line. The operands are still counted: --help with two questions is refused in the
// Editor faults below.
TEST(QuillCommandLine, HelpAndVersionTheLastOfThemWinsOverWhatElseIsAsked) {
  for (const auto& [arguments, mode] :
       {std::pair{std::vector<std::string>{"--help"}, QuillMode::help},
        {{"-h", "Q1"}, QuillMode::help},
        {{"-V"}, QuillMode::version},
        {{"--help", "--version"}, QuillMode::version},
        {{"--version", "-h"}, QuillMode::help},
        {{"--check", "Q1.LIB", "--help"}, QuillMode::help},
        {{"--export", "gift", "Q1.LIB", "--version"}, QuillMode::version}})
    EXPECT_EQ(read(arguments).mode, mode) << joined(arguments);
}

// The row with --draws before --check shows that the order is free, so whether an option suits the
// mode can be settled only after the whole line is read.
TEST(QuillCommandLine, CheckDrawsAThousandTimesUnlessToldInEitherSpellingAndAnyOrder) {
  struct {
    std::vector<std::string> arguments;
    std::size_t draws;
  } const cases[] = {
      {{"--check", "Q1.LIB"}, check::kDefaultDraws},
      {{"--check=Q1.LIB"}, check::kDefaultDraws},
      {{"--check", "Q1.LIB", "--draws", "50"}, 50},
      {{"--check=Q1.LIB", "--draws=3"}, 3},
      {{"--draws", "3", "--check", "Q1.LIB"}, 3},
      {{"--check", "Q1.LIB", "--draws", "1"}, 1},
      {{"--check", "Q1.LIB", "--draws", "100000"}, check::kMaxDraws},
  };
  for (const auto& c : cases) {
    const QuillCommand command = read(c.arguments);
    EXPECT_EQ(command.mode, QuillMode::check) << joined(c.arguments);
    // A file attached with = and one given as a separate word must end up in the same list.
    EXPECT_EQ(command.libraries, std::vector<std::string>{"Q1.LIB"}) << joined(c.arguments);
    EXPECT_EQ(command.checking.draws, c.draws) << joined(c.arguments);
  }
  // The table compares the default with the constant itself and would follow a change of it; this
  // line ties the constant to the thousand of the test's name.
  EXPECT_EQ(check::kDefaultDraws, 1000u);
}

// Both modes gather their files in one list. A repeated --check adds no second mode and does not
// start the list again, and files that stand before the option count as well.
TEST(QuillCommandLine, CheckAndExportTakeSeveralFilesInTheOrderGiven) {
  const std::vector<std::string> three = {"Q1.LIB", "Q2.LIB", "Q3.LIB"};
  // Options stand anywhere among the files, as GNU programs take them, and -- ends them.
  for (const auto& arguments : {std::vector<std::string>{"--check", "Q1.LIB", "Q2.LIB", "Q3.LIB"},
                                {"--check=Q1.LIB", "--draws", "5", "Q2.LIB", "Q3.LIB"},
                                {"--check", "Q1.LIB", "--check", "Q2.LIB", "Q3.LIB"},
                                {"--check", "--draws", "2", "Q1.LIB", "Q2.LIB", "Q3.LIB"},
                                {"Q1.LIB", "Q2.LIB", "--check", "Q3.LIB", "--seed", "4"}}) {
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.mode, QuillMode::check) << joined(arguments);
    EXPECT_EQ(command.libraries, three) << joined(arguments);
  }
  // After -- even a word spelled like an option is a file, so --draws here neither asks for a
  // number nor is refused.
  EXPECT_EQ(read({"--check", "--", "-Q1.LIB", "--draws"}).libraries, (std::vector<std::string>{"-Q1.LIB", "--draws"}));
  // The format is the argument of --export, so all the files are operands. The word after -o or
  // --draws belongs to that option and must not slip into the list.
  for (const auto& arguments : {std::vector<std::string>{"--export", "gift", "Q1.LIB", "Q2.LIB", "Q3.LIB"},
                                {"Q1.LIB", "--export=moodle-xml", "Q2.LIB", "-o", "T.xml", "Q3.LIB"},
                                {"--export", "pdf", "Q1.LIB", "Q2.LIB", "-o", "T.pdf", "Q3.LIB", "--draws", "2"}}) {
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.mode, QuillMode::export_bank) << joined(arguments);
    EXPECT_EQ(command.exporting.libraries, three) << joined(arguments);
  }
}

// The seed is optional, so a run without one can be told from a run with any number, 0 included.
// The time per draw has a default instead and is always set.
TEST(QuillCommandLine, CheckTakesASeedAndATimePerDrawOfTwoSecondsUnlessTold) {
  const QuillCommand plain = read({"--check", "Q1.LIB"});
  EXPECT_FALSE(plain.checking.seed);
  EXPECT_EQ(plain.checking.draw_time, std::chrono::seconds(2));
  const QuillCommand rerun = read({"--check", "Q1.LIB", "--seed", "1751958554", "--draws=1", "--draw-time=0.5"});
  EXPECT_EQ(rerun.checking.seed, 1751958554u);
  EXPECT_EQ(rerun.checking.draws, 1u);
  EXPECT_EQ(rerun.checking.draw_time, std::chrono::milliseconds(500));
}

// Seconds are read as decimal digits with at most one point and rounded to the nearest
// millisecond: 1.0004 gives 1000, and 1.0005, halfway, goes up to 1001. Digits may be left out on
// one side of the point, and leading zeros change nothing.
TEST(QuillCommandLine, TheTimePerDrawIsSecondsFromATenthToAMinute) {
  struct {
    const char* given;
    long long ms;
  } const cases[] = {{"0.1", 100}, {"60", 60'000}, {"2.5", 2500}, {"0.25", 250}, {".5", 500}, {"3.", 3000},
                     {"1.0004", 1000}, {"1.0005", 1001}, {"007", 7000}};
  // The check and the export keep their options apart, so the same word is read in both modes to
  // show that each gets the value. The count is in milliseconds.
  for (const auto& c : cases) {
    EXPECT_EQ(read({"--export", "gift", "Q1.LIB", "--draw-time", c.given}).exporting.draw_time.count(), c.ms) << c.given;
    EXPECT_EQ(read({"--check", "Q1.LIB", "--draw-time", c.given}).checking.draw_time.count(), c.ms) << c.given;
  }
  EXPECT_EQ(read({"--export", "gift", "Q1.LIB"}).exporting.draw_time, std::chrono::seconds(2));
}

// An export draws 20 times where the check draws 1000, so the two defaults must stay separate.
// Seed and output are left unset here, and the code that runs the export has to choose for them.
TEST(QuillCommandLine, ExportDefaultsToTwentyDrawsOfAMomentsSeedOnStandardOutput) {
  const QuillCommand command = read({"--export", "gift", "Q1.LIB"});
  EXPECT_EQ(command.mode, QuillMode::export_bank);
  EXPECT_EQ(command.exporting.format, ExportFormat::gift);
  EXPECT_EQ(command.exporting.libraries, std::vector<std::string>{"Q1.LIB"});
  EXPECT_EQ(command.exporting.draws, 20u);
  EXPECT_FALSE(command.exporting.seed);
  EXPECT_FALSE(command.exporting.output);
}

// Five spellings of one request must give the same command. Among them are the short option with
// its argument attached, -obank.xml, and a line whose options all come before --export, the option
// they depend on.
TEST(QuillCommandLine, ExportTakesEachOptionInEitherSpellingAndInAnyOrder) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--export", "moodle-xml", "Q1.LIB", "--draws", "5", "--seed", "77", "-o", "bank.xml"},
        {"--export", "moodle-xml", "--seed=77", "-obank.xml", "Q1.LIB", "--draws=5"},
        {"--export", "moodle-xml", "-o", "bank.xml", "--draws", "5", "Q1.LIB", "--seed", "77"},
        {"Q1.LIB", "--export=moodle-xml", "--output", "bank.xml", "--draws", "5", "--seed", "77"},
        {"--seed", "77", "--output=bank.xml", "--draws=5", "--export", "moodle-xml", "Q1.LIB"}}) {
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.mode, QuillMode::export_bank) << joined(arguments);
    EXPECT_EQ(command.exporting.format, ExportFormat::moodle_xml) << joined(arguments);
    EXPECT_EQ(command.exporting.libraries, std::vector<std::string>{"Q1.LIB"}) << joined(arguments);
    EXPECT_EQ(command.exporting.draws, 5u) << joined(arguments);
    EXPECT_EQ(command.exporting.seed, 77u) << joined(arguments);
    EXPECT_EQ(command.exporting.output, "bank.xml") << joined(arguments);
  }
}

// The check's choices are a member of the command and the export's are a member of its export
// options, so each mode is read and tested in its own place, with the option and without it.
TEST(QuillCommandLine, ChoicesGoWithTheCheckAndEveryExportAnywhereOnTheLineAndOnlyWhenAsked) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--check", "Q1.LIB", "--choices"},
        {"--choices", "--check", "Q1.LIB", "Q2.LIB"},
        {"--check=Q1.LIB", "--draws", "5", "--choices", "--seed", "1"}}) {
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.mode, QuillMode::check) << joined(arguments);
    // This has to be an ASSERT: the next check reads through the optional, which must not be done
    // when it is empty.
    ASSERT_TRUE(command.choices) << joined(arguments);
    // Shown as the paper shows numbers: to the two decimals a reply within 0.005 needs.
    EXPECT_EQ(command.choices->decimals, 2u) << joined(arguments);
  }
  EXPECT_FALSE(read({"--check", "Q1.LIB"}).choices);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--export", "gift", "Q1.LIB", "--choices"},
        {"--choices", "--export=moodle-xml", "Q1.LIB", "Q2.LIB"},
        {"--export", "pdf", "Q1.LIB", "--choices", "-o", "T.pdf", "--space", "0"}}) {
    // The option goes with all three formats, unlike --space in the last row, which belongs to pdf
    // alone.
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.mode, QuillMode::export_bank) << joined(arguments);
    EXPECT_TRUE(command.exporting.choices) << joined(arguments);
  }
  EXPECT_FALSE(read({"--export", "gift", "Q1.LIB"}).exporting.choices);
}

// Both ends of each range are taken, and the Export faults hold the neighbours just outside: -1
// and 4294967296 for the seed, 0 and 100001 for the draws. A seed of 0 is a given seed, not a
// missing one.
TEST(QuillCommandLine, ExportTakesTheWholeRangeOfSeedsAndDraws) {
  const QuillCommand lowest = read({"--export", "gift", "Q1.LIB", "--seed", "0", "--draws", "1"});
  EXPECT_EQ(lowest.exporting.seed, 0u);
  EXPECT_EQ(lowest.exporting.draws, 1u);
  const QuillCommand highest = read({"--export", "gift", "Q1.LIB", "--seed", "4294967295", "--draws", "100000"});
  EXPECT_EQ(highest.exporting.seed, 4294967295u);
  EXPECT_EQ(highest.exporting.draws, check::kMaxDraws);
}

TEST(QuillCommandLine, APaperIsA4WithTheTitleOfItsFileUnlessToldAndTakesEveryOptionOfTheExport) {
  // The output is named even in the plain case, because a paper without -o is refused.
  const QuillCommand plain = read({"--export", "pdf", "Q1.LIB", "-o", "TEST.pdf"});
  EXPECT_EQ(plain.mode, QuillMode::export_bank);
  EXPECT_EQ(plain.exporting.format, ExportFormat::pdf);
  EXPECT_EQ(plain.exporting.libraries, std::vector<std::string>{"Q1.LIB"});
  EXPECT_EQ(plain.exporting.output, "TEST.pdf");
  EXPECT_EQ(plain.exporting.paper_size, paper::PaperSize::a4);
  // The title stays unset, so the parser does not make one up from the file's name; that is left
  // to the code that writes the paper.
  EXPECT_FALSE(plain.exporting.title);
  EXPECT_EQ(plain.exporting.draws, 20u);
  // Six lines of room, both sides of each sheet, the key after the versions.
  EXPECT_EQ(plain.exporting.working_lines, 6u);
  EXPECT_FALSE(plain.exporting.single_sided);
  EXPECT_FALSE(plain.exporting.key_output);
  // The second line gives the same request with attached arguments, another order and the size as
  // Letter. A lone - is kept as the output's name, as is; the parser does not turn it into an
  // unset output.
  for (const auto& arguments :
       {std::vector<std::string>{"--export", "pdf", "Q1.LIB", "--paper", "letter", "--title", "Week 3", "--draws", "30",
                                 "--seed", "7", "--space", "12", "--single-sided", "--key", "KEY.pdf", "-o", "-"},
        {"--title=Week 3", "-o-", "--paper=Letter", "--key=KEY.pdf", "Q1.LIB", "--seed=7", "--single-sided",
         "--export=pdf", "--space=12", "--draws=30"}}) {
    const QuillCommand command = read(arguments);
    EXPECT_EQ(command.exporting.format, ExportFormat::pdf) << joined(arguments);
    EXPECT_EQ(command.exporting.paper_size, paper::PaperSize::letter) << joined(arguments);
    EXPECT_EQ(command.exporting.title, "Week 3") << joined(arguments);
    EXPECT_EQ(command.exporting.output, "-") << joined(arguments);
    EXPECT_EQ(command.exporting.draws, 30u) << joined(arguments);
    EXPECT_EQ(command.exporting.seed, 7u) << joined(arguments);
    EXPECT_EQ(command.exporting.working_lines, 12u) << joined(arguments);
    EXPECT_TRUE(command.exporting.single_sided) << joined(arguments);
    EXPECT_EQ(command.exporting.key_output, "KEY.pdf") << joined(arguments);
  }
  // Sizes in any case, and room from none to thirty lines.
  for (const auto& [size, expected] : {std::pair{"a4", paper::PaperSize::a4}, {"A4", paper::PaperSize::a4},
                                      {"LETTER", paper::PaperSize::letter}, {"letter", paper::PaperSize::letter}})
    EXPECT_EQ(read({"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--paper", size}).exporting.paper_size, expected)
        << size;
  // Zero lines is a real choice and not a request for the default of six. Thirty is the most; 31
  // is refused in the Paper faults.
  for (const std::size_t lines : {0u, 30u}) {
    const QuillCommand command = read({"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--space", std::to_string(lines)});
    EXPECT_EQ(command.exporting.working_lines, lines);
  }
  // A title keeps its bytes, in the locale's character set, and its blanks.
  EXPECT_EQ(read({"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", " Caf\xE9 "}).exporting.title, " Caf\xE9 ");
}

// One refused command line and the full text of its message. A change of wording in the parser has
// to be made in these tables too.
struct FaultCase {
  std::vector<std::string> arguments;
  const char* message;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of FaultCase.
// Without it a failing case would be shown as raw bytes instead of its command line.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << joined(c.arguments); }

// The test body below runs once for every case of the suites that follow, so a new fault needs a
// row in one of them and no new code.
class QuillCommandLineFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(QuillCommandLineFaults, AreAUsageErrorThatNamesTheFault) {
  try {
    read(GetParam().arguments);
    // Reached only when the command line was accepted. Without this line a fault that went
    // unnoticed would pass the test, since the check on the message sits in the handler.
    ADD_FAILURE() << "taken: " << joined(GetParam().arguments);
  } catch (const tk::UsageError& e) {
    // The whole message is compared, not a part of it. An exception of another type is not caught
    // here and fails the test by itself.
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The file attached to --results= goes to the front of the list, even before an operand that
// stands earlier: ann --results=Q1.LIB Q2.LIB gives Q1.LIB, ann, Q2.LIB. Given as a separate word,
// the file is an operand like the others. When --csv follows --results directly, it is read as an
// option and not as the file.
TEST(QuillCommandLine, ResultsTakeItsFileThenTheOperandsInOrderAndACsvFile) {
  struct {
    std::vector<std::string> arguments;
    std::vector<std::string> files;
    std::optional<std::string> csv;
  } const cases[] = {
      {{"--results", "Q1.LIB"}, {"Q1.LIB"}, std::nullopt},
      {{"--results", "Q1.LIB", "ann", "bob/STUDENT.LOG"}, {"Q1.LIB", "ann", "bob/STUDENT.LOG"}, std::nullopt},
      {{"ann", "--results=Q1.LIB", "--csv", "class.csv", "Q2.LIB"}, {"Q1.LIB", "ann", "Q2.LIB"}, "class.csv"},
      {{"--csv=class.csv", "--results", "STUDENT.LOG"}, {"STUDENT.LOG"}, "class.csv"},
      {{"--results", "--csv", "class.csv", "Q1.LIB", "--", "-ann"}, {"Q1.LIB", "-ann"}, "class.csv"},
  };
  for (const auto& c : cases) {
    const QuillCommand command = read(c.arguments);
    EXPECT_EQ(command.mode, QuillMode::results) << joined(c.arguments);
    EXPECT_EQ(command.results.files, c.files) << joined(c.arguments);
    // The name is optional too: without --csv it must be unset, not an empty string, which is
    // refused as a name.
    EXPECT_EQ(command.results.csv, c.csv) << joined(c.arguments);
  }
}

// An empty name after = counts as no name at all. Options that belong to another mode are refused
// rather than ignored, and the message names the mode they go with; two modes on one line are
// refused as well, whatever the files.
INSTANTIATE_TEST_SUITE_P(
    Results, QuillCommandLineFaults,
    ::testing::Values(FaultCase{{"--results"}, "--results needs the name of a question library file or a log"},
                      FaultCase{{"--results="}, "--results needs the name of a question library file or a log"},
                      FaultCase{{"--results", "Q1.LIB", "--csv="}, "--csv needs a file name"},
                      FaultCase{{"--csv", "class.csv", "Q1.LIB"}, "--csv goes with --results"},
                      FaultCase{{"--results", "Q1.LIB", "--check", "Q1.LIB"}, "--results and --check go one at a time"},
                      FaultCase{{"--results", "Q1.LIB", "--export", "gift"}, "--results and --export go one at a time"},
                      FaultCase{{"--results", "Q1.LIB", "--draws", "5"}, "--draws goes with --check or --export"},
                      FaultCase{{"--results", "Q1.LIB", "--seed", "5"}, "--seed goes with --check or --export"},
                      FaultCase{{"--results", "Q1.LIB", "-o", "r.txt"}, "-o goes with --export"},
                      FaultCase{{"--results", "Q1.LIB", "--choices"}, "--choices goes with --check or --export"}));

// Without a mode option the line is for the editor, which takes one question, so the options of
// the other modes are faults here. The long --output is reported under its short name -o. A switch
// without an argument refuses =yes even when the rest of the line is right.
INSTANTIATE_TEST_SUITE_P(
    Editor, QuillCommandLineFaults,
    ::testing::Values(FaultCase{{"Q1", "Q2"}, "one question at a time, not 2"},
                      FaultCase{{"--help", "Q1", "Q2"}, "one question at a time, not 2"},
                      FaultCase{{"--bogus"}, "unknown option --bogus"},
                      FaultCase{{"--draws", "5", "Q1"}, "--draws goes with --check or --export"},
                      FaultCase{{"--seed", "5"}, "--seed goes with --check or --export"},
                      FaultCase{{"--draw-time", "5", "Q1"}, "--draw-time goes with --check or --export"},
                      FaultCase{{"-o", "bank.gift", "Q1"}, "-o goes with --export"},
                      FaultCase{{"--output=bank.gift"}, "-o goes with --export"},
                      FaultCase{{"--choices", "Q1"}, "--choices goes with --check or --export"},
                      FaultCase{{"--choices=yes", "--check", "Q1.LIB"}, "option --choices takes no argument"}));

// In --check --draws 2 the 2 is the number of draws, so no file is left. A file whose name begins
// with a dash is read as an option unless -- stands before it. The limits on the time are close:
// 0.09 is 90 ms against a least of 100, and 60.001 is one millisecond too long.
INSTANTIATE_TEST_SUITE_P(
    Check, QuillCommandLineFaults,
    ::testing::Values(FaultCase{{"--check"}, "--check needs the name of a question library file"},
                      FaultCase{{"--check="}, "--check needs the name of a question library file"},
                      FaultCase{{"--check", "--draws", "2"}, "--check needs the name of a question library file"},
                      FaultCase{{"--check", "-dash.LIB"}, "unknown option -dash.LIB"},
                      FaultCase{{"--check", "Q1.LIB", "--draws", "0"},
                                "--draws takes a number from 1 to 100000, not '0'"},
                      FaultCase{{"--check", "Q1.LIB", "--draws", "x"},
                                "--draws takes a number from 1 to 100000, not 'x'"},
                      FaultCase{{"--check", "Q1.LIB", "--draws"}, "option --draws needs an argument"},
                      FaultCase{{"--check", "Q1.LIB", "--export", "gift"}, "--check and --export go one at a time"},
                      FaultCase{{"--check", "Q1.LIB", "--seed", "-7"},
                                "--seed takes a number from 0 to 4294967295, not '-7'"},
                      FaultCase{{"--check", "Q1.LIB", "--draw-time", "0.09"},
                                "--draw-time takes seconds from 0.1 to 60, not '0.09'"},
                      FaultCase{{"--check", "Q1.LIB", "--draw-time", "60.001"},
                                "--draw-time takes seconds from 0.1 to 60, not '60.001'"},
                      FaultCase{{"--check", "Q1.LIB", "-o", "report.txt"}, "-o goes with --export"}));

// A missing argument and an empty one are different faults: -o at the end of the line lacks its
// argument, while -o with an empty word lacks a file name. Numbers must be digits to the end, so
// 12x and 2s fail, and 1e1 is refused although it would mean 10, which is in range. In --seed -1
// the -1 is taken as the seed's argument and then found out of range.
INSTANTIATE_TEST_SUITE_P(
    Export, QuillCommandLineFaults,
    ::testing::Values(
        FaultCase{{"--export"}, "option --export needs an argument"},
        FaultCase{{"--export", "qti", "Q1.LIB"}, "unknown export format 'qti': gift, moodle-xml or pdf"},
        FaultCase{{"--export", "gift"}, "--export needs a question library file"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draws"}, "option --draws needs an argument"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draws", "0"}, "--draws takes a number from 1 to 100000, not '0'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draws=12x"}, "--draws takes a number from 1 to 100000, not '12x'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draws", "100001"},
                  "--draws takes a number from 1 to 100000, not '100001'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draws", "none"},
                  "--draws takes a number from 1 to 100000, not 'none'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--seed", "-1"},
                  "--seed takes a number from 0 to 4294967295, not '-1'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--seed", "4294967296"},
                  "--seed takes a number from 0 to 4294967295, not '4294967296'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "0"}, "--draw-time takes seconds from 0.1 to 60, not '0'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "61"}, "--draw-time takes seconds from 0.1 to 60, not '61'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "-1"}, "--draw-time takes seconds from 0.1 to 60, not '-1'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "1e1"},
                  "--draw-time takes seconds from 0.1 to 60, not '1e1'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "2s"}, "--draw-time takes seconds from 0.1 to 60, not '2s'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "."}, "--draw-time takes seconds from 0.1 to 60, not '.'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time", "1.2.3"},
                  "--draw-time takes seconds from 0.1 to 60, not '1.2.3'"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--draw-time="}, "--draw-time takes seconds from 0.1 to 60, not ''"},
        FaultCase{{"--export", "gift", "Q1.LIB", "-o", ""}, "-o needs a file name"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--output="}, "-o needs a file name"},
        FaultCase{{"--export", "gift", "Q1.LIB", "-o"}, "option -o needs an argument"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--verbose"}, "unknown option --verbose"}));

// A title of blanks and tabs alone counts as no text, though blanks around a real title are kept.
// A line break is refused anywhere in it, at the very end too, and a carriage return counts as
// one. The last seven rows give a paper's options to other modes and formats: each is refused by
// name, even with a value that would be right for a paper.
INSTANTIATE_TEST_SUITE_P(
    Paper, QuillCommandLineFaults,
    ::testing::Values(
        FaultCase{{"--export", "pdf", "Q1.LIB"}, "--export pdf needs -o TEST.pdf (-o - for standard output)"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "Q2.LIB"}, "--export pdf needs -o TEST.pdf (-o - for standard output)"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--paper", "a5"}, "unknown paper size 'a5': a4 or letter"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--paper"}, "option --paper needs an argument"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", ""}, "--title needs a text"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", "   "}, "--title needs a text"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", " \t "}, "--title needs a text"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", "Week 3\nfractions"},
                  "--title is one line: it holds a line break"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--title", "Week 3\r"},
                  "--title is one line: it holds a line break"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--space", "31"},
                  "--space takes a number from 0 to 30, not '31'"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--space", "-1"},
                  "--space takes a number from 0 to 30, not '-1'"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--key", ""}, "--key needs a file name"},
        FaultCase{{"--export", "pdf", "Q1.LIB", "-o", "T.pdf", "--single-sided=yes"},
                  "option --single-sided takes no argument"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--space", "3"}, "--space goes with --export pdf"},
        FaultCase{{"--export", "moodle-xml", "Q1.LIB", "--single-sided"}, "--single-sided goes with --export pdf"},
        FaultCase{{"--check", "Q1.LIB", "--key", "K.pdf"}, "--key goes with --export pdf"},
        FaultCase{{"--export", "gift", "Q1.LIB", "--paper", "a4"}, "--paper goes with --export pdf"},
        FaultCase{{"--export", "moodle-xml", "Q1.LIB", "--title", "T"}, "--title goes with --export pdf"},
        FaultCase{{"--check", "Q1.LIB", "--paper", "letter"}, "--paper goes with --export pdf"},
        FaultCase{{"--title", "T", "Q1"}, "--title goes with --export pdf"}));

}  // namespace
