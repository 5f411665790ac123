// The Exchange command: two marked items trade contents; any other number of marks is reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/editor_flow.h"

namespace {

using question::OPLINES;
using testing_support::row;

// Plays keys and mouse clicks through exchange_items and compares the item texts before and after.
// set_items loads a saved question, exchange runs the script and insists that it is used up
// exactly, and texts() renders the items in order. Both an exchange and a wrong number of marks
// leave the question unsaved, while Esc leaves it saved.
std::string repeat(const std::string& keys, int n) {
  std::string out;
  // The blank after each copy lets the caller append the next key directly; n = 0 gives an empty
  // string.
  for (int i = 0; i < n; ++i) out += keys + " ";
  return out;
}

class ExchangeItems : public testing_support::EditorFlow {
 protected:
  void set_items(const std::vector<OPLINES>& items) { start_saved_question(question::ItemList(items)); }
  void exchange(const std::string& keys) {
    ASSERT_TRUE(run(keys, KUPROCS::exchange_items));
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left over";
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const OPLINES& item : document.ZELLINES) out.push_back(question::item_text(item));
    return out;
  }
};

TEST_F(ExchangeItems, ItemsTwoAndFiveTradeKindAndBothStrings) {
  set_items({{'I', "I_A", "5"},
             {'A', "I_A", ""},
             {'E', "I_A+1", "too many"},
             {'S', "UNIT", "'cm'"},
             {'R', "R_B", "2.5"}});
  // Space marks without moving the highlight: one Down reaches item 2, and three more reach item
  // 5.
  exchange("Down Space Down Down Down Space Enter");
  EXPECT_EQ(texts(), (std::vector<std::string>{"I:I_A<=>5", "R:R_B<=>2.5", "E:I_A+1<=>too many", "S:UNIT<=>'cm'",
                                               "A:I_A<=>"}));
  EXPECT_FALSE(document.QUESTION_SAVED);
  EXPECT_NE(shown_with(2, "═SPACE BAR TO PICK TWO ITEMS TO EXCHANGE═"), nullptr);
}

TEST_F(ExchangeItems, ItemsMarkedWithTheMouseTradeOnEnter) {
  set_items({{'I', "I_A", "5"}, {'A', "I_A", ""}, {'E', "I_A+1", "too many"}, {'R', "R_B", "2.5"}});
  // A click highlights a row, a click on the highlighted row marks or unmarks it.
  exchange("Click(20,4) Click(20,4) Click(20,5) Click(20,5) Click(20,5) Click(20,6) Click(20,6) Enter");
  EXPECT_EQ(texts(), (std::vector<std::string>{"I:I_A<=>5", "R:R_B<=>2.5", "E:I_A+1<=>too many", "A:I_A<=>"}));
}

TEST_F(ExchangeItems, AnyOtherNumberOfMarksIsReportedRightAlignedAndNothingChanges) {
  std::vector<OPLINES> many;
  std::vector<std::string> many_texts;
  // 120 items give the longest case, 100 marks, a new row for each Space.
  for (int i = 1; i <= 120; ++i) {
    many.push_back({'I', "I_" + std::to_string(i), std::to_string(i)});
    many_texts.push_back(question::item_text(many.back()));
  }
  const struct {
    int marks;
    const char* shown;
  } cases[] = {{1, " 1 selected"}, {3, " 3 selected"}, {0, " 0 selected"}, {10, "10 selected"}, {100, "100 selected"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marks);
    set_items(many);
    // A new backend starts the bell count and the kept screens from zero for this case.
    backend = tk::HeadlessBackend();
    // The final x answers "Press any key"; without it the script would run out inside the message.
    exchange(repeat("Space Down", c.marks) + "Enter x");
    EXPECT_EQ(texts(), many_texts);
    EXPECT_FALSE(document.QUESTION_SAVED);
    EXPECT_EQ(backend.bells(), 1);
    const tk::Screen& message = backend.at_key().back();
    EXPECT_NE(row(message, 4).find(" Error "), std::string::npos);
    const std::string text = std::string(c.shown) + ". Press any key...";
    const std::string band = testing_support::text_at(message, 2, 5, 77);
    // The text is centred in 77 columns, rounding down: " 1 selected" makes 29 characters and
    // starts at 24, "100 selected" makes 30 and starts at 23.
    EXPECT_EQ(band.find(text), static_cast<std::size_t>((77 - text.size()) / 2)) << band;
  }
}

TEST_F(ExchangeItems, EscInThePickListChangesNothing) {
  set_items({{'I', "I_A", "5"}, {'A', "I_A", ""}});
  // Two items are marked when Esc comes, so Enter here would have exchanged them.
  exchange("Space Down Space Esc");
  EXPECT_EQ(texts(), (std::vector<std::string>{"I:I_A<=>5", "A:I_A<=>"}));
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(ExchangeItems, AnEmptyQuestionReportsNoMarks) {
  set_items({});
  exchange("Space Enter x");
  EXPECT_NE(row(backend.at_key().back(), 5).find(" 0 selected. Press any key..."), std::string::npos);
  EXPECT_FALSE(document.QUESTION_SAVED);
}

}  // namespace
