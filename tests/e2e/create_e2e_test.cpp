// quill in a real terminal: a teacher creates one item of each kind through the menus.

#include <gtest/gtest.h>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::TmuxSession;

const char* const kHelpOfFile = "Manipulation of disk based items.";

class QuillCreates : public ::testing::Test {
 protected:
  // Chooses Create and answers the kind question.
  void create(const std::string& kind) {
    quill.keys("c");
    ASSERT_TRUE(quill.wait_for(5, "(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion")) << quill.dump();
    quill.type(kind);
    quill.keys("Enter");
  }
  // Answers a popup once its prompt shows on the popup's row.
  void answer(const std::string& prompt, const std::string& text) {
    ASSERT_TRUE(quill.wait_for(5, prompt)) << quill.dump();
    quill.type(text);
    quill.keys("Enter");
  }
  // Waits for the next menu cycle, which writes the help line again.
  void back_at_menu() { ASSERT_TRUE(quill.wait_for(24, kHelpOfFile)) << quill.dump(); }

  testing_support::TempDir dir;
  TmuxSession quill{QUILL_PROGRAM, dir.path()};
};

TEST_F(QuillCreates, EveryKindOfItemAndSeesThemAllInTheAnswerPick) {
  answer("What name will this program use?", "Q1");
  back_at_menu();
  // Leave the first, protected cycle through Change, keeping the directory.
  quill.keys("f");
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  quill.keys("c");
  answer("Enter new Directory and Path", "");
  back_at_menu();

  create("i");
  answer("Line 1 (variable name[30 char max.]) =", "count");
  answer("Formula for [count] (use PREFIXES) =", "5");
  back_at_menu();

  create("q");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(19, "╒ Running text of question ")) << quill.dump();
  quill.keys("t");
  answer("TEXT:", "What's");
  ASSERT_TRUE(quill.wait_for(21, "│' What''s '")) << quill.dump();
  quill.keys("v");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(3, "│I:I_count<=>5")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(23, "│' What''s ' + A_I_count")) << quill.dump();
  quill.keys("e");
  back_at_menu();

  create("e");
  answer("Line 1 (wrong response, formula or variable) =", "I_count+1");
  answer("Line 2 (teacher answer for [I_count+1]) =", "One too many.");
  back_at_menu();
  create("s");
  answer("Line 1 (variable name[30 char max.]) =", "unit");
  answer("Formula for [unit] (use PREFIXES) =", "'cm'");
  back_at_menu();
  create("r");
  answer("Line 1 (variable name[30 char max.]) =", "half");
  answer("Formula for [half] (use PREFIXES) =", "I_count/2");
  back_at_menu();

  create("a");
  ASSERT_TRUE(quill.wait_for(2, "PICK PRE-EXISTING VARIABLE FOR ANSWER")) << quill.dump();
  const char* const rows[] = {"│I:I_count<=>5", "│Q:' What''s ' + A_I_count<=>", "│E:I_count+1<=>One too many.",
                              "│S:unit<=>'cm'", "│R:R_half<=>I_count/2"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(quill.wait_for(3 + i, rows[i])) << quill.dump();
  quill.keys("End Enter");
  back_at_menu();

  create("a");
  ASSERT_TRUE(quill.wait_for(8, "│A:R_half<=>")) << quill.dump();
  quill.keys("Escape");
  back_at_menu();

  quill.keys("f");
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  quill.keys("q");
  answer("Quit Anyway (Y/N)", "y");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
