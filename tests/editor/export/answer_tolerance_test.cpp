// The tolerance of the bank follows the kind of the variable the answer names: none for an
// integer, the kit's 0.005 for anything else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/export/answer_tolerance.h"

namespace {

KUPROCS::ItemList items_of(const std::vector<KUPROCS::OPLINES>& list) {
  KUPROCS::ItemList items;
  for (const KUPROCS::OPLINES& item : list) items.APPEND(item);
  return items;
}

struct ToleranceCase {
  const char* name;
  std::vector<KUPROCS::OPLINES> items;
  double tolerance;
};

void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }

class AnswerTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(AnswerTolerance, FollowsTheKindOfTheAnswersVariable) {
  EXPECT_DOUBLE_EQ(KUPROCS::answer_tolerance(items_of(GetParam().items)), GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, AnswerTolerance,
    ::testing::Values(
        ToleranceCase{"real", {{'I', "I_APPLES", "Random(10)+2"}, {'R', "R_TOTAL", "I_APPLES*0.25"}, {'A', "R_TOTAL", ""}}, 0.005},
        ToleranceCase{"integer", {{'I', "I_APPLES", "Random(10)+2"}, {'R', "R_TOTAL", "I_APPLES*0.25"}, {'A', "I_APPLES", ""}}, 0},
        // Pascal reads names without regard to case, and kinds are compared upper-cased
        ToleranceCase{"integer in other cases", {{'i', "I_Apples", "3"}, {'a', "i_apples", ""}}, 0},
        // the test program assigns the answers in order: the last one is the answer
        ToleranceCase{"last answer wins", {{'I', "I_N", "3"}, {'R', "R_X", "0.5"}, {'A', "R_X", ""}, {'A', "I_N", ""}}, 0},
        ToleranceCase{"expression", {{'I', "I_N", "3"}, {'A', "I_N*2", ""}}, 0.005}));

TEST(AnswerItem, IsTheLastAnswerAndNoneWithoutOne) {
  const auto items = items_of({{'I', "I_N", "3"}, {'A', "I_N", ""}, {'E', "4", "no"}, {'A', "I_N+1", ""}});
  ASSERT_NE(KUPROCS::answer_item(items), nullptr);
  EXPECT_EQ(KUPROCS::answer_item(items)->LINE, "I_N+1");
  EXPECT_EQ(KUPROCS::answer_item(items_of({{'I', "I_N", "3"}, {'E', "4", "no"}})), nullptr);
}

}  // namespace
