// One question everywhere, in real terminals: quill says as it ends when a question it saved has
// no include file or an older one, and binder takes an include file that its library file no
// longer writes for a question with problems, checks every question before it asks, and says how
// to start the test it built.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::QuillSession;
using testing_support::read_bytes;
using testing_support::TmuxSession;
using testing_support::write_bytes;

// Whether any row of the terminal holds `text` once the program has ended.
bool shown_after_exit(const TmuxSession& t, const std::string& text) {
  for (const std::string& row : t.screen())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

// Write from the menu, Enter at the name and at the one width; "Replace?" answered yes when asked.
void write_include_file(QuillSession& quill, bool replace) {
  quill.file_command("w");
  quill.answer("New name =Q1", "");
  if (replace) {
    ASSERT_TRUE(quill.wait_for(5, "Replace? [N]")) << quill.dump();
    quill.keys("y");
  }
  quill.answer("I_A,number of digits max = 3", "");
  quill.back_at_menu();
}

// Save from the menu, Enter at each question.
void save(QuillSession& quill, bool replace) {
  quill.file_command("s");
  ASSERT_TRUE(quill.wait_for(5, "OK to save=> ")) << quill.dump();
  quill.keys("Enter");
  if (replace) {
    ASSERT_TRUE(quill.wait_for(5, "Replace ?  [Y]")) << quill.dump();
    quill.keys("Enter");
  }
  quill.back_at_menu();
}

TEST(OneQuestionInATerminal, QuillSaysAsItEndsWhenTheIncludeFileIsMissingOrOlderAndNothingWhenItIsWritten) {
  testing_support::TempDir dir;
  {
    QuillSession quill(dir.path(), {"Q1"});
    quill.back_at_menu();
    quill.create_variable("i", "A", "5");
    quill.create("a");
    ASSERT_TRUE(quill.wait_for(3, "│I:I_A<=>5")) << quill.dump();
    quill.keys("Enter");
    quill.back_at_menu();
    ASSERT_NO_FATAL_FAILURE(save(quill, false));
    quill.file_command("q");
    ASSERT_EQ(quill.wait_for_exit(), 0) << quill.dump();
    EXPECT_TRUE(quill.wait_for_anywhere("quill: Q1.LIB has no Q1.IN1 for binder: File, Write makes it"))
        << quill.dump();
  }
  {
    // Written, then changed and saved: the include file asks the question as it was.
    QuillSession quill(dir.path(), {"Q1"});
    quill.back_at_menu();
    ASSERT_NO_FATAL_FAILURE(write_include_file(quill, false));
    quill.keys("e");
    ASSERT_TRUE(quill.wait_for(3, "│I:I_A<=>5")) << quill.dump();
    quill.keys("Enter");
    quill.answer("I_A...:", "");
    ASSERT_TRUE(quill.wait_for(5, " 5...:")) << quill.dump();
    quill.keys("BSpace");
    quill.type("6");
    quill.keys("Enter");
    quill.back_at_menu();
    ASSERT_NO_FATAL_FAILURE(save(quill, true));
    quill.file_command("q");
    ASSERT_EQ(quill.wait_for_exit(), 0) << quill.dump();
    EXPECT_TRUE(quill.wait_for_anywhere("quill: Q1.IN1 is older than Q1.LIB: File, Write makes it again"))
        << quill.dump();
  }
  {
    QuillSession quill(dir.path(), {"Q1"});
    quill.back_at_menu();
    ASSERT_NO_FATAL_FAILURE(write_include_file(quill, true));
    quill.file_command("q");
    ASSERT_EQ(quill.wait_for_exit(), 0) << quill.dump();
    EXPECT_FALSE(shown_after_exit(quill, "quill:")) << "the two agree\n" << quill.dump();
  }
  EXPECT_NE(read_bytes(dir.path() / "Q1.IN1").find("\r\nI_A := 6;\r\n"), std::string::npos);
}

TEST(OneQuestionInATerminal, BinderChecksEveryQuestionThenAsksAboutAnOlderIncludeFileAndSaysHowToStartTheTest) {
  testing_support::TempDir dir;
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
    fs::copy(entry.path(), dir.path() / entry.path().filename());
  fs::copy_file(dir.path() / "SAMPLE.IN1", dir.path() / "ADD.IN1");
  // The sample question saved with another total since its include file was written.
  std::string library = read_bytes(dir.path() / "SAMPLE.LIB");
  const std::string total = "I_APPLES*0.25";
  write_bytes(dir.path() / "SAMPLE.LIB", library.replace(library.find(total), total.size(), "I_APPLES*0.35"));
  const fs::path sample_in1 = dir.path() / "SAMPLE.IN1";
  fs::last_write_time(sample_in1, fs::last_write_time(dir.path() / "SAMPLE.LIB") - std::chrono::seconds(10));
  TmuxSession binder(BINDER_PROGRAM, dir.path());

  ASSERT_TRUE(binder.wait_for(5, ", Continue? [N]")) << binder.dump();
  binder.keys("y");
  ASSERT_TRUE(binder.wait_for(5, "Enter a number[1..9]4")) << binder.dump();
  binder.keys("2 Enter");
  for (const char* name : {"SAMPLE", "ADD"}) {
    ASSERT_TRUE(binder.wait_for(5, "PROTOTYP")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for(5, "To be used instead of INITQUES.IN1: *.IN1")) << binder.dump();
    binder.keys("BSpace BSpace BSpace BSpace BSpace");
    binder.type(name);
    binder.keys("Enter");
  }
  ASSERT_TRUE(binder.wait_for(5, "Bind anyway? [N]")) << binder.dump();
  EXPECT_TRUE(binder.wait_for(4, "Question 1 has problems")) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("SAMPLE.IN1 is older than SAMPLE.LIB")) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("Checking question 2 (ADD.IN1)...")) << "every question is checked first\n"
                                                                              << binder.dump();
  binder.keys("y");
  ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
  binder.keys("Enter");
  EXPECT_EQ(binder.wait_for_exit(), 0) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("The test program is ready: start it with ./STUDENT in")) << binder.dump();
  EXPECT_TRUE(fs::exists(dir.path() / "STUDENT"));
}

}  // namespace
