// F9 in the main menu: the question in memory checked with the compiler, "Checking..." while it
// runs, the report in the browser, and the key line that names F9 under the help line.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>

#include "dialogs/settings.h"
#include "editor/dialog_settings.h"
#include "editor/main_loop.h"
#include "editor/main_menu.h"
#include "question/question_document.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
#include "tests/support/recording_backend.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/signal_when.h"
#include "tests/support/temp_dir.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

using testing_support::row;
using testing_support::text_at;

// The members are built in this order and destroyed in reverse: the temporary directory is there
// first and goes last, and the Crt is bound to a backend that already exists. Tests name files
// relative to that directory, which is the current one while a test runs.
class CheckKey : public ::testing::Test {
 protected:
  CheckKey() {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    open_question(check_questions::apples());
  }
  // The question Q1 holding `items`, as Load leaves it.
  void open_question(question::ItemList items) {
    document = question::QuestionDocument::loaded(std::move(items), "Q1.LIB");
  }
  // One menu cycle on the keys, which it must use up: nothing is asked after the browser.
  void cycle(std::string_view keys) {
    backend.type(keys);
    KUPROCS::MainLoop(document).menu_cycle();
    EXPECT_EQ(backend.keys_left(), 0u);
  }
  // Looks through the screens shown, not those at a key: a message that is up while the program
  // works waits for no key.
  bool presented_with(const std::string& text) const {
    return std::ranges::any_of(backend.presented, [&](const tk::Screen& s) { return testing_support::shows(s, text); });
  }

  testing_support::TempDir dir;
  testing_support::RecordingBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

TEST_F(CheckKey, TheMenuScreenNamesF9OnRow25InTheHelpLinesColours) {
  cycle("Esc");
  // Screens at a key are counted from 0 in the order the keys are read: with one key typed, at(0)
  // is the menu as it waited for it.
  const tk::Screen& menu = backend.at_key().at(0);
  EXPECT_EQ(row(menu, 25), " F1 Help  F9 Check");
  // Column 80 lies far past the text, so the colour must fill the row and not the letters alone.
  for (int x : {1, 2, 9, 80}) EXPECT_EQ(menu.at(x, 25).attr, 0x1E) << "column " << x;
  EXPECT_EQ(row(menu, 24).substr(0, 33), "Manipulation of disk based items.") << "the help line stays on row 24";
}

TEST(CheckKeyLine, OnAScreenWithoutColoursTheKeyLineTakesTheHelpLinesMonoAttribute) {
  // The fixture is not used, since the backend must be one without colours; the dialog settings
  // are therefore set by hand before the menu needs them.
  KUUTILS::use_settings(KUPROCS::kQuillDialogs);
  tk::HeadlessBackend mono(80, 25, false);
  tk::Crt crt{mono};
  question::QuestionDocument document;
  mono.type("Esc");
  KUPROCS::MainLoop(document).menu_cycle();
  const tk::Screen& menu = mono.at_key().at(0);
  EXPECT_EQ(row(menu, 25), " F1 Help  F9 Check");
  for (int x : {1, 2, 80}) EXPECT_EQ(menu.at(x, 25).attr, 0x07) << "column " << x;
}

TEST_F(CheckKey, F9ChecksTheQuestionAndShowsTheReportInTheBrowserUntilEsc) {
  cycle("Right F9 Esc");
  EXPECT_TRUE(presented_with("Checking... Esc stops")) << "shown while the compiler runs";
  // Right is read at screen 0, F9 at 1 and Esc at 2, so the third screen is the browser.
  const tk::Screen& browser = backend.at_key().at(2);
  EXPECT_EQ(text_at(browser, 3, 25, 27), "╘═ Check of Q1  Line 1 of 7") << row(browser, 25);
  EXPECT_EQ(text_at(browser, 4, 3, 29), "Drawn instance (draw 1, seed ") << row(browser, 3);
  EXPECT_EQ(text_at(browser, 4, 4, 10), "  What do ");
  // The seed is not fixed, so the line is matched on both sides of its number.
  EXPECT_NE(row(browser, 9).find("│Q1.LIB: 1000 draws from seed "), std::string::npos) << row(browser, 9);
  EXPECT_NE(row(browser, 9).find(": 0 problems, 0 warnings"), std::string::npos) << row(browser, 9);
  // The question was put together in memory under the name Q1.LIB, so even that file must not
  // appear.
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
  EXPECT_EQ(document.ZELLINES.SIZE(), 6u);
  EXPECT_TRUE(document.QUESTION_SAVED) << "the check changes nothing of the question";
}

TEST_F(CheckKey, F9WorksFromTheOpenFileSubmenuAndAProblemIsReportedFirst) {
  open_question(check_questions::formula_typo());
  cycle("f F9 Esc");
  const tk::Screen& browser = backend.at_key().at(2);
  EXPECT_EQ(text_at(browser, 4, 3, 52), "Q1.LIB: item 2 (R:R_TOTAL): does not compile: Illega");
}

TEST_F(CheckKey, TheReportIsWrappedAtTheBrowsersWidthSoThatUpAndDownReadItWhole) {
  question::ItemList items = check_questions::apples();
  items.at(1)->LINE_2 = "'ten'";  // a string for an integer
  open_question(items);
  cycle("F9 Esc");
  const tk::Screen& browser = backend.at_key().at(1);
  const std::string first = row(browser, 3), second = row(browser, 4);
  // The frame stands in column 3 and the text begins in column 4. The compiler's message goes on
  // in the next row, indented by four.
  EXPECT_EQ(first.rfind("  │Q1.LIB: item 1 (I:I_APPLES): does not compile: ", 0), 0u) << first;
  EXPECT_EQ(second.rfind("  │    \"Constant", 0), 0u) << second;
  EXPECT_NE(second.find("expected \"SmallInt\""), std::string::npos) << second;
  EXPECT_EQ(text_at(browser, 3, 25, 5), "╘═ Ch") << "the frame is whole";
}

TEST_F(CheckKey, WithoutFreePascalAnErrorPopupSaysHowToInstallIt) {
  fs::create_directory("empty");
  // With a PATH of one empty directory no compiler can be found, whatever the machine has
  // installed.
  const testing_support::ScopedEnv path("PATH", (dir.path() / "empty").string());
  cycle("F9 Enter");
  const tk::Screen& popup = backend.at_key().at(1);
  EXPECT_NE(row(popup, 5).find("Free Pascal is missing: sudo apt-get install fp-compiler fp-units-rtl"),
            std::string::npos)
      << row(popup, 5);
  EXPECT_GE(backend.bells(), 1);
}

TEST_F(CheckKey, AQuestionThatStartsAProcessFailsThatDrawOnItsItemAndLeavesNothing) {
  fs::create_directories("tmp");
  const testing_support::ScopedEnv tmpdir("TMPDIR", (dir.path() / "tmp").string());
  open_question(
      check_questions::apples_formula("Random(10)+2; if I_APPLES = 3 then " + check_questions::kForkAndLeave));
  cycle("F9 Esc");
  const tk::Screen& browser = backend.at_key().at(1);
  // Random(10)+2 is 3 in about one draw of ten, so among 1000 draws the failure is practically
  // sure, but how often it comes depends on the seed and is left out.
  EXPECT_EQ(text_at(browser, 4, 3, 48), "Q1.LIB: item 1 (I:I_APPLES): starts a process in") << row(browser, 3);
  EXPECT_TRUE(testing_support::names_in(dir.path() / "tmp").empty());
}

TEST_F(CheckKey, EscWhileTheDrawsRunStopsThemAndTheReportSaysHowManyRan) {
  question::ItemList items = check_questions::apples();
  items.at(1)->LINE_2 = "Random(10)+2; while true do";  // every draw would loop until its time is up
  open_question(items);
  // This Esc arrives while the check works and stops it; the one given to cycle closes the browser
  // afterwards.
  backend.type_while_busy("Esc");
  cycle("F9 Esc");
  const tk::Screen& browser = backend.at_key().at(1);
  EXPECT_EQ(text_at(browser, 4, 3, 23), "No draw ran to its end.") << row(browser, 3);
  EXPECT_NE(row(browser, 5).find("│Q1.LIB: 0 of 1000 draws from seed "), std::string::npos) << row(browser, 5);
  // Stopping is not a finding: the draw that was looping is not counted as a time-out.
  EXPECT_NE(row(browser, 5).find(", stopped: 0 problems"), std::string::npos) << row(browser, 5);
}

TEST_F(CheckKey, ARequestToEndWhileTheCheckRunsEndsTheProgramWithoutLeavingItsDirectory) {
  fs::create_directories("bin");
  fs::create_directories("tmp");
  // A compiler that would run long, and quill asked to end while it runs.
  const fs::path running = dir.path() / "running";
  // The script makes the file that tells the test it has started, then becomes sleep by exec, so
  // no shell is left between. sleep has its full path because PATH holds bin alone.
  testing_support::write_bytes("bin/fpc", "#!/bin/sh\n: > '" + running.string() + "'\nexec /bin/sleep 30\n");
  fs::permissions("bin/fpc", fs::perms::owner_all);
  const testing_support::ScopedEnv path("PATH", (dir.path() / "bin").string());
  const testing_support::ScopedEnv tmpdir("TMPDIR", (dir.path() / "tmp").string());
  const testing_support::SignalWhen sender([&] { return fs::exists(running); }, SIGTERM);
  backend.type("F9");
  // The request comes out of menu_cycle as an exception, so the objects on the way are destroyed
  // before the directory is looked at below. The code is 128 + 15 = 143.
  try {
    KUPROCS::MainLoop(document).menu_cycle();
    ADD_FAILURE() << "the program should end";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 128 + SIGTERM);
  }
  EXPECT_TRUE(testing_support::names_in(dir.path() / "tmp").empty()) << "the private directory is removed";
}

}  // namespace
