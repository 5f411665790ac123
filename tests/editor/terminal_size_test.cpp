// quill in a terminal that is too small or changes its size while a popup, a pick list or the
// browser is open: the screen comes back whole and no key is taken unseen.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/popups.h"
#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "editor/main_loop.h"
#include "question/library_file_reader.h"
#include "question/question_document.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

using testing_support::row;
using testing_support::text_at;

// Names the size that TerminalSize's Crt needs. ProgramsTerminal passes a smaller minimum, so a
// notice there need not have this text.
const std::string kNotice = "Make it at least 80 x 25";

class TerminalSize : public ::testing::Test {
 protected:
  // The size is that of the terminal, not of the screen quill lays out, which comes from
  // kDosScreen below. Derived fixtures change only the terminal.
  explicit TerminalSize(int width = 80, int height = 25) : backend(width, height) {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
  }
  // Queues the change behind the keys typed so far, so it happens between two keys of the script.
  // It takes a number in at_key() just as a key does.
  void resize(int width, int height) { backend.push_event(tk::Event{tk::Event::Kind::resize, {0, width, height}}); }
  // Whether the screen shown while waiting for key number `key` was the notice.
  bool notice_shown_at(std::size_t key) const {
    return testing_support::shows(backend.at_key().at(key), kNotice);
  }

  testing_support::TempDir dir;
  // Must stand before crt, which is built on it and has to be destroyed first.
  tk::HeadlessBackend backend;
  tk::Crt crt{backend, tk::kDosScreen};
  question::QuestionDocument document;
};

class SmallTerminal : public TerminalSize {
 protected:
  SmallTerminal() : TerminalSize(60, 20) {}
};

TEST_F(SmallTerminal, QuillWaitsForALargerTerminalBeforeItAsksForTheName) {
  // A, 9 and Enter are refused with a bell each. They are waits 0 to 2 and the resize is wait 3,
  // still under the notice, so the popup first shows on screen 4. The name Q1 proves that A9 was
  // dropped and not kept for later.
  backend.type("A9 Enter");
  resize(80, 25);
  backend.type("Q1 Enter");
  EXPECT_THROW(KUPROCS::MainLoop(document).run(), tk::ScriptExhausted);
  EXPECT_EQ(document.QUESTION_NAME, "Q1");
  EXPECT_EQ(backend.bells(), 3);
  for (std::size_t key = 0; key < 4; ++key) EXPECT_TRUE(notice_shown_at(key)) << key;
  EXPECT_NE(row(backend.at_key().at(4), 5).find("What name will this program use?"), std::string::npos);
  EXPECT_EQ(tk::SCREENWIDTH(), 80);
}

TEST_F(TerminalSize, APopupComesBackWholeAfterTheTerminalShrankAndGrew) {
  // The waits are a and b (0, 1), shrink (2), c and d (3, 4), growth (5), e and f (6, 7), resize
  // (8), then g, h and Enter (9 to 11): twelve screens. The notice covers 3 to 5, and only c and d
  // are lost, with a bell each.
  backend.type("ab");
  resize(40, 12);
  backend.type("cd");
  resize(120, 40);
  backend.type("ef");
  resize(80, 25);
  backend.type("gh Enter");
  std::string name;
  EXPECT_TRUE(KUUTILS::POPUPGETSTRING("Opening", "What name will this program use?", false, true, 8, name));
  EXPECT_EQ(name, "abefgh");
  EXPECT_EQ(backend.bells(), 2);
  const std::vector<tk::Screen>& shown = backend.at_key();
  ASSERT_EQ(shown.size(), 12u);
  EXPECT_TRUE(notice_shown_at(3) && notice_shown_at(4) && notice_shown_at(5));
  EXPECT_EQ(shown[6].width(), 80) << "a larger terminal shows the screen as it is";
  EXPECT_NE(row(shown[6], 5).find("What name will this program use?ab "), std::string::npos);
  // Screen 2 is the last before the terminal shrank and 6 the first after it grew, both with "ab"
  // typed.
  EXPECT_TRUE(shown[6].cells() == shown[2].cells()) << "the popup is as it was before the terminal shrank";
}

TEST_F(TerminalSize, APickListKeepsItsPlaceAndTakesNoKeyWhileTheTerminalIsTooSmall) {
  question::ItemList items = {{'I', "I_ONE", "1"}, {'I', "I_TWO", "1"}, {'I', "I_THREE", "1"}};
  document = question::QuestionDocument::new_question("Q1", "", std::move(items));
  // The first Down moves to I_TWO. The Down and Enter under the notice are refused; had they
  // counted, I_THREE would have been chosen. The last Enter picks I_TWO and y confirms its
  // deletion.
  backend.type("Down");
  resize(50, 10);
  backend.type("Down Enter");
  resize(80, 25);
  backend.type("Enter y");
  KUPROCS::DELETESOMETHING(document);
  std::vector<std::string> left;
  for (const question::OPLINES& item : document.ZELLINES) left.push_back(item.LINE);
  EXPECT_EQ(left, (std::vector<std::string>{"I_ONE", "I_THREE"}));
  EXPECT_EQ(backend.bells(), 2);
  EXPECT_EQ(backend.keys_left(), 0u);
}

TEST_F(TerminalSize, TheBrowserGoesOnAfterResizesAndTheListingIsErasedAsAsked) {
  document = question::QuestionDocument::new_question("Q1", "", {{'I', "I_A", "5"}, {'A', "I_A", ""}});
  // The resize comes before any key, so it is wait 0; the Esc is wait 1 and is refused, or it
  // would have closed the browser. Wait 2 is the growth, and screen 3 shows the browser again. The
  // final y agrees to erase DR.TMP.
  resize(30, 8);
  backend.type("Esc");
  resize(100, 30);
  backend.type("Down Up End Esc y");
  KUPROCS::list_items(document);
  EXPECT_EQ(backend.bells(), 1);
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_FALSE(fs::exists(dir.path() / "DR.TMP"));
  EXPECT_TRUE(notice_shown_at(1) && notice_shown_at(2));
  EXPECT_EQ(row(backend.at_key().at(3), 25).rfind("  ╘═ DR.TMP  Line 1 of 6", 0), 0u) << "the browser is back as it was";
}

// As the programs start a session: working from 80 x 24 on, laid out for 80 x 25.
class ProgramsTerminal : public ::testing::Test {
 protected:
  explicit ProgramsTerminal(int height = 24) : backend(80, height) { KUUTILS::use_settings(KUPROCS::kQuillDialogs); }
  // The first screen shown while waiting for a key that has `text` on some row; nullptr if none.
  const tk::Screen* shown_with(const std::string& text) const {
    // Gives the address of the recorded screen itself, so a test can compare it with a given entry
    // of at_key() and so prove that no earlier screen had the text. The pointer is good only until
    // more keys are run.
    for (const tk::Screen& s : backend.at_key())
      if (testing_support::shows(s, text)) return &s;
    return nullptr;
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  // The first size is the least the session works in, the second the one it is laid out for; with
  // 24 rows the terminal lies between them.
  tk::Crt crt{backend, tk::kSmallestScreen, tk::kDosScreen};
  question::QuestionDocument document;
};

class TwentyFiveRows : public ProgramsTerminal {
 protected:
  TwentyFiveRows() : ProgramsTerminal(25) {}
};

const std::string kF9Row = "F9                  check the question in memory";

TEST_F(ProgramsTerminal, AtTwentyFourRowsTheMainScreenEndsWithTheHelpLineAndF1NamesF9) {
  backend.type("Q1 Enter F1");
  EXPECT_THROW(KUPROCS::MainLoop(document).run(), tk::ScriptExhausted);
  // Screen 3 awaits F1 and screen 4 follows it. With 24 rows there is no row 25 to name the keys,
  // so the help must be where F9 is first told.
  const tk::Screen& main = backend.at_key().at(3);
  ASSERT_EQ(main.height(), 24);
  EXPECT_EQ(row(main, 2), "│ File  Create    Edit      Delete    List      Exchange│");
  EXPECT_EQ(row(main, 24), "Manipulation of disk based items.");
  const tk::Screen& help = backend.at_key().at(4);
  EXPECT_TRUE(shown_with(kF9Row) == &help) << testing_support::dump(help);
}

TEST_F(TwentyFiveRows, WithRowTwentyFiveTheKeysStandThere) {
  backend.type("Q1 Enter F1");
  EXPECT_THROW(KUPROCS::MainLoop(document).run(), tk::ScriptExhausted);
  EXPECT_EQ(row(backend.at_key().at(3), 25), " F1 Help  F9 Check");
  EXPECT_TRUE(shown_with(kF9Row) == &backend.at_key().at(4));
}

TEST_F(ProgramsTerminal, AtTwentyFourRowsTheRunningTextIsCutOffWithItsWindowAndStaysInView) {
  // Esc leaves the menu's first cycle, c and q start a question, and t adds the text. The script
  // then runs out in the composer, so back() is the screen with the running text.
  backend.type("Q1 Enter Esc c q Enter t apples Enter");
  EXPECT_THROW(KUPROCS::MainLoop(document).run(), tk::ScriptExhausted);
  const tk::Screen& s = backend.at_key().back();
  EXPECT_EQ(text_at(s, 4, 19, 27), "╒ Running text of question ") << testing_support::dump(s);
  EXPECT_EQ(text_at(s, 4, 21, 11), "│' apples '") << testing_support::dump(s);
  EXPECT_EQ(text_at(s, 4, 24, 1), "│") << "the window's last row of text is the screen's last row";
}

TEST_F(ProgramsTerminal, QAtTheNoticeEndsWithOneAndKeepsTheUnsavedQuestionAsASignalWould) {
  // Makes the question unsaved before the terminal shrinks; an unchanged one would leave nothing
  // to keep.
  backend.type("Q1 Enter Esc c i Enter count Enter 5 Enter");
  backend.push_event(tk::Event{tk::Event::Kind::resize, {0, 70, 20}});
  // Under the notice x only rings the bell, while q ends the program.
  backend.type("x q");
  try {
    KUPROCS::MainLoop(document).run();
    // Reached only if run() returns, which is a failure: the end has to come as a ProgramExit.
    FAIL() << "quill goes on";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 1);
    EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::err);
    EXPECT_EQ(e.line(), "ended in a terminal of 70 x 20, smaller than 80 x 24; the unsaved question is in " +
                            (dir.path() / "Q1.LIB.save").string());
  }
  EXPECT_EQ(backend.bells(), 1) << "the x was refused";
  const std::optional<question::ItemList> kept = question::load_question((dir.path() / "Q1.LIB.save").string());
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->SIZE(), 1u);
  // The name was typed as count; the item made from it carries the prefix I_.
  EXPECT_EQ(question::item_text(*kept->begin()), "I:I_count<=>5");
}

class LargeTerminal : public TerminalSize {
 protected:
  LargeTerminal() : TerminalSize(120, 40) {}
};

TEST_F(LargeTerminal, ABrowserAsLargeAsTheTerminalStillWorksWhenTheTerminalShrinks) {
  question::ItemList items;
  // Sixty items outnumber the 40 rows and 200 characters exceed the 120 columns, so the browser
  // has to scroll both ways.
  for (int i = 0; i < 60; ++i) items.APPEND({'I', "I_" + std::to_string(i), std::string(200, 'x')});
  document = question::QuestionDocument::new_question("Q1", "", std::move(items));
  backend.type("PgDn");
  // At 80 x 25 the terminal is smaller than the screen but not too small, so the keys that follow
  // still work.
  resize(80, 25);
  backend.type("End Right Right PgUp");
  // No key comes between this size, which is too small, and the next, so none is refused and no
  // bell rings.
  resize(10, 5);
  resize(81, 26);
  // The n declines to erase the listing, so DR.TMP is still there at the end.
  backend.type("Home Esc n");
  KUPROCS::list_items(document);
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(backend.bells(), 0);
  EXPECT_EQ(backend.at_key().at(1).width(), 120) << "the screen keeps its size; the terminal shows what fits";
  EXPECT_TRUE(fs::exists(dir.path() / "DR.TMP"));
}

}  // namespace
