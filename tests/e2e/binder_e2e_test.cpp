// binder in a real terminal, in a directory with the example kit: two question units and make.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/files.h"
#include "tests/support/kit_sample.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;

using testing_support::TmuxSession;

// Plays a user at binder's prompts through a tmux session and then looks at the exit status and
// the files left in a temporary copy of the kit. Each prompt is awaited before its answer is sent,
// and a missing prompt ends the test, since later keys would otherwise answer the wrong question.
// One test binds two questions and lets make build the program; the other declines a question that
// has problems and expects that no unit or program appears.
TEST(BinderInATerminal, WritesTwoQuestionUnitsAndRunsMakeOnTheKitInADirectoryWithABlank) {
  testing_support::TempDir temp;
  const fs::path dir = temp.path() / "My Tests";
  fs::create_directory(dir);
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir / entry.path().filename());
  // A second .IN1 file makes the mask *.IN1 match two files, which is what brings up the list to
  // choose from.
  fs::copy_file(dir / "SAMPLE.IN1", dir / "ADD.IN1");
  TmuxSession binder(BINDER_PROGRAM, dir);

  ASSERT_TRUE(binder.wait_for(5, ", Continue? [N]")) << binder.dump();
  binder.keys("y");
  ASSERT_TRUE(binder.wait_for(5, "Enter a number[1..9]4")) << binder.dump();
  binder.keys("2 Enter");
  for (const char* question : {"1", "2"}) {
    ASSERT_TRUE(binder.wait_for(5, std::string("File name for question number ") + question + "PROTOTYP")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for(5, "To be used instead of INITQUES.IN1: *.IN1")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for(12, "ADD.IN1")) << "two files match: the list is shown\n" << binder.dump();
    // The list opens on ADD.IN1, so Enter alone takes it for question 1, and Right moves on to
    // SAMPLE.IN1 for question 2. The two units must then include different files.
    binder.keys(question == std::string("1") ? "Enter" : "Right Enter");
  }
  ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
  binder.keys("Enter");
  EXPECT_EQ(binder.wait_for_exit(), 0) << binder.dump();

  // The include path is absolute and contains the blank of "My Tests", so it has to stand in
  // quotes; the line ends in CR LF.
  EXPECT_NE(read_bytes(dir / "Q1OVR.PAS").find("{$I '" + (dir / "ADD.IN1").string() + "'}\r\n"), std::string::npos);
  EXPECT_NE(read_bytes(dir / "Q2OVR.PAS").find("{$I '" + (dir / "SAMPLE.IN1").string() + "'}\r\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "STUDENT")) << "make built the test program";
}

TEST(BinderInATerminal, AQuestionWithProblemsIsShownAndEnterEndsBinderWithNothingWritten) {
  testing_support::TempDir dir;
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir.path() / entry.path().filename());
  testing_support::write_bytes(dir.path() / "BAD.IN1", testing_support::sample_dividing_by_zero());
  TmuxSession binder(BINDER_PROGRAM, dir.path());

  ASSERT_TRUE(binder.wait_for(5, ", Continue? [N]")) << binder.dump();
  binder.keys("y");
  ASSERT_TRUE(binder.wait_for(5, "Enter a number[1..9]4")) << binder.dump();
  binder.keys("1 Enter");
  ASSERT_TRUE(binder.wait_for(5, "File name for question number 1PROTOTYP")) << binder.dump();
  binder.keys("Enter");
  ASSERT_TRUE(binder.wait_for(5, "To be used instead of INITQUES.IN1: *.IN1")) << binder.dump();
  // Five backspaces remove the five characters of the offered "*.IN1". The name is then typed
  // without an extension, and binder's report shows that it was taken as BAD.IN1.
  binder.keys("BSpace BSpace BSpace BSpace BSpace");
  binder.type("BAD");
  binder.keys("Enter");
  ASSERT_TRUE(binder.wait_for(5, "Bind anyway? [N]")) << binder.dump();
  EXPECT_TRUE(binder.wait_for(4, "Question 1 has problems")) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("Checking question 1 (BAD.IN1)...")) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("BAD.IN1: line 38 (R_TOTAL := I_APPLES*0.25 +")) << binder.dump();
  // Enter alone accepts the offered N, so binder gives up with status 1.
  binder.keys("Enter");
  EXPECT_EQ(binder.wait_for_exit(), 1) << binder.dump();
  EXPECT_TRUE(binder.wait_for_anywhere("binder: question 1 has problems; no unit was replaced")) << binder.dump();
  EXPECT_FALSE(fs::exists(dir.path() / "Q1OVR.PAS"));
  EXPECT_FALSE(fs::exists(dir.path() / "STUDENT")) << "make did not run";
}

}  // namespace
