// The existing-file dialog: the offered mask, the default extension, the list, the single match
// and every message.

#include "dialogs/existing_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/main_colors.h"
#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"
#include "tests/support/permissions.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

using testing_support::region_matches;
using testing_support::row;
using testing_support::text_at;

// One Backspace for each of the five characters; the space at the end separates them from the keys
// a test appends.
const std::string kErase = "Bksp Bksp Bksp Bksp Bksp ";  // empties the offered "*.LIB"

// Gives each test a directory of its own with a scripted keyboard. A test passes keys to ask and
// then looks at the returned name and at the screens recorded while the dialog waited. Those
// screens and the bell count add up over several calls of ask in one test.
class ExistingFile : public ::testing::Test {
 protected:
  ExistingFile() {
    KUUTILS::use_settings(dialog_tests::kWideBand);
    for (const char* f : {"Q1.LIB", "QUIZ2.LIB", "notes.txt", "TESTRUN1", ".old.DOC", "sub/S1.LIB"}) {
      // Makes sub for the last name; for the others the parent is the temporary directory, which
      // exists already, and the call does nothing.
      fs::create_directories((dir.path() / f).parent_path());
      std::ofstream(dir.path() / f) << "x";
    }
  }
  ~ExistingFile() override { KUUTILS::use_settings(dialog_tests::kWideBand); }

  // fname goes in and out: an empty one makes the dialog offer "*.LIB", any other is offered for
  // editing. After a success it holds the full path as spelled on disk, after a failure the text
  // to offer again.
  bool ask(std::string_view keys, std::string& fname) {
    backend.type(keys);
    return KUUTILS::POPUPGETEXISTINGFILE("Reading old *.LIB question", "What file will you use", 8, "LIB", fname);
  }
  std::string root() const { return dir.path().string(); }
  // The error message shown while the dialog waited for the given key, if any.
  bool shows(std::size_t key, const std::string& message) const {
    // Keys count from 0, and at() throws if the dialog waited for fewer keys than that. Row 5 is
    // the text row of the band.
    return row(backend.at_key().at(key), 5).find(message + ". Press any key...") != std::string::npos;
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  // Refers to the backend, so it must be declared after it; it is then also destroyed before it.
  tk::Crt crt{backend};
};

TEST_F(ExistingFile, OffersTheMaskOfTheDefaultExtensionAndListsItsFilesToChooseFrom) {
  std::string fname;
  // The first Enter accepts the offered mask and opens the list, q moves the highlight from Q1.LIB
  // to QUIZ2.LIB, and the second Enter chooses it.
  EXPECT_TRUE(ask("Enter q Enter", fname));
  EXPECT_EQ(fname, root() + "/QUIZ2.LIB") << "from the first file to the next that starts with q";
  // The prompt with its leading space takes 23 columns and the mask 5, so 49 blanks fill the 77
  // columns between the frames.
  EXPECT_EQ(row(backend.at_key()[0], 5), "│ What file will you use*.LIB" + std::string(49, ' ') + "│");
  const tk::Screen& list = backend.at_key()[1];
  EXPECT_NE(row(list, 11).find(" " + root() + "/*.LIB "), std::string::npos);
  EXPECT_TRUE(region_matches(list, 15, 12, {" ../        sub/       Q1.LIB     QUIZ2.LIB "}));
  EXPECT_EQ(list.at(14, 12).attr, KUUTILS::MAINCOLORS.FRAMECOLOR) << "the list has the dialog's colours";
  // The longest name has 9 characters, so an entry takes 11 columns with a space on both sides.
  // Q1.LIB is the third entry and starts at 15 + 2 * 11 = 37, behind the two directories.
  EXPECT_EQ(list.at(37, 12).attr, KUUTILS::MAINCOLORS.SELITEMCOLOR) << "the first file is highlighted";
}

TEST_F(ExistingFile, ANameGetsTheDefaultExtensionAndASingleMatchIsTakenAtOnce) {
  std::string fname;
  EXPECT_TRUE(ask(kErase + "q1 Enter", fname));
  EXPECT_EQ(fname, root() + "/Q1.LIB");
  // Five Backspaces, two letters and Enter make the eight keys.
  EXPECT_EQ(backend.at_key().size(), 8u) << "no list was shown: the keys were all the prompt's";
  // The directory is typed in capitals, yet the result has the lower-case spelling found on disk.
  fname = "SUB/S1";
  EXPECT_TRUE(ask("Enter", fname));
  EXPECT_EQ(fname, root() + "/sub/S1.LIB");
}

TEST_F(ExistingFile, StarDotStarListsEveryFileWhateverTheDefaultExtension) {
  std::string fname;
  // The quotes make the backend type the text between them character by character. End goes to the
  // last entry, TESTRUN1, which "*.*" matches although it has no extension.
  EXPECT_TRUE(ask(kErase + "\"*.*\" Enter End Enter", fname));
  EXPECT_EQ(fname, root() + "/TESTRUN1");
  // The entries may wrap onto a second row, so both rows are searched as one string.
  const std::string rows = row(backend.at_key().back(), 12) + row(backend.at_key().back(), 13);
  for (const char* name : {"notes.txt", "Q1.LIB", "QUIZ2.LIB", "TESTRUN1"})
    EXPECT_NE(rows.find(name), std::string::npos) << name;
  EXPECT_EQ(rows.find(".old.DOC"), std::string::npos) << "hidden files are not offered";
}

TEST_F(ExistingFile, EachFailureShowsItsMessageAndKeepsWhatWasTyped) {
  // A plain name without a match, a directory that does not exist and a mask that matches nothing
  // have different messages. The first two get the default extension; ".old.*" has one already and
  // keeps it, and the hidden .old.DOC does not count as a match.
  const struct {
    std::string keys;
    const char* message;
    const char* fname;
  } cases[] = {
      {kErase + "q9 Enter x", "File not found", "Q9.LIB"},
      {kErase + "\"none/*\" Enter x", "Path not found", "NONE/*.LIB"},
      {kErase + "\".old.*\" Enter x", "No matching files", ".OLD.*"},
  };
  for (const auto& c : cases) {
    // The count runs on from case to case, so it is compared with its value before the call.
    const int bells = backend.bells();
    std::string fname;
    EXPECT_FALSE(ask(c.keys, fname)) << c.message;
    EXPECT_EQ(fname, c.fname);
    // The last key, x, is the one that dismisses the message, so the last screen shows it.
    EXPECT_TRUE(shows(backend.at_key().size() - 1, c.message)) << c.message;
    EXPECT_EQ(backend.bells(), bells + 1);
  }
}

TEST_F(ExistingFile, TypedNamesAreLookedUpAsUtf8AndComeBackAsTheBytesOnDisk) {
  std::ofstream(dir.path() / "café.LIB") << "x";
  std::string fname = "café";  // offered as a name on disk
  EXPECT_TRUE(ask("Enter", fname));
  EXPECT_EQ(fname, root() + "/café.LIB");
  fname.clear();
  EXPECT_TRUE(ask(kErase + "\"CAF\x90\" Enter", fname)) << "É, typed in CP437, matches é";
  EXPECT_EQ(fname, root() + "/café.LIB");
  fname.clear();
  EXPECT_FALSE(ask(kErase + "\"\x90T\x90\" Enter x", fname));
  EXPECT_EQ(fname, "ÉTÉ.LIB") << "what was typed, as it would be named on disk, to be offered again";
  // ÉTÉ.LIB has seven characters, though more bytes in UTF-8, and seven Backspaces empty the
  // field.
  EXPECT_TRUE(ask("Bksp Bksp Bksp Bksp Bksp Bksp Bksp \"CAF\x90\" Enter", fname));
  // Seven Backspaces, four characters and Enter are twelve keys, so twelve from the end is the
  // prompt before its first key.
  EXPECT_NE(row(backend.at_key().at(backend.at_key().size() - 12), 5).find("What file will you useÉTÉ.LIB"),
            std::string::npos)
      << "offered again in its CP437 form";
}

TEST_F(ExistingFile, ANameOfferedAgainWithItsExtensionIsEditedWholeAndTakesNoMoreUntilItFits) {
  std::string fname;
  EXPECT_FALSE(ask(kErase + "quiz2xyz Enter x", fname));
  EXPECT_EQ(fname, "QUIZ2XYZ.LIB");
  // If the a were accepted, seven Backspaces would leave six characters and QUIZ2 would not be
  // found.
  const int bells = backend.bells();
  // Twelve characters in a field of eight: typing is refused, Backspace takes the end away.
  EXPECT_TRUE(ask("a Bksp Bksp Bksp Bksp Bksp Bksp Bksp Enter", fname));
  EXPECT_EQ(backend.bells(), bells + 1);
  EXPECT_EQ(fname, root() + "/QUIZ2.LIB");
  // The second call read nine keys: the a, seven Backspaces and Enter. Nine from the end is its
  // first screen.
  const tk::Screen& offered = backend.at_key()[backend.at_key().size() - 9];
  // The field of eight shows the name's end, the cursor just past it.
  EXPECT_EQ(text_at(offered, 2, 5, 32), " What file will you use2XYZ.LIB ");
  // Column 2 is the first inside the frame, followed by 23 columns of prompt and 8 of field.
  EXPECT_EQ(offered.cursor_x, 2 + 23 + 8);
}

TEST_F(ExistingFile, ACurrentDirectoryThatIsGoneIsAPathNotFound) {
  dir.enter_removed_directory();
  std::string fname;
  EXPECT_FALSE(ask("Enter x", fname));
  EXPECT_EQ(fname, "*.LIB");
  EXPECT_TRUE(shows(1, "Path not found")) << row(backend.at_key().at(1), 5);
}

TEST_F(ExistingFile, EscInThePromptOrInTheListEndsWithoutAMessage) {
  std::string fname;
  // Esc in the prompt drops the typed Q and leaves the mask that was offered.
  EXPECT_FALSE(ask("Q Esc", fname));
  EXPECT_EQ(fname, "*.LIB");
  fname.clear();
  // Two files match q*, so a list opens instead of a single match being taken, and Esc leaves that
  // list.
  EXPECT_FALSE(ask(kErase + "q* Enter Esc", fname));
  EXPECT_EQ(fname, "Q*.LIB") << "as typed, with the default extension";
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(ExistingFile, AFailureCodeWithoutAMessageOfItsOwnIsShownWithTheCode) {
  fs::permissions(dir.path() / "sub", fs::perms::none);
  std::string fname = "SUB/*";
  bool chosen = false;
  {
    // Lives only for the length of the block, which is why the answer is kept in a variable
    // declared outside it.
    const testing_support::PermissionsBind permissions;
    chosen = ask("Enter x", fname);
  }
  // The permissions come back before the checks, so that sub can be read and emptied again
  // whatever the checks find.
  fs::permissions(dir.path() / "sub", fs::perms::owner_all);
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(shows(1, "Error 10005 getting filename"));
}

TEST_F(ExistingFile, BinderAsksInItsOwnBandAndShowsTheSameList) {
  KUUTILS::use_settings(dialog_tests::kNarrowBand);
  std::string fname = "PROTOTYP";
  // Two names that differ in the case of their extension: both must match the PAS default, and the
  // chosen one must come back as it is spelled.
  std::ofstream(dir.path() / "a.pas") << "x";
  std::ofstream(dir.path() / "b.PAS") << "x";
  backend.type("Enter x");
  EXPECT_FALSE(
      KUUTILS::POPUPGETEXISTINGFILE("Obtaining Existing Question", "File name for question number 1", 8, "PAS", fname));
  // The band's text starts in column 10, with the frame one column to its left.
  EXPECT_EQ(text_at(backend.at_key()[0], 9, 4, 1), "╒");
  EXPECT_EQ(text_at(backend.at_key()[0], 10, 5, 40), " File name for question number 1PROTOTYP");
  EXPECT_EQ(fname, "PROTOTYP.PAS");
  EXPECT_TRUE(row(backend.at_key()[1], 5).find("File not found. Press any key...") != std::string::npos);
  fname = "*";
  backend.type("Enter b Enter");
  EXPECT_TRUE(
      KUUTILS::POPUPGETEXISTINGFILE("Obtaining Existing Question", "File name for question number 1", 8, "PAS", fname));
  EXPECT_EQ(fname, root() + "/b.PAS");
  // Screens 0 and 1 belong to the first call, 2 is the second prompt and 3 the list waiting for b.
  // The list starts in column 15, row 12, as it does under the wide band.
  EXPECT_TRUE(region_matches(backend.at_key()[3], 15, 12, {" ../    sub/   a.pas  b.PAS "}));
}

}  // namespace
