// quill started with a question on its command line, in a real terminal.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/quill_session.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::QuillSession;

TEST(QuillWithAQuestionNamed, ANewNameSkipsTheNamingPromptCreatesAtOnceAndSavesUnderThatName) {
  testing_support::TempDir dir;
  QuillSession quill(dir.path(), {"Q7"});
  quill.back_at_menu();
  EXPECT_EQ(quill.dump().find("What name will this program use?"), std::string::npos) << quill.dump();
  // The name is the teacher's choice of a new question: its first menu offers Create.
  quill.create_variable("i", "APPLES", "Random(10)+2");
  quill.file_command("s");
  quill.answer("OK to save=> " + (dir.path() / "Q7.LIB").string() + "?", "");
  quill.back_at_menu();
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "Q7.LIB"));
  quill.file_command("q");  // saved: Quit asks nothing
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillWithAQuestionNamed, AnExistingFileIsLoadedWithEveryCommandOfferedAtOnce) {
  for (const char* given : {"APPLES", "APPLES.LIB", "sub/APPLES"}) {
    testing_support::TempDir dir;
    fs::create_directory(dir.path() / "sub");
    fs::copy(fs::path(QB_LIBRARY_SEEDS) / "APPLES.LIB", dir.path() / "APPLES.LIB");
    fs::copy(fs::path(QB_LIBRARY_SEEDS) / "APPLES.LIB", dir.path() / "sub" / "APPLES.LIB");
    QuillSession quill(dir.path(), {given});
    quill.back_at_menu();
    quill.keys("e");  // Edit, in the first menu: the question is there to work on
    ASSERT_TRUE(quill.wait_for_anywhere("I:I_apples<=>Random(10)+2")) << given << quill.dump();
    quill.keys("Escape");
    quill.back_at_menu();
    quill.file_command("q");  // as loaded: Quit asks nothing
    EXPECT_EQ(quill.wait_for_exit(), 0) << given << quill.dump();
  }
}

TEST(QuillWithoutAQuestionNamed, AProtectedItemInTheFirstMenuRingsAndSaysHowToLeaveIt) {
  testing_support::TempDir dir;
  QuillSession quill(dir.path());
  quill.answer("What name will this program use?", "Q1");
  quill.back_at_menu();
  quill.keys("c");
  ASSERT_TRUE(quill.wait_for(25, "Press Esc to leave this first menu; then every command is offered.")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(25, "F1 Help  F9 Check")) << quill.dump();
  quill.create("i");
  ASSERT_TRUE(quill.wait_for(5, "Line 1 (variable name[30 char max.]) =")) << quill.dump();
}

}  // namespace
