// The whole road of one question in real terminals, of 80 x 25 and of 80 x 24 as terminal windows
// open: a teacher authors the worked example in quill, saves and writes it, binds it with binder
// in a copy of the example kit in a directory with a blank, make builds the test, and a student
// takes it twice and gets the same values back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/student.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::QuillSession;
using testing_support::read_bytes;
using testing_support::take_test;
using testing_support::TmuxSession;
using testing_support::write_bytes;

// One item as the library file stores it: type code 1000, version 0, the kind, two strings.
std::string record(char kind, const std::string& line, const std::string& line_2) {
  return std::string("\xE8\x03\x00\x00", 4) + kind + static_cast<char>(line.size()) + line +
         static_cast<char>(line_2.size()) + line_2;
}

class TheRoad : public ::testing::TestWithParam<testing_support::TerminalSize> {};

TEST_P(TheRoad, AQuestionAuthoredInQuillBecomesATestThatKeepsItsValues) {
  const testing_support::TerminalSize size = GetParam();
  testing_support::TempDir temp;
  // A teacher's directory as Linux desktops name them, with a blank.
  const fs::path dir = temp.path() / "My Tests";
  fs::create_directory(dir);
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
    if (entry.path().filename() != "SAMPLE.IN1") fs::copy(entry.path(), dir / entry.path().filename());

  {
    QuillSession quill(dir, {}, size);
    quill.start("Q1");
    quill.create_variable("i", "APPLES", "Random(10)+2");
    quill.create_variable("r", "TOTAL", "I_APPLES*0.25");
    quill.create_variable("s", "FRUIT", "'apples'");
    quill.create("q");
    ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
    quill.keys("t");
    quill.answer("TEXT:", "What do");
    quill.keys("v");
    ASSERT_TRUE(quill.wait_for(3, "│I:I_APPLES<=>Random(10)+2")) << quill.dump();
    quill.keys("Enter");
    ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
    quill.keys("t");
    quill.answer("TEXT:", "apples at 0.25 each cost?");
    quill.keys("e");
    quill.back_at_menu();
    quill.create("e");
    quill.answer("Line 1 (wrong response, formula or variable) =", "I_APPLES");
    quill.answer("Line 2 (teacher answer for [I_APPLES]) =", "That is the number of apples");
    quill.back_at_menu();
    quill.create("a");
    ASSERT_TRUE(quill.wait_for(4, "│R:R_TOTAL<=>I_APPLES*0.25")) << quill.dump();
    quill.keys("Down Enter");
    quill.back_at_menu();

    quill.file_command("s");
    ASSERT_TRUE(quill.wait_for(5, "OK to save=> " + (dir / "Q1.LIB").string() + "? [Y]")) << quill.dump();
    quill.keys("Enter");
    quill.back_at_menu();
    quill.file_command("w");
    quill.answer("New name =Q1", "");
    quill.answer("I_APPLES,number of digits max = 3", "");
    quill.answer("R_TOTAL,number of digits:decimal places = 4:2", "");
    quill.back_at_menu();
    quill.file_command("q");
    ASSERT_EQ(quill.wait_for_exit(), 0) << "a saved question quits at once\n" << quill.dump();
  }
  EXPECT_EQ(read_bytes(dir / "Q1.LIB"),
            record('I', "I_APPLES", "Random(10)+2") + record('R', "R_TOTAL", "I_APPLES*0.25") +
                record('S', "FRUIT", "'apples'") +
                record('Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", "") +
                record('E', "I_APPLES", "That is the number of apples") + record('A', "R_TOTAL", "") +
                std::string("\x00\x00\xFF\xFF", 4));
  EXPECT_EQ(read_bytes(dir / "Q1.IN1"), read_bytes(QB_TESTKIT "/SAMPLE.IN1"));

  {
    TmuxSession binder(BINDER_PROGRAM, dir, {}, {}, size);
    ASSERT_TRUE(binder.wait_for(5, ", Continue? [N]")) << binder.dump();
    binder.keys("y");
    ASSERT_TRUE(binder.wait_for(5, "Enter a number[1..9]4")) << binder.dump();
    binder.keys("1 Enter");
    ASSERT_TRUE(binder.wait_for(5, "File name for question number 1PROTOTYP")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for(5, "To be used instead of INITQUES.IN1: *.IN1")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
    binder.keys("Enter");
    ASSERT_EQ(binder.wait_for_exit(), 0) << binder.dump();
  }
  ASSERT_TRUE(fs::exists(dir / "STUDENT")) << "make built the test";

  const std::string first = take_test(dir, "0\n");
  const auto asked = first.find("What do ");
  ASSERT_NE(asked, std::string::npos) << first;
  EXPECT_NE(first.find("apples at 0.25 each cost?", asked), std::string::npos) << first;
  EXPECT_NE(first.find("Wrong."), std::string::npos) << first;
  // Values the formulas can never make show that a later run takes them from the .SAV file.
  ASSERT_TRUE(fs::exists(dir / "Q1.SAV"));
  write_bytes(dir / "Q1.SAV", "37\n9.25\napples\n");
  const std::string second = take_test(dir, "37\n");
  EXPECT_NE(second.find("What do 37 apples at 0.25 each cost?"), std::string::npos) << second;
  EXPECT_NE(second.find("That is the number of apples"), std::string::npos) << second;
  const std::string third = take_test(dir, "9.25\n");
  EXPECT_NE(third.find("What do 37 apples at 0.25 each cost?"), std::string::npos) << third;
  EXPECT_NE(third.find("Right."), std::string::npos) << third;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TheRoad,
                         ::testing::Values(testing_support::TerminalSize{80, 25}, testing_support::TerminalSize{80, 24}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
