// The example test kit: its makefiles build a test program with Free Pascal from the question
// units binder writes, and the program asks, judges and keeps each question's values in a .SAV file.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_bytes;
using testing_support::write_bytes;

namespace fs = std::filesystem;

const std::string remark = "That is the number of apples";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool fpc_on_path() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::error_code ec;
    const fs::path fpc = fs::path(dir.empty() ? "." : dir) / "fpc";
    if (fs::is_regular_file(fpc, ec) && ::access(fpc.c_str(), X_OK) == 0) return true;
  }
  return false;
}

struct Outcome {
  int status;
  std::string output;
};

// Runs `argv` in the current directory with `input` on standard input and `environment`
// (NAME=value) in its environment: its output and its errors as one.
Outcome run(const std::vector<std::string>& argv, const std::string& input = "",
            const std::vector<std::string>& environment = {}) {
  testing_support::ProcessOptions options;
  options.input = input;
  options.environment = environment;
  options.errors_to_output = true;
  const testing_support::ProcessResult ran = testing_support::run_process(argv, options);
  return {ran.exit_status, ran.out};
}

// The kit's files copied into `dir`, with the first `questions` question units for the sample
// question. The fixtures sample_q<n>ovr.pas hold, byte for byte, what binder writes from
// PROTOTYP.PAS for question n, except that the include line names the .IN1 file @IN1_PATH@.
void set_up_kit(const fs::path& dir, int questions) {
  for (const auto& entry : fs::directory_iterator(TESTKIT_DIR)) fs::copy(entry.path(), dir / entry.path().filename());
  for (int n = 1; n <= questions; ++n) {
    std::string unit = read_bytes(fs::path(TESTKIT_FIXTURES) / ("sample_q" + std::to_string(n) + "ovr.pas"));
    const std::string placeholder = "@IN1_PATH@";
    const auto at = unit.find(placeholder);
    ASSERT_NE(at, std::string::npos);
    unit.replace(at, placeholder.size(), (dir / "SAMPLE.IN1").string());
    write_bytes(dir / ("Q" + std::to_string(n) + "OVR.PAS"), unit);
  }
}

void build(const std::string& makefile, const std::string& program = "STUDENT",
           const std::vector<std::string>& environment = {}) {
  ASSERT_TRUE(fpc_on_path()) << "Free Pascal (fpc) is not on PATH; the test kit cannot be built without it";
  const Outcome made = run({"make", "-f" + makefile}, "", environment);
  ASSERT_EQ(made.status, 0) << made.output;
  ASSERT_TRUE(fs::exists(program)) << made.output;
}

std::string question_text(int apples) {
  return "What do " + std::to_string(apples) + " apples at 0.25 each cost?";
}

// A .SAV file of the sample question: the apples, their price and the fruit, one to a line.
std::string saved_values(int apples) {
  std::ostringstream text;
  text << apples << '\n' << apples * 0.25 << '\n' << "apples\n";
  return text.str();
}

TEST(TestKit, OneQuestionIsAskedJudgedAndRepeatedWithItsSavedValues) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 1));
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN1"));

  const Outcome first = run({"./STUDENT"}, "Ann\n0\n");
  EXPECT_EQ(first.status, 0) << first.output;
  const auto saved = lines_of(read_bytes("Q1.SAV"));
  ASSERT_EQ(saved.size(), 3u) << read_bytes("Q1.SAV");
  const int apples = std::stoi(saved[0]);
  EXPECT_TRUE(apples >= 2 && apples <= 11) << saved[0];
  EXPECT_DOUBLE_EQ(std::stod(saved[1]), apples * 0.25);
  EXPECT_EQ(saved[2], "apples");
  EXPECT_NE(first.output.find(question_text(apples)), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("Wrong."), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find(remark), std::string::npos) << "0 matches no wrong answer\n" << first.output;

  // Values the sample's formulas never make: only a restore from the .SAV file can show them.
  write_bytes("Q1.SAV", saved_values(37));
  const Outcome wrong = run({"./STUDENT"}, "Ann\n37\n");
  EXPECT_NE(wrong.output.find(question_text(37)), std::string::npos) << wrong.output;
  EXPECT_NE(wrong.output.find("Wrong.\n" + remark + "\n"), std::string::npos) << wrong.output;

  const Outcome right = run({"./STUDENT"}, "Ann\n9.25\n");
  EXPECT_EQ(right.status, 0) << right.output;
  EXPECT_NE(right.output.find(question_text(37)), std::string::npos) << right.output;
  EXPECT_NE(right.output.find("Right."), std::string::npos) << right.output;
  EXPECT_EQ(right.output.find(remark), std::string::npos) << right.output;
  EXPECT_NE(right.output.find("Right answers: 1 of 1."), std::string::npos) << right.output;
  EXPECT_EQ(read_bytes("Q1.SAV"), saved_values(37)) << "a repeat leaves the saved values as they are";

  const std::string log = read_bytes("STUDENT.LOG");
  EXPECT_NE(log.find("I_APPLES = 37\n"), std::string::npos) << log;
  EXPECT_NE(log.find("student answer = 9.25\nright\n"), std::string::npos) << log;
}

TEST(TestKit, TwoQuestionUnitsLinkTogetherAndKeepSeparateSavFiles) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 2));
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN2"));

  const Outcome first = run({"./STUDENT"}, "Ann\n0\n0\n");
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("Question 2"), std::string::npos) << first.output;
  ASSERT_TRUE(fs::exists("Q1.SAV") && fs::exists("Q2.SAV"));

  write_bytes("Q1.SAV", saved_values(5));
  write_bytes("Q2.SAV", saved_values(37));
  const Outcome second = run({"./STUDENT"}, "Ann\n1.25\n37\n");
  const auto split = second.output.find("Question 2");
  ASSERT_NE(split, std::string::npos) << second.output;
  const std::string one = second.output.substr(0, split);
  const std::string two = second.output.substr(split);
  EXPECT_NE(one.find(question_text(5)), std::string::npos) << second.output;
  EXPECT_NE(one.find("Right."), std::string::npos) << second.output;
  EXPECT_NE(two.find(question_text(37)), std::string::npos) << second.output;
  EXPECT_NE(two.find("Wrong.\n" + remark + "\n"), std::string::npos) << second.output;
  EXPECT_NE(two.find("Right answers: 1 of 2."), std::string::npos) << second.output;
}

// One record of the sample question in the log, after its time stamp: the trace block of the .IN1
// file, then the kit's lines, for `apples` whose .SAV file saved_values wrote.
std::string logged_record(const std::string& unit, const std::string& name, int apples, const std::string& reply,
                          bool right) {
  char total[64], shown[16];
  std::snprintf(total, sizeof total, "% .16E", apples * 0.25);
  std::string real = total;
  // Pascal writes the exponent with three digits.
  real.insert(real.size() - 2, "0");
  std::snprintf(shown, sizeof shown, "%.2f", apples * 0.25);
  const std::string n = std::to_string(apples);
  std::string saved;
  for (const std::string& line : lines_of(saved_values(apples))) saved += "saved value = " + line + "\n";
  return " " + question_text(apples) + " \nI_APPLES = " + n + "\nR_TOTAL = " + real + "\nanswer = " + real +
         "\nquestion unit = " + unit + "\nstudent name = " + name + "\n" + saved + "student answer = " + reply + "\n" +
         (right ? "right" : "wrong") + "\nI_APPLES = " + n + "\nR_TOTAL = " + shown + "\nR_TOTAL = " + shown + "\n";
}

// The records of a log without their time stamps, which must stand first in each.
std::vector<std::string> records_of(const std::string& log) {
  std::vector<std::string> records;
  const std::regex stamp("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$");
  for (const std::string& line : lines_of(log)) {
    if (std::regex_match(line, stamp))
      records.emplace_back();
    else if (records.empty())
      ADD_FAILURE() << "a log that does not begin with a time stamp:\n" << log;
    else
      records.back() += line + "\n";
  }
  return records;
}

TEST(TestKit, TheStudentGivesANameFirstAndEachRecordNamesItsUnitTheStudentAndTheSavedValues) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 2));
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN2"));
  write_bytes("Q1.SAV", saved_values(5));
  write_bytes("Q2.SAV", saved_values(37));

  // Enter alone and blanks alone are no name; the name is taken without the blanks at its ends.
  const Outcome taken = run({"./STUDENT"}, "\n   \n  Ann Lee \n1.25\n3\n");
  EXPECT_EQ(taken.status, 0) << taken.output;
  EXPECT_TRUE(taken.output.starts_with("Your name: Your name: Your name: \nQuestion 1\n")) << taken.output;
  EXPECT_NE(taken.output.find("Right answers: 1 of 2."), std::string::npos) << taken.output;
  const std::vector<std::string> records = records_of(read_bytes("STUDENT.LOG"));
  ASSERT_EQ(records.size(), 2u) << read_bytes("STUDENT.LOG");
  EXPECT_EQ(records[0], logged_record("Q1", "Ann Lee", 5, "1.25", true));
  EXPECT_EQ(records[1], logged_record("Q2", "Ann Lee", 37, "3", false));
}

TEST(TestKit, TheEndOfStandardInputEndsTheTestWhereItStandsWithItsLogClosed) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 2));
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN2"));
  const struct {
    const char* input;
    const char* says;
    std::size_t asked;
    const char* tally;
  } cases[] = {{"", "Your name: \nNo name given.\n", 0, nullptr},
               {"\n \n", "Your name: Your name: Your name: \nNo name given.\n", 0, nullptr},
               {"Ann\n", "Your answer: \nNo answer given.\n", 1, "Right answers: 0 of 1."},
               {"Ann\nabc\n", "Please type a number, such as 12 or 3.5.\nYour answer: \nNo answer given.\n", 1,
                "Right answers: 0 of 1."},
               {"Ann\n1.25", "Your answer: \nNo answer given.\n", 2, "Right answers: 1 of 2."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    fs::remove("STUDENT.LOG");
    write_bytes("Q1.SAV", saved_values(5));
    write_bytes("Q2.SAV", saved_values(37));
    const Outcome ended = run({"./STUDENT"}, c.input);
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_NE(ended.output.find(c.says), std::string::npos) << ended.output;
    EXPECT_EQ(ended.output.find("Question " + std::to_string(c.asked + 1)), std::string::npos) << ended.output;
    if (c.tally == nullptr) {
      EXPECT_EQ(ended.output.find("Right answers"), std::string::npos) << ended.output;
      EXPECT_FALSE(fs::exists("STUDENT.LOG")) << "no question was asked";
      continue;
    }
    EXPECT_NE(ended.output.find(c.tally), std::string::npos) << ended.output;
    // The last record holds the answer never typed, and the log was closed with it.
    const std::vector<std::string> records = records_of(read_bytes("STUDENT.LOG"));
    ASSERT_EQ(records.size(), c.asked) << read_bytes("STUDENT.LOG");
    EXPECT_EQ(records.back(), logged_record(c.asked == 1 ? "Q1" : "Q2", "Ann", c.asked == 1 ? 5 : 37, "", false));
  }
}

TEST(TestKit, QuestionTextRunsOnIntoQuestion2AndIsWrappedBetweenWords) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 1));
  std::string words;
  for (int n = 1; n <= 30; ++n) words += " word" + std::to_string(n);
  const std::string sample_line = "question := question + ' What do ' + A_I_APPLES+' apples at 0.25 each cost? ';";
  std::string sample = read_bytes("SAMPLE.IN1");
  const auto at = sample.find(sample_line);
  ASSERT_NE(at, std::string::npos);
  // The last word of question goes on in question2, as when quill splits a long text.
  sample.replace(at, sample_line.size(),
                 "question := question + '" + words + "';\r\nquestion2 := question2 + 's end.';");
  write_bytes("SAMPLE.IN1", sample);
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN1"));

  const std::string output = run({"./STUDENT"}, "Ann\n0\n").output;
  const auto start = output.find("word1");
  const auto end = output.find("Your answer:");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos && start < end) << output;
  const auto lines = lines_of(output.substr(start, end - start));
  EXPECT_GT(lines.size(), 1u) << output;
  std::string joined;
  for (const auto& line : lines) {
    EXPECT_LE(line.size(), 79u) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(" " + joined, words + "s end.");
}

// Why binder refuses an include file whose path holds a brace: Free Pascal drops a { from the
// include name, quoted or not, and ends the directive at a }, so the unit cannot be built. A
// blank, quoted, can be.
TEST(TestKit, FreePascalCannotIncludeAFileWhosePathHoldsABrace) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 1));
  const std::string unit = read_bytes("Q1OVR.PAS");
  const std::string line = "{$I " + (dir.path() / "SAMPLE.IN1").string() + "}";
  ASSERT_NE(unit.find(line), std::string::npos);
  const struct {
    const char* folder;
    bool quoted;
    bool builds;
  } cases[] = {{"x{y", false, false}, {"x{y", true, false}, {"x}y", true, false}, {"x y", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + (c.quoted ? " quoted" : ""));
    const fs::path folder = dir.path() / c.folder;
    fs::create_directories(folder);
    fs::copy_file("SAMPLE.IN1", folder / "SAMPLE.IN1", fs::copy_options::overwrite_existing);
    const std::string name = (folder / "SAMPLE.IN1").string();
    std::string odd = unit;
    odd.replace(odd.find(line), line.size(), c.quoted ? "{$I '" + name + "'}" : "{$I " + name + "}");
    write_bytes("Q1OVR.PAS", odd);
    fs::remove("STUDENT");
    ASSERT_TRUE(fpc_on_path()) << "Free Pascal (fpc) is not on PATH";
    const Outcome made = run({"make", "-fTESTRUN1"});
    EXPECT_EQ(made.status == 0, c.builds) << made.output;
    if (!c.builds) {
      EXPECT_NE(made.output.find("Cannot open include file"), std::string::npos) << made.output;
    }
  }
}

TEST(TestKit, CompilerFoundOnPathReadsTheConfigurationBesideIt) {
  testing_support::TempDir dir;
  ASSERT_NO_FATAL_FAILURE(set_up_kit(dir.path(), 1));
  const fs::path tools = dir.path() / "tools";
  fs::create_directory(tools);
  fs::rename("TPC.EXE", tools / "TPC.EXE");
  fs::rename("TPC.CFG", tools / "TPC.CFG");
  // An option whose effect shows: the program is linked under another name.
  std::ofstream(tools / "TPC.CFG", std::ios::app) << "-oFROM_CFG\n";

  const char* path = std::getenv("PATH");
  ASSERT_NO_FATAL_FAILURE(build("TESTRUN1", "FROM_CFG", {"PATH=" + tools.string() + ":" + (path ? path : "")}));
  EXPECT_NE(run({"./FROM_CFG"}, "Ann\n0\n").output.find("Question 1"), std::string::npos);
}

}  // namespace
