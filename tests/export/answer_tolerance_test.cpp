// One tolerance for every answer: the example kit's, which its test program judges every reply
// with, integer answers included; and the answer item that decides.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "export/answer_tolerance.h"
#include "tests/support/files.h"

namespace {

question::ItemList items_of(const std::vector<question::OPLINES>& list) {
  question::ItemList items;
  for (const question::OPLINES& item : list) items.APPEND(item);
  return items;
}

TEST(AnswerTolerance, IsTheKitsToleranceWhichItsTestProgramJudgesEveryReplyWith) {
  const std::string kit = testing_support::read_bytes(QB_TESTKIT "/TESTKIT.PAS");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(kit, m, std::regex(R"(\n\s*Tolerance\s*=\s*([0-9.]+)\s*;)")))
      << "TESTKIT.PAS has no Tolerance";
  EXPECT_EQ(std::stod(m[1]), exporting::kAnswerTolerance);
  // Same_Value compares with it, and the answer and the wrong answers are both judged by Same_Value.
  EXPECT_TRUE(std::regex_search(kit, std::regex(R"(Same_Value\s*:=\s*Abs\(A\s*-\s*B\)\s*<=\s*Tolerance\b)")));
  EXPECT_TRUE(std::regex_search(kit, std::regex(R"(Right\s*:=\s*Same_Value\(Given,\s*true_answer\))")));
  EXPECT_TRUE(std::regex_search(kit, std::regex(R"(not\s+Same_Value\(Given,\s*Wrong\^\.value\))")));
  // The answer is a Real whatever the variable it names: an integer answer is judged the same way.
  EXPECT_TRUE(std::regex_search(kit, std::regex(R"(true_answer\s*:\s*Real\s*;)")));
}

TEST(AnswerItem, IsTheLastAnswerAndNoneWithoutOne) {
  const auto items = items_of({{'I', "I_N", "3"}, {'A', "I_N", ""}, {'E', "4", "no"}, {'a', "I_N+1", ""}});
  ASSERT_NE(exporting::answer_item(items), nullptr);
  EXPECT_EQ(exporting::answer_item(items)->LINE, "I_N+1");
  EXPECT_EQ(exporting::answer_item(items_of({{'I', "I_N", "3"}, {'E', "4", "no"}})), nullptr);
}

TEST(AnswerTolerance, NumbersAreShownWithTheDecimalsATolerancesRepliesNeed) {
  EXPECT_EQ(exporting::decimals_for(exporting::kAnswerTolerance), 2u);
  for (const auto& [tolerance, decimals] :
       {std::pair{0.5, 0u}, {0.05, 1u}, {0.01, 2u}, {0.005, 2u}, {0.0049, 3u}, {0.0005, 3u}, {1.0, 0u}})
    EXPECT_EQ(exporting::decimals_for(tolerance), decimals) << tolerance;
}

}  // namespace
