// The real programs in a real terminal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_bytes;

using testing_support::name_the_question;
using testing_support::TmuxSession;

// A left button press at a screen cell, as a terminal reports it.
std::string mouse_press(int x, int y) {
  // The report is ESC [ M followed by three bytes for button, column and row, each raised by 32,
  // with 0 as the left button. Cells count from 1: (3, 2) sends a space, # and a double quote. A
  // coordinate above 223 would not fit in its byte.
  return std::string("\033[M") + static_cast<char>(32) + static_cast<char>(32 + x) + static_cast<char>(32 + y);
}

TEST(QuillInATerminal, NamingPopupThenMenuWithHelpLineKeyboardAndMouseThenQuit) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "│ What name will this program use?")) << quill.dump();
  // screen() is indexed from 0 while wait_for counts rows from 1, so this is row 4, the frame
  // above the prompt. find returns a byte offset: a frame character takes three bytes in UTF-8, so
  // 35 of them put the title at byte 105.
  EXPECT_EQ(quill.screen()[3].find(" Opening "), std::string("╒").size() * 35);
  quill.type("Q1");
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create    Edit      Delete    List      Exchange│")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  EXPECT_EQ(quill.screen()[0].rfind("╒", 0), 0u) << "the bar's frame starts in column 1";

  quill.raw(mouse_press(3, 2));  // File is highlighted: one click opens its submenu
  ASSERT_TRUE(quill.wait_for(4, "│Load  New   Save     Save as  Write    Directory  Change  Quit")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  quill.keys("Right");
  ASSERT_TRUE(quill.wait_for(24, "Clear system to start over again.")) << quill.dump();

  quill.keys("q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  // The field already holds N, so Enter alone would decline; y has to come first.
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, WriteMakesTheIncludeFileAndAsksBeforeReplacingIt) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  // A fatal assertion inside a helper only returns from that helper; this macro makes the test
  // itself stop there.
  ASSERT_NO_FATAL_FAILURE(name_the_question(quill, "Q1"));
  quill.keys("Escape");  // the first menu offers no Write
  quill.keys("f w");
  ASSERT_TRUE(quill.wait_for(19, "╒ Messages ═")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(20, "│Writing the PASCAL text for the include file.")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, "│ New name =Q1")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "There is no answer line set!. Press any key...")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  // The file is read only once the menu is back, when Write has finished. The missing answer line
  // brings up a message but does not prevent the file.
  const std::string written = read_bytes(dir.path() / "Q1.IN1");
  EXPECT_TRUE(written.starts_with("PROCEDURE Init_Question;\r\n\r\nBEGIN\r\n")) << written;
  EXPECT_TRUE(written.ends_with("\r\nEND {of .IN1};\r\n")) << written;

  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // Write looks for the file.
  std::ofstream(dir.path() / "Q1.IN1", std::ios::binary) << "kept";
  quill.keys("f w Enter");
  ASSERT_TRUE(quill.wait_for(5, "│ Replace? [N]")) << quill.dump();
  // Enter takes the default N, which must leave the existing contents alone.
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  EXPECT_EQ(read_bytes(dir.path() / "Q1.IN1"), "kept");

  quill.keys("f q");
  // Writing the include file does not count as saving the question, so Quit still asks.
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(BinderInATerminal, WithoutTheCompilerItSaysSoAndEndsOnAKey) {
  testing_support::TempDir dir;
  // The short PATH and the empty directory keep a compiler installed elsewhere on the machine from
  // being found.
  TmuxSession binder(BINDER_PROGRAM, dir.path(), {"PATH=/usr/bin:/bin"});
  ASSERT_TRUE(binder.wait_for(5, "Could not find TPC.EXE aborting. Press any key...")) << binder.dump();
  binder.keys("Enter");
  EXPECT_EQ(binder.wait_for_exit(), 1) << binder.dump();
}

}  // namespace
