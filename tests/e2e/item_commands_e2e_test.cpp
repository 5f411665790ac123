// quill in a real terminal: a teacher edits, exchanges, deletes and lists the items of a question
// and reads the listing in the browser.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/quill_session.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_bytes;

using testing_support::QuillSession;

class QuillItemCommands : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  QuillSession quill{dir.path()};
};

TEST_F(QuillItemCommands, EditExchangeDeleteAndListTheItemsOfAQuestion) {
  quill.start("Q1");

  quill.create_variable("i", "count", "5");
  quill.create("e");
  quill.answer("Line 1 (wrong response, formula or variable) =", "I_count+1");
  quill.answer("Line 2 (teacher answer for [I_count+1]) =", "One too many.");
  quill.back_at_menu();
  quill.create_variable("s", "unit", "'cm'");

  // Edit the integer's formula from 5 to 7.
  quill.keys("e");
  ASSERT_TRUE(quill.wait_for(2, "PICK SOMETHING TO EDIT")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(3, "│I:I_count<=>5")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(1, "[ENTER] keeps entry the same")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(4, " Updating entry, [ENTER] keeps entry the same ")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, "│ I_count...:I_count")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "│ 5...:5")) << quill.dump();
  quill.keys("BSpace");
  quill.type("7");
  quill.keys("Enter");
  quill.back_at_menu();

  // Exchange the first and the third item.
  quill.keys("x");
  ASSERT_TRUE(quill.wait_for(2, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(3, "I:I_count<=>7")) << quill.dump();
  quill.keys("Space Down Down Space");
  ASSERT_TRUE(quill.wait_for(5, "│√S:unit<=>'cm'")) << quill.dump();
  quill.keys("Enter");
  quill.back_at_menu();

  // Delete the wrong answer, now the second item.
  quill.keys("d");
  ASSERT_TRUE(quill.wait_for(2, "PICK ELEMENT TO DELETE")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(3, "│S:unit<=>'cm'")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, "│I:I_count<=>7")) << quill.dump();
  quill.keys("Down Enter");
  ASSERT_TRUE(quill.wait_for(5, "│ Are you sure? [N]")) << quill.dump();
  quill.keys("y");
  quill.back_at_menu();

  // List: the browser shows DR.TMP; keep the file.
  quill.keys("l");
  ASSERT_TRUE(quill.wait_for(25, "╘═ DR.TMP  Line 1 of 6  Col 1  Esc leaves ═")) << quill.dump();
  const char* const lines[] = {"│S ", "│unit ", "│'cm' ", "│I ", "│I_count ", "│7 "};
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(quill.wait_for(3 + i, lines[i])) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(5, "│ Erase Temporary File? [Y]")) << quill.dump();
  quill.keys("n");
  quill.back_at_menu();
  EXPECT_EQ(read_bytes(dir.path() / "DR.TMP"), "S\r\nunit\r\n'cm'\r\nI\r\nI_count\r\n7\r\n");

  // List again and let the file be erased.
  quill.keys("l");
  ASSERT_TRUE(quill.wait_for(25, "DR.TMP  Line 1 of 6")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(5, "│ Erase Temporary File? [Y]")) << quill.dump();
  quill.keys("Enter");
  quill.back_at_menu();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "DR.TMP"));

  quill.file_command("q");
  quill.answer("Quit Anyway (Y/N)", "y");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
