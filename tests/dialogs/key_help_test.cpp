// F1: the keys of the screen it is pressed on, in a window that only Esc closes, over a screen
// that comes back as it was.

#include "dialogs/key_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/directory_viewer.h"
#include "dialogs/existing_file.h"
#include "dialogs/popups.h"
#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/browser.h"
#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

using testing_support::row;
using testing_support::shows;

// The header of the help window a screen shows; empty when it shows none.
std::string help_header(const tk::Screen& s) {
  // The header stands in the window's top frame, so the text is cut where the next piece of frame
  // begins. The spaces around the header stay in the result.
  for (int y = 1; y <= s.height(); ++y) {
    const std::string r = row(s, y);
    const auto at = r.find(" Keys of the ");
    if (at != std::string::npos) return r.substr(at, r.find("═", at) - at);
  }
  return {};
}

// Sets up the popup band, the F1 help, a screen full of dots and two files to list. Screen number
// k is the one that was up while key k was awaited, counting from 0, so help opened by key 2 shows
// first on screen 3.
class KeyHelp : public ::testing::Test {
 protected:
  KeyHelp() {
    KUUTILS::use_settings(dialog_tests::kWideBand);
    KUUTILS::INSTALLKEYHELP();
    // Dots rather than blanks, so that a part of the screen that was not put back would show.
    for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
    for (const char* f : {"Q1.LIB", "QUIZ2.LIB"}) std::ofstream(dir.path() / f) << "x";
  }
  ~KeyHelp() override { KUUTILS::use_settings(dialog_tests::kWideBand); }
  const tk::Screen& at(std::size_t key) const { return backend.at_key().at(key); }
  // The help window stayed up through the keys from `first` to `last` and the screen beneath
  // came back whole at the key after.
  void expect_help_between(std::size_t first, std::size_t last, const std::string& header) {
    for (std::size_t k = first; k <= last; ++k) EXPECT_EQ(help_header(at(k)), header) << testing_support::dump(at(k));
    EXPECT_EQ(help_header(at(last + 1)), "");
    // Screen first - 1 is the one F1 was pressed on, so first must be at least 1, and the script
    // needs one more key after the Esc that closes the help.
    EXPECT_TRUE(at(last + 1).cells() == at(first - 1).cells()) << testing_support::dump(at(last + 1));
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(KeyHelp, InAFieldOnlyEscClosesItAndTheTextGoesOn) {
  std::string s;
  // F1 is key 2. The help ignores x and Enter on screens 3 and 4 and closes on the Esc of screen
  // 5, so C is key 6 and goes to the field.
  backend.type("A B F1 x Enter Esc C Enter");
  ASSERT_TRUE(KUUTILS::POPUPGETSTRING("Opening", "What name will this program use?", false, true, 8, s));
  EXPECT_EQ(s, "ABC") << "the keys typed while the help was up went to the help";
  expect_help_between(3, 5, " Keys of the entry field ");
  EXPECT_TRUE(shows(at(3), "Backspace           delete the character before the cursor"));
  EXPECT_TRUE(shows(at(3), "Esc closes this help."));
  EXPECT_EQ(at(6).cursor_x, at(2).cursor_x) << "the cursor is back in the field";
  EXPECT_TRUE(at(6).cursor_shown);
}

TEST_F(KeyHelp, YesNoQuestionsAndMessagesKeepTheirOwnKeys) {
  bool escaped = false;
  // The y is needed to end the question; if F1 had opened the help, screen 1 would show its
  // header.
  backend.type("F1 y");
  EXPECT_TRUE(KUUTILS::POPUPYESNO("File exists", "Replace ? ", 'Y', escaped));
  EXPECT_EQ(help_header(at(1)), "") << "F1 is ignored there, as every key but the answers";
  backend.type("F1");
  KUUTILS::POPUPMESSAGE("Message", "There is no answer line set!");
  EXPECT_EQ(backend.keys_left(), 0u) << "F1 is any key for a message";
  for (const tk::Screen& s : backend.at_key()) EXPECT_EQ(help_header(s), "");
}

TEST_F(KeyHelp, TheFileListShowsItsColumnsAndItsSearch) {
  std::string fname;
  // Enter leaves the prompt for the list, F1 is pressed there, the first Esc closes the help and
  // the second ends the list without a choice.
  backend.type("Enter F1 Esc Esc");
  EXPECT_FALSE(KUUTILS::POPUPGETEXISTINGFILE("Reading old *.LIB question", "What file will you use", 8, "LIB", fname));
  expect_help_between(2, 2, " Keys of the file list ");
  EXPECT_TRUE(shows(at(2), "Left, Right         move the highlight a column"));
  EXPECT_TRUE(shows(at(2), "a letter            go to the next row that starts with it"));
  EXPECT_TRUE(shows(at(2), "Enter               choose the file; on a directory (or ..) move into it"));
  EXPECT_FALSE(shows(at(2), "Space"));
}

TEST_F(KeyHelp, TheDirectoryViewerListsOneEntryARowWithoutSearch) {
  // No prompt comes first here, so the help is up one screen earlier than in the file list.
  backend.type("F1 Esc Esc");
  KUUTILS::SHOW_CURRENT_DIRECTORY();
  expect_help_between(1, 1, " Keys of the file list ");
  EXPECT_FALSE(shows(at(1), "move the highlight a column"));
  EXPECT_FALSE(shows(at(1), "a letter"));
}

TEST_F(KeyHelp, TheBrowserShowsHowItScrolls) {
  std::ofstream(dir.path() / "DR.TMP") << "I\r\nI_A\r\n5\r\n";
  tk::BROWSER b(4, 3, 79, 24, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS | tk::WBORDERED);
  // The name is relative, so it is found because the temporary directory is the current one.
  b.OPENFILE("DR.TMP");
  backend.type("F1 Esc Esc");
  b.PROCESS();
  // The first Esc went to the help; the second reached the browser and ended it.
  EXPECT_EQ(b.GETLASTCOMMAND(), tk::CCQUIT);
  expect_help_between(1, 1, " Keys of the browser ");
  EXPECT_TRUE(shows(at(1), "Left, Right         scroll sideways"));
}

// The column the help window's frame starts in, on the row of its header; 0 when none shows.
int help_column(const tk::Screen& s) {
  // Two steps: find the row that holds the header, then look along it for the corner. Cells hold
  // CP437 codes while row gives UTF-8, so the corner is compared by its code.
  for (int y = 1; y <= s.height(); ++y)
    if (row(s, y).find(" Keys of the ") != std::string::npos)
      for (int x = 1; x <= s.width(); ++x)
        if (s.at(x, y).ch == 213) return x;  // ╒
  return 0;
}

// Does without the fixture, whose backend has a fixed width; a backend and a Crt are made here for
// both widths, and the help is installed again for each.
TEST(KeyHelpOnAWideTerminal, StandsWhereItDoesOnEightyColumnsAsThePopupsDo) {
  KUUTILS::use_settings(dialog_tests::kWideBand);
  std::vector<int> columns;
  for (const int width : {80, 132}) {
    tk::HeadlessBackend backend(width, 25);
    tk::Crt crt{backend};
    KUUTILS::INSTALLKEYHELP();
    std::string s;
    backend.type("F1 Esc Enter");
    KUUTILS::POPUPGETSTRING("Opening", "What name will this program use?", false, true, 8, s);
    columns.push_back(help_column(backend.at_key().at(1)));
  }
  // Rules out two equal zeros, which would mean that no help was found at either width.
  EXPECT_GT(columns[0], 1);
  EXPECT_EQ(columns[1], columns[0]) << "the screen sits in the top-left 80 x 25 of the terminal";
}

}  // namespace
