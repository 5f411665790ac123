// The include file inside a Pascal program on the example test kit's unit, compiled with Free
// Pascal in Turbo Pascal mode and run: the first run makes the question's values and saves them in the .SAV
// file, a later run restores them from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "question/include_text.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;

question::ItemList worked_example(const std::string& remark = "That is the number of apples") {
  question::ItemList items;
  for (const question::OPLINES& item : {question::OPLINES{'I', "I_APPLES", "Random(10)+2"},
                                        {'R', "R_TOTAL", "I_APPLES*0.25"},
                                        {'S', "FRUIT", "'apples'"},
                                        {'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
                                        {'E', "I_APPLES", remark},
                                        {'A', "R_TOTAL", ""}})
    items.APPEND(item);
  return items;
}

// What a program writes and its errors, as one.
testing_support::ProcessOptions output_and_errors() {
  testing_support::ProcessOptions options;
  options.errors_to_output = true;
  return options;
}

class CompiledQuestion : public ::testing::Test {
 protected:
  // Writes the items' include file with the default widths and compiles the test program around
  // it, with the student log on.
  ::testing::AssertionResult build(const question::ItemList& items) {
    std::ofstream("QUESTION.IN1", std::ios::binary) << question::include_text(items, question::default_widths());
    fs::copy_file(QB_FIXTURES "/in1_host.pas", "in1_host.pas");
    fs::copy_file(QB_TESTKIT "/TESTKIT.PAS", "TESTKIT.PAS");
    const testing_support::ProcessResult compiled =
        testing_support::run_process({"fpc", "-Mtp", "-dWatch_Student", "in1_host.pas"}, output_and_errors());
    if (compiled.exit_status != 0)
      return ::testing::AssertionFailure() << compiled.out << read_bytes("QUESTION.IN1");
    return ::testing::AssertionSuccess();
  }
  // One run of the test program with Random seeded by `seed`: what it printed.
  std::string run(int seed) {
    const testing_support::ProcessResult ran =
        testing_support::run_process({"./in1_host", std::to_string(seed)}, output_and_errors());
    EXPECT_EQ(ran.exit_status, 0) << ran.out;
    return ran.out;
  }

  testing_support::TempDir dir;
};

TEST_F(CompiledQuestion, WorkedExampleCompilesAndASecondRunRestoresTheValuesTheFirstSaved) {
  ASSERT_TRUE(build(worked_example()));
  const std::string fresh = run(4);  // what seed 4 makes without a .SAV file
  fs::remove("QUIZ.SAV");
  fs::remove("STUDENT.LOG");
  const std::string first = run(3);
  const std::string saved = read_bytes("QUIZ.SAV");
  const std::string log = read_bytes("STUDENT.LOG");
  ASSERT_NE(first, fresh) << "the seeds must make different values, or restoring would show nothing";
  EXPECT_EQ(run(4), first);
  EXPECT_EQ(read_bytes("QUIZ.SAV"), saved);

  std::smatch m;
  ASSERT_TRUE(std::regex_search(first, m, std::regex("^question= What do ([0-9]+) apples at 0.25 each cost\\? \n")))
      << first;
  const int apples = std::stoi(m[1]);
  char total[16];
  std::snprintf(total, sizeof total, "%.2f", apples * 0.25);
  const std::string n = std::to_string(apples);
  EXPECT_EQ(first, "question= What do " + n + " apples at 0.25 each cost? \n" + "question2=\n" + "true_answer=" +
                       total + "\n" + "wrong=" + n + ".00 That is the number of apples\n" + "debug=I_APPLES = " + n +
                       "\n" + "debug=R_TOTAL = " + total + "\n" + "debug=R_TOTAL = " + total + "\n");
  EXPECT_TRUE(std::regex_match(saved, std::regex(n + "\n *[0-9.E+-]+\napples\n"))) << saved;
  EXPECT_TRUE(std::regex_match(log, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\n What do " + n +
                                               " apples at 0.25 each cost\\? \nI_APPLES = " + n +
                                               "\nR_TOTAL = *[0-9.E+-]+\nanswer = *[0-9.E+-]+\n")))
      << log;
}

TEST_F(CompiledQuestion, ARemarkWithAnApostropheCompilesAndReadsAsTyped) {
  ASSERT_TRUE(build(worked_example("Don't forget the tax")));
  EXPECT_NE(run(3).find(".00 Don't forget the tax\n"), std::string::npos);
}

}  // namespace
