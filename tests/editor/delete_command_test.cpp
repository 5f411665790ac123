// The Delete command: the pick, the confirmation and what is removed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/editor_flow.h"

namespace {

using testing_support::row;
using testing_support::text_at;

// Plays key scripts through DELETESOMETHING on a saved question of five items and compares the
// names left, the saved flag and the screens shown. SetUp loads the question, delete_item runs the
// script, and names() then reads what is left. The command has to end by itself and use up the
// script, so a missing or extra prompt fails the test.
class DeleteItem : public testing_support::EditorFlow {
 protected:
  void SetUp() override {
    start_saved_question({{'I', "I_ONE", "1"}, {'I', "I_TWO", "1"}, {'I', "I_THREE", "1"}, {'I', "I_FOUR", "1"},
                          {'I', "I_FIVE", "1"}});
  }
  void delete_item(const std::string& keys) {
    ASSERT_TRUE(run(keys, KUPROCS::DELETESOMETHING));
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left over";
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const question::OPLINES& item : document.ZELLINES) out.push_back(item.LINE);
    return out;
  }
};

TEST_F(DeleteItem, TheThirdOfFiveGoesOnlyAfterAYes) {
  const std::vector<std::string> all = {"I_ONE", "I_TWO", "I_THREE", "I_FOUR", "I_FIVE"};
  const std::vector<std::string> without_third = {"I_ONE", "I_TWO", "I_FOUR", "I_FIVE"};
  const struct {
    const char* answer;
    bool deleted;
  } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"Enter", false}, {"Esc", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // SetUp restores the five items an earlier "y" may have cut to four. The backend is assigned
    // in place because crt holds a reference to it.
    SetUp();
    backend = tk::HeadlessBackend();
    delete_item(std::string("Down Down Enter ") + c.answer);
    EXPECT_EQ(names(), c.deleted ? without_third : all);
    EXPECT_FALSE(document.QUESTION_SAVED) << "a choice was made, even when nothing is removed";
    // The answer is the last key of the script, so the last screen kept is the confirmation.
    const tk::Screen& asking = last_screen();
    EXPECT_NE(row(asking, 4).find(" Are you sure? "), std::string::npos);
    EXPECT_EQ(text_at(asking, 2, 5, 19), " Are you sure? [N] ");
  }
  const tk::Screen* list = shown_with(2, "═PICK ELEMENT TO DELETE═");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(text_at(*list, 15, 5, 13), "I:I_THREE<=>1");
}

TEST_F(DeleteItem, EscInThePickListAsksNothingAndRemovesNothing) {
  delete_item("Down Down Esc");
  EXPECT_EQ(names().size(), 5u);
  EXPECT_TRUE(document.QUESTION_SAVED);
  // One screen is kept per key awaited: Down, Down and Esc make three, and a confirmation would
  // have added a fourth.
  EXPECT_EQ(backend.at_key().size(), 3u) << "only the pick list waited for keys";
}

TEST_F(DeleteItem, AnEmptyQuestionStillShowsTheListAndEnterDeletesNothing) {
  // Replaces the five items that SetUp loaded.
  start_saved_question({});
  delete_item("Enter");
  EXPECT_TRUE(document.ZELLINES.empty());
  EXPECT_FALSE(document.QUESTION_SAVED);
  EXPECT_NE(row(last_screen(), 2).find("═PICK ELEMENT TO DELETE═"), std::string::npos);
}

}  // namespace
