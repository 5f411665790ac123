// quill in a real terminal: a teacher creates one item of each kind through the menus.

#include <gtest/gtest.h>

#include "tests/e2e/quill_session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::QuillSession;

class QuillCreates : public ::testing::Test {
 protected:
  // Members are built in the order they are declared and destroyed in reverse, so dir must stay
  // above quill: the session starts in dir.path() and ends before the directory object does.
  testing_support::TempDir dir;
  QuillSession quill{dir.path()};
};

TEST_F(QuillCreates, EveryKindOfItemAndSeesThemAllInTheAnswerPick) {
  quill.start("Q1");

  quill.create_variable("i", "count", "5");

  quill.create("q");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(19, "╒ Running text of question ")) << quill.dump();
  // The typed What's is stored as a quoted string with a space at each end and its apostrophe
  // doubled, giving ' What''s '.
  quill.keys("t");
  quill.answer("TEXT:", "What's");
  ASSERT_TRUE(quill.wait_for(21, "│' What''s '")) << quill.dump();
  quill.keys("v");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(3, "│I:I_count<=>5")) << quill.dump();
  // Picking I_count appends it to the running text after a plus sign, in the form A_I_count.
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(23, "│' What''s ' + A_I_count")) << quill.dump();
  quill.keys("e");
  quill.back_at_menu();

  quill.create("e");
  quill.answer("Line 1 (wrong response, formula or variable) =", "I_count+1");
  quill.answer("Line 2 (teacher answer for [I_count+1]) =", "One too many.");
  quill.back_at_menu();
  quill.create_variable("s", "unit", "'cm'");
  quill.create_variable("r", "half", "I_count/2");

  // The pick lists items in the order they were created, the first on screen row 3, so the fifth
  // is on row 7.
  quill.create("a");
  ASSERT_TRUE(quill.wait_for(2, "PICK PRE-EXISTING VARIABLE FOR ANSWER")) << quill.dump();
  const char* const rows[] = {"│I:I_count<=>5", "│Q:' What''s ' + A_I_count<=>", "│E:I_count+1<=>One too many.",
                              "│S:unit<=>'cm'", "│R:R_half<=>I_count/2"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(quill.wait_for(3 + i, rows[i])) << quill.dump();
  // End jumps to the last row, R_half, which becomes the answer. It is then the sixth item, looked
  // for on row 8 below.
  quill.keys("End Enter");
  quill.back_at_menu();

  quill.create("a");
  ASSERT_TRUE(quill.wait_for(8, "│A:R_half<=>")) << quill.dump();
  quill.keys("Escape");
  quill.back_at_menu();

  quill.file_command("q");
  quill.answer("Quit Anyway (Y/N)", "y");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
