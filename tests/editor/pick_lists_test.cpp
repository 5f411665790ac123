// The item pick lists: rows, header, shadow, search, marks, scrolling and the mouse.

#include <gtest/gtest.h>

#include <string>

#include "editor/pick_lists.h"
#include "question/items.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace {

using testing_support::region_matches;
using testing_support::row;
using testing_support::text_at;

// Four items chosen for their edge cases: a formula with no remark, a question text of 74
// characters that is too long for the list, and a lower-case kind letter for the search.
class ItemPickList : public ::testing::Test {
 protected:
  ItemPickList() {
    items.APPEND({'I', "I_A", "5"});
    items.APPEND({'E', "I_A+1", ""});
    items.APPEND({'Q', "' " + std::string(70, 'x') + " '", ""});
    items.APPEND({'i', "lower", ""});
  }
  // Runs the list on the keys; true when a choice was made.
  bool run(tk::PICKLIST& list, std::string_view keys) {
    backend.type(keys);
    return KUPROCS::run_pick_list(list);
  }
  // A list ends on its last key, so the newest recorded screen is the one shown while that key was
  // awaited, before the list was erased.
  const tk::Screen& before_last_key() const { return backend.at_key().back(); }

  question::ItemList items;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(ItemPickList, ShowsTheItemTextsCutToTheColumnUnderACentredHeaderWithAShadow) {
  // A background of dots shows exactly which cells the frame and shadow cover. The copy taken next
  // is compared after the list has gone.
  for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
  const std::vector<tk::Cell> before = tk::screen().cells();
  auto list = KUPROCS::open_pick_list(items, "PICK SOMETHING TO EDIT");
  ASSERT_TRUE(run(*list, "Down Enter"));
  // Choices count from 1, so Down from the first item gives 2.
  EXPECT_EQ(list->GETLASTCHOICE(), 2u);
  const tk::Screen& s = before_last_key();
  EXPECT_EQ(text_at(s, 14, 2, 20), "╒═══════════════════");
  // The border runs from column 14 to 76. The 22 characters leave 41 columns, 20 on the left and
  // 21 on the right, so the header starts at 14 + 20 = 34.
  EXPECT_EQ(text_at(s, 34, 2, 22), "PICK SOMETHING TO EDIT") << "centred on the 63 columns of the top border";
  EXPECT_EQ(text_at(s, 56, 2, 21), "════════════════════╕");
  // Inside the frame are 61 columns, 60 for text and one spare. The long question shows "Q:' " and
  // 56 of its 70 x's, then the blank.
  EXPECT_TRUE(region_matches(s, 14, 3,
                             {"│I:I_A<=>5" + std::string(52, ' ') + "│",
                              "│E:I_A+1<=>" + std::string(51, ' ') + "│",
                              "│Q:' " + std::string(56, 'x') + " │",
                              "│i:lower<=>" + std::string(51, ' ') + "│",
                              "│" + std::string(61, ' ') + "│"}));
  EXPECT_EQ(text_at(s, 14, 21, 1), "╘");
  EXPECT_EQ(s.at(15, 4).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR);
  EXPECT_EQ(s.at(15, 3).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
  for (int y = 3; y <= 22; ++y)
    for (int x : {77, 78}) ASSERT_EQ(s.at(x, y), (tk::Cell{' ', tk::DEFAULTCOLORSET.SHADOWCOLOR})) << x << "," << y;
  for (int x = 16; x <= 76; ++x) ASSERT_EQ(s.at(x, 22), (tk::Cell{' ', tk::DEFAULTCOLORSET.SHADOWCOLOR})) << x;
  EXPECT_EQ(text_at(s, 14, 22, 2), "..") << "the shadow is offset by two columns";
  EXPECT_TRUE(tk::screen().cells() == before) << "erasing puts the screen back";
}

TEST_F(ItemPickList, TypingAKindLetterMovesToTheNextItemOfThatKind) {
  auto list = KUPROCS::open_pick_list(items, "H");
  // The highlight survives from one run to the next, so each search starts where the last one
  // ended: 3, then 4, round to 1, then 2.
  ASSERT_TRUE(run(*list, "q Enter"));
  EXPECT_EQ(list->GETLASTCHOICE(), 3u);
  ASSERT_TRUE(run(*list, "i Enter")) << "the search ignores case and goes on from the highlight";
  EXPECT_EQ(list->GETLASTCHOICE(), 4u);
  ASSERT_TRUE(run(*list, "I Enter")) << "and wraps round";
  EXPECT_EQ(list->GETLASTCHOICE(), 1u);
  ASSERT_TRUE(run(*list, "e e Enter")) << "the only item of its kind is found again from itself";
  EXPECT_EQ(list->GETLASTCHOICE(), 2u);
  EXPECT_EQ(backend.bells(), 0);
  ASSERT_TRUE(run(*list, "a Enter")) << "no item of that kind: the highlight stays, with the bell";
  EXPECT_EQ(list->GETLASTCHOICE(), 2u);
  EXPECT_EQ(backend.bells(), 1);
  EXPECT_FALSE(run(*list, "Down Esc"));
  EXPECT_EQ(list->GETLASTCOMMAND(), tk::CCQUIT);
}

TEST_F(ItemPickList, MarkedRowsOfTheMultipleChoiceListShowTheCheckMark) {
  auto list = KUPROCS::open_pick_list2(items, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE");
  // Marks go on items 1 and 3 while the highlight ends on 4. The sequence calls return the marked
  // items in list order, not the highlighted one, and NEXTSELECTED gives false when no more are
  // left.
  ASSERT_TRUE(run(*list, "Space Down Down Space Down Enter"));
  EXPECT_TRUE(region_matches(before_last_key(), 15, 3, {"√I:I_A<=>5", " E:I_A+1<=>", "√Q:' xxx", " i:lower<=>"}));
  EXPECT_EQ(text_at(before_last_key(), 75, 5, 2), "x│") << "the marker takes the spare column, not the text's";
  EXPECT_EQ(list->GETSELECTEDCOUNT(), 2u);
  std::size_t first = 0, second = 0;
  ASSERT_TRUE(list->INITSEQUENCE(first));
  ASSERT_TRUE(list->NEXTSELECTED(second));
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 3u);
  EXPECT_FALSE(list->NEXTSELECTED(second));
}

TEST_F(ItemPickList, LongListsScrollAndTheMouseChooses) {
  question::ItemList many;
  for (int i = 1; i <= 40; ++i) many.APPEND({'I', "I_" + std::to_string(i), std::to_string(i)});
  auto list = KUPROCS::open_pick_list(many, "H");
  ASSERT_TRUE(run(*list, "End Enter"));
  EXPECT_EQ(list->GETLASTCHOICE(), 40u);
  // The list shows 18 rows, 3 to 20, so with item 40 at the bottom the top row holds 40 - 17 = 23.
  EXPECT_EQ(row(before_last_key(), 20), "             │I:I_40<=>40" + std::string(50, ' ') + "│");
  EXPECT_EQ(text_at(before_last_key(), 14, 3, 13), "│I:I_23<=>23 ");
  // A page is 18 items: 1 to 19, on to 37, and back to 19.
  ASSERT_TRUE(run(*list, "Home PgDn PgDn PgUp Enter"));
  EXPECT_EQ(list->GETLASTCHOICE(), 19u);
  // Home brings item 1 back to row 3, which puts item 3 on row 5, where both clicks land.
  ASSERT_TRUE(run(*list, "Home Click(30,5) Click(30,5)"));
  EXPECT_EQ(list->GETLASTCHOICE(), 3u);
}

TEST_F(ItemPickList, AListOverNoItemsHasNoRows) {
  const question::ItemList none;
  auto list = KUPROCS::open_pick_list2(none, "H");
  // The result is ignored, since the point is that Down and Space find nothing to move to or mark.
  run(*list, "Down Space Enter");
  EXPECT_EQ(list->item_count(), 0u);
  EXPECT_EQ(list->GETSELECTEDCOUNT(), 0u);
  for (int y = 3; y <= 20; ++y) EXPECT_EQ(text_at(before_last_key(), 14, y, 63), "│" + std::string(61, ' ') + "│");
}

TEST_F(ItemPickList, ConstructorsGiveNoListWhenTheToolkitCannotBuildTheWindow) {
  // The coordinates are those of the inside, and the frame lies one cell further out, so starting
  // at 1,1 would put it at column and row 0. The next call has its right edge left of its left
  // edge. The last uses the inside of the usual list window.
  EXPECT_EQ(KUPROCS::MYPICKLIST::INIT(1, 1, 60, 10, items), nullptr) << "no room for the frame";
  EXPECT_EQ(KUPROCS::MYPICKLIST2::INIT(20, 3, 10, 20, items), nullptr);
  EXPECT_NE(KUPROCS::MYPICKLIST::INIT(15, 3, 75, 20, items), nullptr);
}

}  // namespace
