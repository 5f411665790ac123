// quill --results run as a teacher runs it: question library files and students' directories in
// any order, the report on standard output, every part left out on standard error, the exit
// status, the bars as the locale has them, and the CSV read back by a reader that others wrote.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "question/library_writer.h"
#include "tests/results/kit_log.h"
#include "tests/support/check_questions.h"
#include "tests/support/csv_reader.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/proc_files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using results_testing::apples_record;
using testing_support::run_process;
using testing_support::write_bytes;

class ResultsProgram : public ::testing::Test {
 protected:
  ResultsProgram() {
    EXPECT_TRUE(question::store_question(check_questions::apples(), "APPLES.LIB").stored());
  }
  // A student's directory with a log of `records`.
  static void student(const std::string& dir, const std::string& records) {
    fs::create_directory(dir);
    write_bytes(fs::path(dir) / "STUDENT.LOG", records);
  }
  static testing_support::ProcessResult results(const std::vector<std::string>& arguments,
                                                const std::string& locale = "C") {
    std::vector<std::string> argv = {QUILL_PROGRAM, "--results"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_process(argv, {"LC_ALL=" + locale});
  }

  testing_support::TempDir dir_;
};

TEST_F(ResultsProgram, ReportsAClassFromItsDirectoriesAndWritesTheRowsASpreadsheetReads) {
  student("ann", apples_record("Lee, Ann \"Annie\"", 3, "1.5", false));
  student("bob", apples_record("=HYPERLINK(\"x\")", 4, "2", false));
  student("cy", apples_record("Cy", 9, "4.5", false) + apples_record("Cy", 9, "2.25", true, "Q2"));
  const auto run = results({"ann", "APPLES.LIB", "bob", "cy/STUDENT.LOG", "--csv", "class.csv"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("APPLES.LIB (units Q1, Q2): 3 students answered\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    R_TOTAL*2: 2 students (Lee, Ann \"Annie\" 1.5, =HYPERLINK(\"x\") 2)\n"),
            std::string::npos)
      << run.out;

  results_testing::CsvRecords rows;
  ASSERT_TRUE(results_testing::read_csv("class.csv", rows));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"log", "student", "question", "unit", "time", "values", "answer",
                                               "reply", "result", "wrong answer", "remark", "explained by"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"ann/STUDENT.LOG", "Lee, Ann \"Annie\"", "APPLES.LIB", "Q1",
                                               "2027-01-04 10:15:02", "I_APPLES = 3; R_TOTAL = 0.75", "0.75", "1.5",
                                               "wrong", "", "", "R_TOTAL*2"}));
  // What a spreadsheet would take for a formula stays text.
  EXPECT_EQ(rows[2][1], "'=HYPERLINK(\"x\")");
  // The last record of a student counts.
  EXPECT_EQ(rows[3], (std::vector<std::string>{"cy/STUDENT.LOG", "Cy", "APPLES.LIB", "Q2", "2027-01-04 10:15:02",
                                               "I_APPLES = 9; R_TOTAL = 2.25", "2.25", "2.25", "right", "", "", ""}));
  const std::string csv = testing_support::read_bytes("class.csv");
  EXPECT_EQ(csv.find("\r\n"), csv.find('\n') - 1) << "rows end in CR LF";
}

TEST_F(ResultsProgram, TheBarsAreBlocksInAUtf8LocaleAndAsciiInAnyOther) {
  student("ann", apples_record("Ann", 3, "1.5", false) + apples_record("Bob", 4, "1", true));
  const auto ascii = results({"APPLES.LIB", "ann"}, "C");
  EXPECT_NE(ascii.out.find("  " + std::string(30, '#') + std::string(30, '-') + "\n  # right 1  - explained 1\n"),
            std::string::npos)
      << ascii.out;
  const auto blocks = results({"APPLES.LIB", "ann"}, "C.UTF-8");
  std::string full, light;
  for (int i = 0; i < 30; ++i) full += "\u2588", light += "\u2591";
  EXPECT_NE(blocks.out.find("  " + full + light + "\n  \u2588 right 1  \u2591 explained 1\n"), std::string::npos)
      << blocks.out;
}

TEST_F(ResultsProgram, ADamagedLogIsReadAsFarAsItCanBeAndEachPartLeftOutIsNamed) {
  const std::string ann = apples_record("Ann", 3, "1.5", false);
  student("ann", ann + ann.substr(0, ann.find("student answer")) + apples_record("Bob", 4, "1", true) + "stray line\n");
  write_bytes("notes.txt", "not a log\n");
  const auto run = results({"APPLES.LIB", "ann", "notes.txt", "missing", "."});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err,
            "quill: ann/STUDENT.LOG:16-25: a record cut short\n"
            "quill: ann/STUDENT.LOG:41: lines that are no record\n"
            "quill: notes.txt: neither a question library file nor a student log\n"
            "quill: missing: no such file\n"
            "quill: .: holds no STUDENT.LOG\n");
  EXPECT_NE(run.out.find("APPLES.LIB (unit Q1): 2 students answered\n"), std::string::npos) << run.out;
}

TEST_F(ResultsProgram, NothingReadableAtAllEndsWithStatus2) {
  write_bytes("notes.txt", "not a log\n");
  fs::create_directory("empty");
  const auto run = results({"notes.txt", "empty", "nothing"});
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "quill: notes.txt: neither a question library file nor a student log\n"
            "quill: empty: holds no STUDENT.LOG\n"
            "quill: nothing: no such file\n"
            "quill: nothing to report: no question library file and no record of a student log could be read\n");
}

TEST_F(ResultsProgram, RecordsOfQuestionsNotGivenAreCountedByTheirUnit) {
  student("ann", apples_record("Ann", 3, "1.5", false, "Q3"));
  student("bob", apples_record("Bob", 3, "1.5", false, "Q3"));
  const auto run = results({"ann", "bob"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Records of questions not given: 2\n"
            "  Q3 (I_APPLES, R_TOTAL, answer): 2 records in 2 logs\n");
}

// A signal that would end quill, sent while the harness works out a wrong answer that would go on
// for a minute: quill ends with the signal once the harness and its directory are gone, and writes
// no CSV.
TEST_F(ResultsProgram, ASignalEndsItOnceTheHarnessAndItsDirectoryAreGone) {
  question::ItemList looping = check_questions::apples();
  looping.at(5)->LINE = "I_APPLES; while true do";
  ASSERT_TRUE(question::store_question(looping, "LOOP.LIB").stored());
  student("ann", apples_record("Ann", 3, "1.5", false));
  const fs::path temp = dir_.path() / "tmp";
  fs::create_directory(temp);
  for (const int sig : {SIGTERM, SIGUSR1}) {
    SCOPED_TRACE(sig);
    testing_support::ProcessOptions options;
    options.environment = {"TMPDIR=" + temp.string()};
    options.output_file = "/dev/null";
    options.error_file = "err.txt";
    testing_support::Process quill({QUILL_PROGRAM, "--results", "LOOP.LIB", "ann", "--csv", "class.csv"}, options);
    ASSERT_TRUE(testing_support::eventually([&] {
      return std::ranges::any_of(testing_support::process_ids(), [&](pid_t pid) {
        return testing_support::proc_link(pid, "exe").filename() == "QCHECK" &&
               testing_support::proc_link(pid, "cwd").string().starts_with(temp.string());
      });
    }));
    quill.signal(sig);
    const testing_support::ProcessResult ended = quill.wait();
    EXPECT_EQ(ended.signal, 0) << "quill ends by itself";
    EXPECT_EQ(ended.exit_status, 128 + sig);
    EXPECT_EQ(testing_support::read_bytes("err.txt"), "quill: the results were interrupted\n");
    EXPECT_TRUE(testing_support::names_in(temp).empty());
    EXPECT_EQ(testing_support::processes_in(temp), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists("class.csv"));
  }
}

// Names from the disk and what students typed reach the terminal as the check shows a file's name,
// each control character as the code page 437 character it stands for (ESC as an arrow, BEL as a
// bullet), never raw: a name could otherwise clear the teacher's screen or retitle the window.
TEST_F(ResultsProgram, NamesOfFilesAndStudentsAreNeverWrittenRaw) {
  fs::copy_file("APPLES.LIB", "A\x1B[2J.LIB");
  student("c\x1B[2J", apples_record("Eve\x1B]0;x\x07", 3, "1.5", false) + apples_record("Dan", 4, "2", false) +
                          "stray line\n");
  const auto run = results({"A\x1B[2J.LIB", "c\x1B[2J", "\x1B[2J.LOG"});
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out.find_first_of("\x1B\x07"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find_first_of("\x1B\x07"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.starts_with("A\u2190[2J.LIB (unit Q1): 2 students answered\n")) << run.out;
  EXPECT_NE(run.out.find("R_TOTAL*2: 2 students (Eve\u2190]0;x\u2022 1.5, Dan 2)\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err,
            "quill: c\u2190[2J/STUDENT.LOG:31: lines that are no record\n"
            "quill: \u2190[2J.LOG: no such file\n");
}

}  // namespace
