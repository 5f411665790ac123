// The question text as the test program shows it: its words one blank apart, on lines broken
// between words.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/student_text.h"

namespace {

TEST(ShownQuestion, IsTheWordsWithOneBlankBetweenThem) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{" What do 7 apples at 0.25 each cost? ", "What do 7 apples at 0.25 each cost?"},
               {"a   b", "a b"},
               {"", ""},
               {"   ", ""},
               // only the blank parts words, as in the test program
               {"tab\tstays", "tab\tstays"}};
  // Each case prints its input on failure, since the loop itself gives no name to it.
  for (const auto& c : cases) EXPECT_EQ(check::shown_question(c.text), c.expected) << c.text;
}

TEST(StudentLines, AreBrokenBetweenWordsBeforeColumn80AsTheTestProgramShowsThem) {
  // Seven words of ten letters with six blanks between them make 76 characters. The eighth would
  // bring the line to 87, so it goes to a second line.
  const std::string word(10, 'w');
  std::string question = "  ";
  for (int i = 0; i < 8; ++i) question += word + "  ";
  const auto lines = check::student_lines(question);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 7 * 10 + 6u);
  EXPECT_EQ(lines[1], word);
  // A word longer than the line is not cut but stands whole on one line.
  EXPECT_EQ(check::student_lines(std::string(300, 'x')).size(), 1u);
}

TEST(StudentLines, FitAnyWidthAWordTooLongStandingAlone) {
  // The width is the greatest length allowed: "What do 7" has 9 characters and fits 9, but at 8
  // the 7 moves down and makes "7 apples", which fits exactly. At 4, "apples" is longer than the
  // width and stands alone.
  const struct {
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {{11, {"What do 7", "apples at", "0.25 each", "cost?"}},
               {9, {"What do 7", "apples at", "0.25 each", "cost?"}},
               {8, {"What do", "7 apples", "at 0.25", "each", "cost?"}},
               {4, {"What", "do 7", "apples", "at", "0.25", "each", "cost?"}}};
  for (const auto& c : cases)
    EXPECT_EQ(check::student_lines(" What do  7 apples at 0.25 each cost? ", c.width), c.lines) << c.width;
  // A text without words still gives one line, an empty one, and not an empty list.
  EXPECT_EQ(check::student_lines("   ", 10), std::vector<std::string>{""});
}

}  // namespace
