// Pick lists: moving, scrolling, choosing, marking, searching and the mouse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_assertions.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/picklist.h"
#include "toolkit/platform/headless_backend.h"

namespace {

using testing_support::region_matches;
using testing_support::row;

// Drives pick lists with scripted keys on a headless screen and checks the command that ended the
// list, the position it reports and the cells it drew. A test builds a list over a vector of
// strings; the fixture types a script into the back end, lets the list process it, erases the list
// and returns its last command. Screens are compared as they stood when the last key was asked
// for, before that key acted. A list keeps its highlight between runs, so a later script in the
// same test starts where the earlier one stopped.
class WordList : public tk::PICKLIST {
 public:
  // The interior spans columns 3 to 14 and rows 2 to 5: four rows of twelve cells. A width of 12
  // gives one column of items, 6 gives two side by side. The base is initialised before words_, so
  // words.size() is read while the vector still holds its strings.
  WordList(std::vector<std::string> words, tk::PICKCHOICE choice, tk::PICKORIENT orient = tk::PICKVERTICAL, int width = 12)
      : PICKLIST(3, 2, 14, 5, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR, width, words.size(), orient, choice),
        words_(std::move(words)) {}
  // Items count from 1, so item 1 is words_[0]. at() throws for item 0 or an item past the end, so
  // a list that asks for a row it does not have fails its test.
  std::string ITEMSTRING(std::size_t item) const override {
    ++asked;
    return words_.at(item - 1);
  }
  // Mutable because ITEMSTRING is const; a test resets it to bound how many rows a script draws.
  mutable int asked = 0;

 private:
  std::vector<std::string> words_;
};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> w;
  for (int i = 1; i <= n; ++i) w.push_back("item " + std::to_string(i));
  return w;
}

class PickListTest : public ::testing::Test {
 protected:
  // Runs the list on the keys; its last command.
  std::uint16_t run(WordList& list, std::string_view keys) {
    // The script must end the list itself: once its keys run out, the next read throws
    // ScriptExhausted instead of waiting.
    backend.type(keys);
    list.PROCESS();
    list.ERASE();
    return list.GETLASTCOMMAND();
  }
  // For "Down Enter" this is the screen after Down and before Enter. It needs at least one key
  // read, since back() on an empty vector is undefined.
  const tk::Screen& before_last_key() const { return backend.at_key().back(); }

  tk::HeadlessBackend backend;
  // Built on backend and so declared after it: members are destroyed in reverse order, and crt
  // goes first.
  tk::Crt crt{backend};
};

TEST_F(PickListTest, EnterChoosesTheHighlightedPositionAndEscQuits) {
  WordList list(numbered(10), tk::SINGLECHOICE);
  EXPECT_EQ(run(list, "Down Down Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 3u);
  EXPECT_EQ(run(list, "End Up Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 9u);
  EXPECT_EQ(run(list, "Down Esc"), tk::CCQUIT);
  // A right click quits wherever it falls, here at a cell outside the list.
  EXPECT_EQ(run(list, "RClick(1,1)"), tk::CCQUIT);
}

TEST_F(PickListTest, ScrollsToKeepTheHighlightInViewAndDrawsOnlyTheRowsInView) {
  WordList list(numbered(1000), tk::SINGLECHOICE);
  // PgDn moves the highlight by the four rows in view, from 1 to 5, and Down takes it to 6. The
  // view scrolls just far enough to show it, so item 6 stands on the bottom row with items 3 to 5
  // above.
  EXPECT_EQ(run(list, "PgDn Down Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 6u);
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 3      ", "item 4      ", "item 5      ", "item 6      "}));
  EXPECT_EQ(before_last_key().at(3, 5).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR);
  EXPECT_EQ(before_last_key().at(3, 4).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
  list.asked = 0;
  EXPECT_EQ(run(list, "End PgUp Home End Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 1000u);
  // Six is one drawing at the start and at most one for each of the five keys, each of four rows:
  // 24 requests against a list of 1000.
  EXPECT_LE(list.asked, 6 * 4) << "each key draws the four rows in view, never the whole list";
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 997", "item 998", "item 999", "item 1000"}));
}

TEST_F(PickListTest, RowsLongerThanTheColumnAreCut) {
  WordList list({"a row far longer than its column", "short"}, tk::SINGLECHOICE, tk::PICKVERTICAL, 10);
  run(list, "Enter");
  // Ten characters of the text are kept, the last of them a blank; the two cells left of the
  // twelve inside the frame stay blank too.
  EXPECT_EQ(row(before_last_key(), 2), " │a row far   │");
}

TEST_F(PickListTest, TypingALetterMovesToTheNextRowStartingWithIt) {
  WordList list({"I:I_A<=>5", "E:I_A+1<=>", "S:T<=>x", "i:lower<=>", "A:I_A<=>"}, tk::SINGLECHOICE);
  list.SETSEARCHMODE(tk::PICKCHARSEARCH);
  // The search ignores case: "a" finds the fifth row, which starts with a capital A.
  EXPECT_EQ(run(list, "a Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 5u);
  // The highlight still stands on row 5, so the three presses go to row 1, row 4 and row 1 again.
  EXPECT_EQ(run(list, "i i i Enter"), tk::CCSELECT) << "search goes on from the highlight and wraps";
  EXPECT_EQ(list.GETLASTCHOICE(), 1u);
  EXPECT_EQ(run(list, "z Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 1u);
  // The bell is for "z", which no row starts with; the highlight stays on row 1.
  EXPECT_EQ(backend.bells(), 1);
}

TEST_F(PickListTest, SpaceMarksRowsWithTheMarkerAndTheMarksComeInOrder) {
  WordList list(numbered(6), tk::MULTIPLECHOICE);
  list.SETSELECTMARKER("\xFB", "");
  // Row 6 is marked first, then row 2; on row 4 the second Space takes back what the first did.
  // The sequence below gives 2 before 6, by position and not by the order of marking.
  EXPECT_EQ(run(list, "End Space Home Down Space Down Down Space Space Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETSELECTEDCOUNT(), 2u);
  std::size_t item = 0;
  std::vector<std::size_t> marked;
  // INITSEQUENCE puts the first marked position in item and NEXTSELECTED the following one; either
  // returns false when there is none.
  for (bool more = list.INITSEQUENCE(item); more; more = list.NEXTSELECTED(item)) marked.push_back(item);
  EXPECT_EQ(marked, (std::vector<std::size_t>{2, 6}));
  const tk::Screen& s = before_last_key();
  EXPECT_TRUE(region_matches(s, 3, 2, {" item 1", "√item 2", " item 3", " item 4"}));
  EXPECT_EQ(s.at(3, 5).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR) << "the highlight is on the fourth, unmarked row";
}

TEST_F(PickListTest, MarkedRowsShowInTheirOwnColours) {
  WordList list(numbered(3), tk::MULTIPLECHOICE);
  list.SETSELECTMARKER("\xFB", "");
  run(list, "Space Down Space Up Enter");
  const tk::Screen& s = before_last_key();
  // Column 3 holds the marker, so column 4 is the first letter of the text. Rows 1 and 2 are
  // marked and the highlight is back on row 1, which gives three cases: marked and highlighted,
  // marked only, and neither.
  EXPECT_EQ(s.at(4, 2).attr, tk::DEFAULTCOLORSET.ALTSELITEMCOLOR);
  EXPECT_EQ(s.at(4, 3).attr, tk::DEFAULTCOLORSET.ALTITEMCOLOR);
  EXPECT_EQ(s.at(4, 4).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
}

TEST_F(PickListTest, ClickHighlightsARowAndASecondClickChoosesIt) {
  WordList list(numbered(10), tk::SINGLECHOICE);
  // Item 3 is on screen row 4 because the rows start at 2. The first click only moves the
  // highlight there.
  EXPECT_EQ(run(list, "Click(5,4) Click(5,4)"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 3u);
  EXPECT_EQ(run(list, "Click(5,2) Click(40,4) Click(5,2)"), tk::CCSELECT) << "a click outside the rows does nothing";
  EXPECT_EQ(list.GETLASTCHOICE(), 1u);
  list.PKOPTIONSON(tk::PKMOUSEPAGE);
  // Row 6 is the border just below the interior. Paging from item 1 by four rows lands on item 5.
  EXPECT_EQ(run(list, "Click(5,6) Enter"), tk::CCSELECT) << "a click on the bottom border pages down";
  EXPECT_EQ(list.GETLASTCHOICE(), 5u);
}

TEST_F(PickListTest, AClickOnTheHighlightedRowOfAMultipleChoiceListMarksOrUnmarksIt) {
  WordList list(numbered(6), tk::MULTIPLECHOICE);
  list.SETSELECTMARKER("\xFB", "");
  // On each row the first click only moves the highlight. Item 2 is then marked and unmarked,
  // items 3 and 4 are marked once.
  EXPECT_EQ(run(list, "Click(5,3) Click(5,3) Click(5,3) Click(5,4) Click(5,4) Click(5,5) Click(5,5) Enter"), tk::CCSELECT);
  EXPECT_EQ(backend.keys_left(), 0u) << "only Enter ended the list";
  std::size_t item = 0;
  std::vector<std::size_t> marked;
  for (bool more = list.INITSEQUENCE(item); more; more = list.NEXTSELECTED(item)) marked.push_back(item);
  EXPECT_EQ(marked, (std::vector<std::size_t>{3, 4}));
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {" item 1", " item 2", "\u221Aitem 3", "\u221Aitem 4"}));
}

TEST_F(PickListTest, TheWheelScrollsTheRowsInViewAndTheHighlightStaysInThem) {
  WordList list(numbered(11), tk::SINGLECHOICE);
  // One wheel step scrolls three rows: the top goes from item 1 to item 4, and the highlight,
  // which would be left above the view, moves to the new top row.
  EXPECT_EQ(run(list, "WheelDown Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 4u) << "the highlight went along with the top row";
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 4 ", "item 5 ", "item 6 ", "item 7 "}));
  // With eleven items and four rows the top can go no further than item 8, so the steps take it
  // from 4 to 7, to 8, and then nowhere.
  EXPECT_EQ(run(list, "Down WheelDown WheelDown WheelDown Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 8u);
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 8 ", "item 9 ", "item 10", "item 11"})) << "no further than the last row";
  EXPECT_EQ(run(list, "End WheelUp Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 8u) << "the highlight left the bottom row with the view";
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 5 ", "item 6 ", "item 7 ", "item 8 "}));
  EXPECT_EQ(run(list, "Up Up Up WheelUp Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 5u) << "a highlight still in view stays on its item";
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 2 ", "item 3 ", "item 4 ", "item 5 "}));

  WordList short_list(numbered(3), tk::SINGLECHOICE);
  EXPECT_EQ(run(short_list, "Down WheelDown WheelUp Enter"), tk::CCSELECT);
  EXPECT_EQ(short_list.GETLASTCHOICE(), 2u) << "a list that fits its window does not scroll";
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(PickListTest, WithoutTheMouseEnabledButtonsAndTheWheelAreDropped) {
  WordList list(numbered(11), tk::SINGLECHOICE);
  // The option belongs to PICKCOMMANDS, the command set in the toolkit's namespace, and not to
  // this list.
  tk::PICKCOMMANDS.CPOPTIONSOFF(tk::CPENABLEMOUSE);
  // With the mouse enabled the right click would have quit the list; here just Enter acts, on the
  // first item.
  EXPECT_EQ(run(list, "Click(5,4) WheelDown RClick(5,4) Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 1u);
}

TEST_F(PickListTest, SnakingListsRunDownColumnsAndMoveAcrossThem) {
  WordList list(numbered(11), tk::SINGLECHOICE, tk::PICKSNAKING, 6);
  // With four rows to a column, Right goes from item 1 to item 5 and Down to item 6.
  EXPECT_EQ(run(list, "Right Down Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 6u);
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 1item 5", "item 2item 6", "item 3item 7", "item 4item 8"}));
  EXPECT_EQ(run(list, "End Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 11u);
  // The view moved on by one whole column. Items 9 to 11 fill the second one, and "item 10" and
  // "item 11" are cut to its six cells.
  EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"item 5item 9", "item 6item 1", "item 7item 1", "item 8"}));
}

// A snaking list whose first Enter reloads it, as a file list moving into a directory does, with
// other items on another number of rows.
class ReloadingList : public WordList {
 public:
  ReloadingList(std::vector<std::string> first, std::vector<std::string> then, int rows_then)
      : WordList(std::move(first), tk::SINGLECHOICE, tk::PICKSNAKING, 6), then_(std::move(then)), rows_then_(rows_then) {}
  std::string ITEMSTRING(std::size_t item) const override {
    return reloaded_ ? then_.at(item - 1) : WordList::ITEMSTRING(item);
  }

 protected:
  // Returning false keeps the list running after the first Enter; the second goes to the base
  // class, which makes the choice.
  bool choose(std::size_t item) override {
    if (reloaded_) return PICKLIST::choose(item);
    // Set before DRAW, so that the rows drawn are already read from then_.
    reloaded_ = true;
    // The order matters: the list is erased while it still has its old size, then gets its new
    // rows and item count, and is drawn last. Drawing with the old count of eight would ask then_
    // for items past its two.
    ERASE();
    resize_interior(WIDTH(), rows_then_);
    set_items(then_.size());
    DRAW();
    return false;
  }

 private:
  std::vector<std::string> then_;
  int rows_then_;
  bool reloaded_ = false;
};

TEST_F(PickListTest, LeftAndRightMoveByTheColumnsOfTheListAsItIsAfterAReload) {
  const struct {
    const char* keys;  // after the Enter that reloads the list from four rows to one
    std::size_t chosen;
  } cases[] = {{"Right", 2}, {"Right Left", 1}, {"Right Right", 2}, {"Right Down Left Right", 2}};
  for (const auto& c : cases) {
    ReloadingList list(numbered(8), {"../", "IN.LIB"}, 1);
    EXPECT_EQ(run(list, std::string("Enter ") + c.keys + " Enter"), tk::CCSELECT) << c.keys;
    EXPECT_EQ(list.GETLASTCHOICE(), c.chosen) << c.keys;
    EXPECT_TRUE(region_matches(before_last_key(), 3, 2, {"../   IN.LIB"})) << c.keys;
    // Item 1 starts at column 3 and item 2 six cells further on, at column 9.
    EXPECT_EQ(before_last_key().at(c.chosen == 1 ? 3 : 9, 2).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR) << c.keys;
  }
}

TEST_F(PickListTest, AListWithoutItemsHasNoRowsAndReportsNoChoice) {
  WordList list({}, tk::MULTIPLECHOICE);
  // Any request for a row would throw here, since words_ is empty. Position 0 stands for no choice
  // because items count from 1.
  EXPECT_EQ(run(list, "Down Space Enter"), tk::CCSELECT);
  EXPECT_EQ(list.GETLASTCHOICE(), 0u);
  EXPECT_EQ(list.GETSELECTEDCOUNT(), 0u);
  EXPECT_EQ(row(before_last_key(), 2), " │            │");
}

TEST_F(PickListTest, TheProgramsKeysRunWhereTheListStandsOrEndItAndItsHelpNamesThem) {
  WordList list(numbered(10), tk::SINGLECHOICE);
  std::vector<std::size_t> highlighted;
  list.add_key_routine(tk::function_key(9), [&] { highlighted.push_back(list.GETLASTCHOICE()); }, "F9", "look");
  list.ADDEXITKEY(tk::function_key(8), tk::CCUSER0 + 2, "F8", "leave for good");
  // The routine runs inside PROCESS and sees the highlight of that moment through GETLASTCHOICE: 3
  // after two Downs, 4 after one more.
  EXPECT_EQ(run(list, "Down Down F9 Down F9 Enter"), tk::CCSELECT);
  EXPECT_EQ(highlighted, (std::vector<std::size_t>{3, 4}));
  EXPECT_EQ(list.GETLASTCHOICE(), 4u) << "the list goes on where it was";
  // An exit key ends the list with the command it was added with. The highlight was still on 4, so
  // Up makes the choice 3.
  EXPECT_EQ(run(list, "Up F8"), tk::CCUSER0 + 2);
  EXPECT_EQ(list.GETLASTCHOICE(), 3u);

  std::uint16_t index = 0;
  std::vector<std::string> named;
  // The help index carries the kHelpExitKeys bit when the list has keys of its own, and
  // program_keys_of finds them from the id and that index. They come in the order they were added,
  // whether they run a routine or end the list.
  tk::PICKCOMMANDS.SETHELPPROC([&](std::uint8_t, const void* id, std::uint16_t help_index) {
    index = help_index;
    for (const tk::ProgramKey& k : tk::program_keys_of(id, help_index)) named.push_back(k.name + " " + k.does);
  });
  EXPECT_EQ(run(list, "F1 Esc"), tk::CCQUIT);
  EXPECT_NE(index & tk::kHelpExitKeys, 0);
  EXPECT_EQ(named, (std::vector<std::string>{"F9 look", "F8 leave for good"}));

  WordList plain(numbered(3), tk::SINGLECHOICE);
  named.clear();
  EXPECT_EQ(run(plain, "F1 F9 Esc"), tk::CCQUIT) << "a list without them takes no F9";
  EXPECT_EQ(index & tk::kHelpExitKeys, 0);
  EXPECT_TRUE(named.empty());
}

}  // namespace
