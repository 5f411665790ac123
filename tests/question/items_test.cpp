// The item list and the one-line item text of the pick lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "question/items.h"

namespace {

// The kind is written as it stands, lower-case q and bytes above 127 included, and the arrow stays
// when the second line is empty: S with two empty lines gives "S:<=>".
TEST(ItemText, KindColonLineArrowsLine2) {
  const struct {
    question::OPLINES item;
    std::string text;
  } cases[] = {{{'I', "I_A", "5"}, "I:I_A<=>5"},   {{'E', "I_A+1", ""}, "E:I_A+1<=>"},
               {{'A', "I_A", ""}, "A:I_A<=>"},     {{'S', "", ""}, "S:<=>"},
               {{'q', "' x '", ""}, "q:' x '<=>"}, {{'\x8E', "\x84", "\xE1"}, "\x8E:\x84<=>\xE1"}};
  for (const auto& c : cases) EXPECT_EQ(question::item_text(c.item), c.text);
}

// Uncut, this text would be 2 + 255 + 3 + 255 = 515 characters. The cut leaves "Q:" and 253 of the
// x's, so the arrow and the second line are gone.
TEST(ItemText, CutAt255) {
  const question::OPLINES item{'Q', std::string(255, 'x'), std::string(255, 'y')};
  const std::string text = question::item_text(item);
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(0, 3), "Q:x");
}

// Positions outside 1 to SIZE() give a null pointer. Deleting position 3 takes S out and moves E
// from 4 to 3, so a position kept from before a DELETE may then name another item; deleting
// position 9 of four changes nothing.
TEST(ItemList, PositionsCountFromOneAndDeleteClosesTheGap) {
  question::ItemList list;
  for (char k : {'I', 'R', 'S', 'E', 'A'}) list.APPEND({k, std::string(1, k), ""});
  EXPECT_EQ(list.at(0), nullptr);
  EXPECT_EQ(list.at(6), nullptr);
  EXPECT_EQ(list.at(1)->KIND, 'I');
  EXPECT_EQ(list.at(5)->KIND, 'A');
  list.DELETE(3);
  EXPECT_EQ(list.SIZE(), 4u);
  EXPECT_EQ(list.at(3)->KIND, 'E');
  list.DELETE(9);
  EXPECT_EQ(list.SIZE(), 4u);
}

// The include text compares most kinds in either case, but takes only upper-case Q for the text.
TEST(ItemList, KindsAreFoundInEitherCaseButTheQuestionTextTakesUpperCaseQAlone) {
  question::ItemList list;
  for (char k : {'i', 'Q', 'r', 'q', 'E', 's', 'A', 'Q', 'e'}) list.APPEND({k, std::string(1, k), ""});
  EXPECT_EQ(question::positions_of(list, 'Q'), (std::vector<std::size_t>{2, 4, 8}));
  EXPECT_EQ(question::positions_of(list, 'E'), (std::vector<std::size_t>{5, 9}));
  EXPECT_EQ(question::question_text_positions(list), (std::vector<std::size_t>{2, 8}));
  std::vector<std::size_t> variables;
  // Runs up to and including SIZE(), since positions count from one; within that range at() can be
  // dereferenced.
  for (std::size_t p = 1; p <= list.SIZE(); ++p)
    if (question::is_variable(*list.at(p))) variables.push_back(p);
  EXPECT_EQ(variables, (std::vector<std::size_t>{1, 3, 6}));
}

}  // namespace
