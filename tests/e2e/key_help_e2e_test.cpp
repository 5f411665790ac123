// F1 in a real terminal: the key arrives as the terminal sends it, and the help window opens over
// the screen and closes with Esc.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/quill_session.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::QuillSession;
using testing_support::TmuxSession;

TEST(KeyHelpInATerminal, F1InTheNamingFieldAndInTheMenu) {
  testing_support::TempDir dir;
  QuillSession quill(dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type("Q1");
  quill.keys("F1");
  ASSERT_TRUE(quill.wait_for_anywhere(" Keys of the entry field ")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q1")) << "the field is back, text kept\n" << quill.dump();
  quill.keys("Enter");
  quill.back_at_menu();
  ASSERT_TRUE(quill.wait_for(25, " F1 Help")) << quill.dump();
  quill.keys("F1");
  ASSERT_TRUE(quill.wait_for_anywhere(" Keys of the menu ")) << quill.dump();
  ASSERT_TRUE(quill.wait_for_anywhere("Esc closes this help.")) << quill.dump();
  quill.keys("Escape");
  quill.keys("f");  // the menu takes keys again once the help is closed
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  EXPECT_EQ(quill.dump().find("Keys of the"), std::string::npos) << quill.dump();
  quill.keys("q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(KeyHelpInATerminal, F1InBindersFileList) {
  testing_support::TempDir dir;
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir.path() / entry.path().filename());
  TmuxSession binder(BINDER_PROGRAM, dir.path());
  ASSERT_TRUE(binder.wait_for(5, ", Continue? [N]")) << binder.dump();
  binder.keys("y");
  ASSERT_TRUE(binder.wait_for(5, "Enter a number[1..9]4")) << binder.dump();
  binder.keys("1 Enter");
  ASSERT_TRUE(binder.wait_for(5, "File name for question number 1PROTOTYP")) << binder.dump();
  binder.keys("BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace Enter");  // *.PAS: the list
  ASSERT_TRUE(binder.wait_for_anywhere("PROTOTYP.PAS")) << binder.dump();
  binder.keys("F1");
  ASSERT_TRUE(binder.wait_for_anywhere(" Keys of the file list ")) << binder.dump();
  binder.keys("Escape");
  binder.keys("Escape");  // the list, back, takes it: the question is asked again
  ASSERT_TRUE(binder.wait_for(5, "File name for question number 1*.PAS")) << binder.dump();
  EXPECT_EQ(binder.dump().find("Keys of the"), std::string::npos) << binder.dump();
}

}  // namespace
