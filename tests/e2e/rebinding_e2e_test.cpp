// A test bound again with other questions, after students have taken it: binder removes the .SAV
// files of the questions whose values no longer fit, and the rebuilt test runs, and runs again
// with the same values, where an old .SAV file would have stopped it with a run-time error.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "question/include_text.h"
#include "question/items.h"
#include "tests/e2e/student.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;
using testing_support::run_process;

// Three integer variables where the sample question has an integer, a real and a string: each
// reads the other's values as a run-time error.
question::ItemList weeks() {
  question::ItemList items;
  for (const question::OPLINES& item :
       {question::OPLINES{'I', "I_DAYS", "Random(90-50+1)+50"}, question::OPLINES{'I', "I_WEEKS", "I_DAYS div 7"},
        question::OPLINES{'I', "I_LEFT", "I_DAYS mod 7"},
        question::OPLINES{'Q', "' Days left over of ' + A_I_DAYS+' '", ""}, question::OPLINES{'A', "I_LEFT", ""}})
    items.APPEND(item);
  return items;
}

class Rebinding : public ::testing::Test {
 protected:
  Rebinding() {
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir.path() / entry.path().filename());
    write_weeks();
  }
  void write_weeks() {
    testing_support::write_bytes("WEEKS.IN1", question::include_text(weeks(), question::default_widths()));
  }
  testing_support::ProcessResult bind(const std::string& first, const std::string& second) {
    const auto result = run_process({BINDER_PROGRAM, "-n", "2", first, second});
    EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
    return result;
  }
  // Both questions answered with 0: the test runs through without a run-time error.
  std::string take_test() const {
    const std::string out = testing_support::take_test(dir.path(), "0\n0\n");
    EXPECT_EQ(out.find("Runtime error"), std::string::npos) << out;
    return out;
  }
  testing_support::TempDir dir;
};

TEST_F(Rebinding, TwoQuestionsSwappedAreTakenTwiceWithoutARunTimeErrorAndKeepTheirValues) {
  EXPECT_EQ(bind("SAMPLE.IN1", "WEEKS.IN1").out.find(".SAV"), std::string::npos) << "no values yet";
  const std::string first = take_test();
  ASSERT_TRUE(fs::exists("Q1.SAV") && fs::exists("Q2.SAV")) << first;
  EXPECT_EQ(take_test(), first) << "the same values again";

  const std::string swapped = bind("WEEKS.IN1", "SAMPLE.IN1").out;
  EXPECT_NE(swapped.find("Q1.SAV removed: Q1OVR.PAS includes another file\n"), std::string::npos) << swapped;
  EXPECT_NE(swapped.find("Q2.SAV removed: Q2OVR.PAS includes another file\n"), std::string::npos) << swapped;
  const std::string again = take_test();
  EXPECT_EQ(again.find("Days left over of"), again.find("Question 1") + 11) << again;
  const std::string kept_1 = read_bytes("Q1.SAV"), kept_2 = read_bytes("Q2.SAV");
  EXPECT_EQ(take_test(), again) << "the same values again";

  // Bound again as it is, the values are kept; a question written since draws new ones.
  EXPECT_EQ(bind("WEEKS.IN1", "SAMPLE.IN1").out.find(".SAV"), std::string::npos);
  EXPECT_EQ(read_bytes("Q1.SAV"), kept_1);
  write_weeks();
  fs::last_write_time("WEEKS.IN1", fs::last_write_time("Q1.SAV") + std::chrono::seconds(1));
  const std::string rewritten = bind("WEEKS.IN1", "SAMPLE.IN1").out;
  EXPECT_NE(rewritten.find("Q1.SAV removed: the question is newer than its values\n"), std::string::npos) << rewritten;
  EXPECT_EQ(read_bytes("Q2.SAV"), kept_2);
  take_test();
}

}  // namespace
