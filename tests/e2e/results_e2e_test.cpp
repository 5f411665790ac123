// What a class answered, the whole way: a teacher's two questions written as quill writes them,
// bound by binder into the kit's test program, taken by six students each in a directory of their
// own through the real test program, and quill --results on the question files and the students'
// directories: the counts, the foreseen wrong answers with their remarks, a mistake three students
// made that no wrong answer foresaw explained by its formula, and the CSV read back as a
// spreadsheet reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "question/include_text.h"
#include "question/library_writer.h"
#include "tests/e2e/student.h"
#include "tests/support/check_questions.h"
#include "tests/support/csv_reader.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using check_questions::addition;
using check_questions::apples;
using testing_support::read_bytes;
using testing_support::run_process;
using testing_support::write_bytes;

// A question saved and written as quill's Save and Write make its files, with the default widths.
void write_question(const fs::path& dir, const std::string& name, const question::ItemList& items) {
  ASSERT_TRUE(question::store_question(items, (dir / (name + ".LIB")).string()).stored());
  write_bytes(dir / (name + ".IN1"), question::include_text(items, question::default_widths()));
}

struct Student {
  std::string name;
  int apples;
  const char* apples_reply;
  int a, b;
  const char* addition_reply;  // null: the input ends before it
};

TEST(ResultsRoad, ATestBoundByBinderAndTakenByAClassIsReportedWithItsMistakesExplained) {
  testing_support::TempDir temp;
  const fs::path teacher = temp.path() / "week 3";
  fs::create_directory(teacher);
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
    if (entry.path().filename() != "SAMPLE.IN1") fs::copy(entry.path(), teacher / entry.path().filename());
  ASSERT_NO_FATAL_FAILURE(write_question(teacher, "APPLES", apples()));
  ASSERT_NO_FATAL_FAILURE(write_question(teacher, "ADD", addition()));
  fs::current_path(teacher);
  const auto bound = run_process({BINDER_PROGRAM, "-n", "2", "APPLES.IN1", "ADD.IN1"});
  ASSERT_EQ(bound.exit_status, 0) << bound.out << bound.err;
  ASSERT_TRUE(fs::exists(teacher / "STUDENT"));

  // Ann, Bob and Cy pay twice the price, which no wrong answer of the teacher's foresaw; Dan gives
  // the number of apples and Bob and Dan subtract, which the teacher did foresee; Eve's input ends
  // before her second answer; Fay is right twice.
  const std::vector<Student> students = {{"Ann Lee", 3, "1.5", 2, 5, "7"}, {"Bob", 4, "2", 6, 2, "4"},
                                         {"Cy", 9, "4.5", 9, 1, "10"},     {"Dan", 6, "6", 3, 3, "0"},
                                         {"Eve", 7, "1.75", 4, 4, nullptr}, {"Fay", 8, "2", 5, 2, "7"}};
  const fs::path classroom = temp.path() / "class";
  for (const Student& s : students) {
    const fs::path dir = classroom / s.name;
    fs::create_directories(dir);
    // The values the student is given, kept where the test program keeps them.
    write_bytes(dir / "Q1.SAV", std::to_string(s.apples) + "\n" + std::to_string(s.apples * 0.25) + "\napples\n");
    write_bytes(dir / "Q2.SAV",
                std::to_string(s.a) + "\n" + std::to_string(s.b) + "\n" + std::to_string(s.a + s.b) + "\n");
    const std::string answers =
        std::string(s.apples_reply) + "\n" + (s.addition_reply ? s.addition_reply + std::string("\n") : "");
    const std::string shown = testing_support::take_test(teacher / "STUDENT", dir, answers, s.name);
    ASSERT_NE(shown.find("What do " + std::to_string(s.apples) + " apples"), std::string::npos) << shown;
  }

  std::vector<std::string> arguments = {QUILL_PROGRAM, "--results", "APPLES.LIB", "ADD.LIB", "--csv", "class.csv"};
  for (const Student& s : students) arguments.push_back((classroom / s.name).string());
  const auto run = run_process(arguments, {"LC_ALL=C"});
  EXPECT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string& report = run.out;
  const auto add = report.find("ADD.LIB");
  ASSERT_NE(add, std::string::npos) << report;
  const std::string first = report.substr(0, add), second = report.substr(add);
  for (const char* line : {"APPLES.LIB (unit Q1): 6 students answered\n", "  right 2 (33%), gave no number 0\n",
                           "    I_APPLES: 1 student, remark \"That is the number of apples\"\n",
                           "  Worth a wrong answer with a remark:\n"
                           "    R_TOTAL*2: 3 students (Ann Lee 1.5, Bob 2, Cy 4.5)\n"})
    EXPECT_NE(first.find(line), std::string::npos) << line << "\n" << report;
  for (const char* line : {"ADD.LIB (unit Q2): 6 students answered\n", "  right 3 (50%), gave no number 1\n",
                           "    I_A-I_B: 2 students, remark \"You subtracted\"\n"})
    EXPECT_NE(second.find(line), std::string::npos) << line << "\n" << report;

  results_testing::CsvRecords rows;
  ASSERT_TRUE(results_testing::read_csv("class.csv", rows));
  ASSERT_EQ(rows.size(), 13u);
  const std::string ann_log = (classroom / "Ann Lee" / "STUDENT.LOG").string();
  EXPECT_EQ(rows[1][0], ann_log);
  EXPECT_EQ(rows[1][1], "Ann Lee");
  EXPECT_EQ(rows[1][2], "APPLES.LIB");
  EXPECT_EQ(rows[1][5], "I_APPLES = 3; R_TOTAL = 0.75");
  EXPECT_EQ(rows[1][7], "1.5");
  EXPECT_EQ(rows[1][8], "wrong");
  EXPECT_EQ(rows[1][11], "R_TOTAL*2");
  EXPECT_EQ(rows[4][1], "Dan");
  EXPECT_EQ(rows[4][9], "I_APPLES");
  EXPECT_EQ(rows[4][10], "That is the number of apples");
  EXPECT_EQ(rows[11][1], "Eve");
  EXPECT_EQ(rows[11][2], "ADD.LIB");
  EXPECT_EQ(rows[11][8], "no number");
  for (const auto& row : rows) EXPECT_EQ(row.size(), 12u);
}

}  // namespace
