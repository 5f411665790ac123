// What quill's free rows say in a real terminal: row 25 names the keys of the screen it is on and
// no others, a full field says how many characters it holds, and the composer's variable list says
// how a string variable goes into the text.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/quill_session.h"
#include "tests/support/eventually.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::eventually;
using testing_support::QuillSession;

class ScreenRows : public ::testing::Test {
 protected:
  ScreenRows() {
    export_testing::write_library(dir.path() / "Q1.LIB", {{'I', "I_A", "5"},
                                                          {'S', "S_FRUIT", "'pears'"},
                                                          {'E', "I_A+1", "One too many"},
                                                          {'A', "I_A", ""}});
  }
  // Whether row 25 comes to hold nothing but blanks.
  bool row_25_blank() const {
    return eventually([&] { return quill.screen().at(24).find_first_not_of(' ') == std::string::npos; });
  }

  testing_support::TempDir dir;
  QuillSession quill{dir.path(), {"Q1"}};
};

TEST_F(ScreenRows, Row25NamesF9OnlyWhereItWorksAndIsBlankOnTheScreensWithoutKeysOfTheirOwn) {
  quill.back_at_menu();
  ASSERT_TRUE(quill.wait_for(25, " F1 Help  F9 Check")) << quill.dump();
  const struct {
    const char* screen;
    const char* keys;  // from the main menu
    int row;
    const char* shown;  // what shows the screen is open
    const char* leave;    // back to the main menu
    const char* message;  // what a message then says, closed with a key; none: nothing
  } cases[] = {
      {"Delete's list", "d", 2, "PICK ELEMENT TO DELETE", "Escape", nullptr},
      {"Exchange's list", "x", 2, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE", "Escape", nullptr},
      {"Edit's entry popup", "e Enter", 4, " Updating entry, [ENTER] keeps entry the same ", "Escape Escape", nullptr},
      {"Load's prompt", "f l", 5, "What file will you use*.LIB", "Escape", "Problem obtaining file name"},
      {"the directory viewer", "f d", 0, "Q1.LIB", "Escape", nullptr},
      {"Save's question", "f s", 5, "OK to save=> ", "Escape", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    quill.keys(c.keys);
    ASSERT_TRUE(c.row == 0 ? quill.wait_for_anywhere(c.shown) : quill.wait_for(c.row, c.shown)) << quill.dump();
    EXPECT_TRUE(row_25_blank()) << quill.dump();
    quill.keys(c.leave);
    if (c.message) {
      ASSERT_TRUE(quill.wait_for(5, c.message)) << quill.dump();
      EXPECT_TRUE(row_25_blank()) << quill.dump();
      quill.keys("Space");
    }
    quill.back_at_menu();
    ASSERT_TRUE(quill.wait_for(25, " F1 Help  F9 Check")) << "the menu's keys are back\n" << quill.dump();
  }
  // Edit's list has F9 of its own.
  quill.keys("e");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  EXPECT_TRUE(quill.wait_for(25, " F1 Help  F9 Preview")) << quill.dump();
}

TEST_F(ScreenRows, AFullFieldSaysOnRow25HowManyCharactersItHolds) {
  quill.back_at_menu();
  quill.create("e");
  ASSERT_TRUE(quill.wait_for(5, "Line 1 (wrong response, formula or variable) =")) << quill.dump();
  quill.type(std::string(100, '1'));
  ASSERT_TRUE(row_25_blank()) << "a full field that has refused nothing says nothing\n" << quill.dump();
  quill.type("2");
  EXPECT_TRUE(quill.wait_for(25, " This field holds 100 characters")) << quill.dump();
  quill.keys("Home");
  EXPECT_TRUE(row_25_blank()) << "until the next key\n" << quill.dump();
}

TEST_F(ScreenRows, PickingAStringVariableInTheComposerSaysHowItGoesIntoTheText) {
  quill.back_at_menu();
  quill.create("q");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  quill.keys("v");
  ASSERT_TRUE(quill.wait_for(4, "│S:S_FRUIT<=>'pears'")) << quill.dump();
  quill.keys("Down Enter");
  EXPECT_TRUE(quill.wait_for(1, " A string variable goes in by Edit of the Q item: ' kg of ' + S_FRUIT + ' at '"))
      << quill.dump();
  EXPECT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << "the list is shown again\n" << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  quill.keys("e");
  quill.back_at_menu();
}

}  // namespace
