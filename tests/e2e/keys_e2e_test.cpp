// Keys as terminals really send them, whatever their description names: the forms of Home, End
// and the other keys, keys the programs have no use for, Esc followed by a letter, the mouse
// wheel, and a paste whose end mark was lost.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::name_the_question;
using testing_support::TmuxSession;

// A terminal description that names Home ESC O H, where tmux sends ESC [ 1 ~.
const std::vector<std::string> kXterm = {"TERM=xterm-256color"};

constexpr const char* kHome = "\x1b[1~";
constexpr const char* kEnd = "\x1b[4~";
constexpr const char* kDelete = "\x1b[3~";
constexpr const char* kF12 = "\x1b[24~";
constexpr const char* kCtrlHome = "\x1b[1;5H";
constexpr const char* kWheelDown = "\x1b[<65;10;10M";

void quit(TmuxSession& quill) {
  quill.keys("f q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, KeysInTheFormsTerminalsSendThemEditAndMoveAndUnknownOnesAreIgnored) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(), kXterm);
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type("Q1");
  quill.raw(kHome);
  quill.type("X");
  quill.raw(kEnd);
  quill.type("2");
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?XQ12 ")) << quill.dump();
  quill.raw(std::string(kCtrlHome) + kF12 + "\x1bOH" + kDelete);
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q12 ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();

  // Esc and a hot letter sent together: the menu is left, and the next one takes the letter.
  quill.raw("\x1b" "f");
  ASSERT_TRUE(quill.wait_for(4, "│Load  New   Save")) << quill.dump();
  quill.raw("\x1b[C");
  ASSERT_TRUE(quill.wait_for(24, "Clear system to start over again.")) << quill.dump();
  quill.raw("\x1bOD");
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  quill.raw(std::string("\x1b[1;2C") + kF12 + "\x1b[F");
  ASSERT_TRUE(quill.wait_for(24, "Leave this program.")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, AltAndALetterInAFieldKeepsItsTextWhereAtAMenuItIsEscAndTheLetter) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(), kXterm);
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type("Q1");
  quill.keys("M-x");  // sent as Esc and x together
  quill.type("2");
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q12 ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("M-f");
  ASSERT_TRUE(quill.wait_for(4, "│Load  New   Save")) << quill.dump();
  quill.keys("w");
  ASSERT_TRUE(quill.wait_for(5, "│ New name =Q12")) << quill.dump();
  quill.keys("M-q Enter");
  ASSERT_TRUE(quill.wait_for(5, "There is no answer line set!. Press any key...")) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quit(quill);
}

TEST(QuillInATerminal, AMessageTakesAnyKeyButTheWheelWhichOpensNoMenuEither) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(), kXterm);
  ASSERT_NO_FATAL_FAILURE(name_the_question(quill, "Q1"));
  quill.keys("Escape f w");
  ASSERT_TRUE(quill.wait_for(5, "│ New name =Q1")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "There is no answer line set!. Press any key...")) << quill.dump();
  // The wheel leaves the message open: the c after it closes the message instead of creating.
  quill.raw(kWheelDown);
  quill.type("c");
  quill.keys("Right");
  ASSERT_TRUE(quill.wait_for(24, "Integer, Real, String, Errors, Questions and Answer generation.")) << quill.dump();

  quill.keys("Escape f w Enter");
  ASSERT_TRUE(quill.wait_for(5, "│ Replace? [N]")) << quill.dump();
  quill.keys("y");
  ASSERT_TRUE(quill.wait_for(5, "There is no answer line set!. Press any key...")) << quill.dump();
  // F12 closes the message, so that x reaches the menu.
  quill.raw(kF12);
  quill.type("x");
  ASSERT_TRUE(quill.wait_for(2, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();

  // On the bar the wheel opens no File submenu, where x would be no item.
  quill.raw(kWheelDown);
  quill.type("x");
  ASSERT_TRUE(quill.wait_for(2, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quit(quill);
}

TEST(QuillInATerminal, APasteWhoseEndMarkIsLostEndsAtTheNextKey) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(), kXterm);
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.raw("\x1b[200~Q1\r");
  quill.type("2");
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q12 ")) << quill.dump();
  quill.raw("\x1b[D");
  quill.type("x");
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q1x2 ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("Escape");
  quit(quill);
}

}  // namespace
