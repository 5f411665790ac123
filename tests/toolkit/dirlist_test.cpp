// Directory lists: masks, the entries they find, the list's layout, moving through
// subdirectories, the single match and the error codes.

#include "toolkit/dirlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/dir_entries.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"

namespace fs = std::filesystem;

namespace {

using testing_support::region_matches;
using testing_support::row;
using testing_support::text_at;

TEST(DirMasks, MatchInEitherCaseAndANameWithoutExtensionMatchesAsIfItEndedInADot) {
  const struct {
    const char *mask, *name;
    bool matches;
  } cases[] = {
      {"*.LIB", "q1.lib", true},    {"*.LIB", "Q1.LIBX", false}, {"Q?.LIB", "Q1.LIB", true},
      {"Q?.LIB", "Q10.LIB", false}, {"*.*", "TESTRUN1", true},   {"*.*", "a.b.c", true},
      {"*.", "TESTRUN1", true},     {"*.", "Q1.LIB", false},     {"TESTRUN1", "testrun1", true},
      {"[A].LIB", "[a].lib", true}, {"[A].LIB", "a.lib", false}, {"A\\B", "a\\b", true},
      // Names on disk are UTF-8: a mask matches them as they are shown, character by character.
      {"CAFÉ.LIB", "café.LIB", true}, {"CAF?.LIB", "café.lib", true}, {"CAF??.LIB", "café.LIB", false},
      {"CAFE.LIB", "café.LIB", false}, {"?URO.*", "€uro.LIB", true}, {"*.LIB", ".LIB", true},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::mask_matches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

// A file whose whole name is a dot and a short extension is a question saved without a name and
// must stay visible. Three characters after the dot still pass, as in .LIB, but four, as in .LIBX,
// do not, nor does a second dot. For a directory no such exception is made.
TEST(DirMasks, ADotNameIsHiddenUnlessItIsOnlyTheExtensionOfAFile) {
  const struct {
    const char* name;
    bool directory, hidden;
  } cases[] = {
      {".LIB", false, false},    {".IN1", false, false},   {".é", false, false},     {"Q1.LIB", false, false},
      {".old.LIB", false, true}, {".profile", false, true}, {".LIBX", false, true}, {".LIB", true, true},
      {".git", true, true},      {"..", true, true},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::hidden_entry(c.name, c.directory), c.hidden) << c.name;
}

// The tree the tests below count on: two visible .LIB files in different case, a hidden one, a
// name without an extension, a hidden directory, and Work, which stays empty. Every file is 4
// bytes long, which the size column shows later.
class DirTree : public ::testing::Test {
 protected:
  DirTree() {
    for (const char* f : {"Q1.LIB", "q2.lib", "NOTES.TXT", "TESTRUN1", ".old.LIB", "sub/S1.LIB", ".git/x.LIB"}) {
      fs::create_directories((dir.path() / f).parent_path());
      std::ofstream(dir.path() / f) << "data";
    }
    fs::create_directory(dir.path() / "Work");
  }
  std::string root() const { return dir.path().string(); }

  testing_support::TempDir dir;
};

// Directories get a trailing slash so that they can be told from files. The sort is by byte value,
// so capitals come before small letters and the expected lists must be written in that order.
std::vector<std::string> names(const tk::DirSearch& found) {
  std::vector<std::string> out;
  for (const tk::DirEntry& e : found.entries) out.push_back(e.name + (e.directory ? "/" : ""));
  std::sort(out.begin(), out.end());
  return out;
}

// The mask applies to files only, and subdirectories are not searched, so S1.LIB never turns up.
// The unlisted count is 1 for .old.LIB, which matches but is hidden; .git is left out as well
// without being counted. With 0x3F the hidden entries are listed and nothing remains to count.
TEST_F(DirTree, SearchFindsMatchingFilesAndWithTheDirectoryBitEverySubdirectory) {
  const struct {
    std::uint8_t attributes;
    std::vector<std::string> found;
    std::size_t unlisted;
  } cases[] = {
      {0, {"Q1.LIB", "q2.lib"}, 1},
      {tk::FADIRECTORY, {"../", "Q1.LIB", "Work/", "q2.lib", "sub/"}, 1},
      {0x3F, {"../", ".git/", ".old.LIB", "Q1.LIB", "Work/", "q2.lib", "sub/"}, 0},
  };
  for (const auto& c : cases) {
    const tk::DirSearch found = tk::search_directory(root(), "*.lib", c.attributes);
    EXPECT_FALSE(found.error) << found.error.message();
    EXPECT_EQ(names(found), c.found) << int(c.attributes);
    EXPECT_EQ(found.files, static_cast<std::size_t>(std::count_if(
                               c.found.begin(), c.found.end(), [](const std::string& n) { return n.back() != '/'; })));
    EXPECT_EQ(found.unlisted, c.unlisted) << int(c.attributes);
  }
  // Looking at the first name is enough, because "../" would sort ahead of names that begin with a
  // letter or digit. front() needs the root to hold at least one subdirectory that is not hidden.
  EXPECT_EQ(names(tk::search_directory("/", "*.no-such-extension", tk::FADIRECTORY)).front().rfind("../", 0),
            std::string::npos)
      << "the root has no parent to go up to";
  EXPECT_EQ(tk::dos_error_number(tk::search_directory(root() + "/none", "*.*", 0).error), 2);
}

// Runs the list from scripted keys and keeps the pictures. The backend is declared before the Crt
// that refers to it, so it is built first and destroyed last.
class FileList : public DirTree {
 protected:
  // The list as the file dialog sets it up.
  std::uint16_t get(const std::string& mask, std::string_view keys, std::string& result) {
    // The keys must be queued before GETFILENAME, which does not return until an entry is chosen
    // or the list is left. The list itself is local and gone on return, so tests look at the
    // screens kept by the backend; these add up over several calls in one test.
    backend.type(keys);
    tk::DIRLIST list(15, 12, 66, 23, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS | tk::WBORDERED, tk::PICKSNAKING);
    list.DIOPTIONSON(tk::DIEXITIFONE | tk::DIOPTIMIZESIZE);
    list.SETPADSIZE(1, 1);
    list.SETNAMEFORMAT();
    list.SETSORTORDER(tk::SORTDIRNAME);
    list.SETSEARCHMODE(tk::PICKCHARSEARCH);
    list.ADDMASKHEADER(true, 1, 40, tk::HETC);
    return list.GETFILENAME(mask, tk::FADIRECTORY, result);
  }
  const tk::Screen& at_key(std::size_t n) const { return backend.at_key().at(n); }

  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(FileList, ShowsDirectoriesFirstThenTheFilesUnderAHeaderWithPathAndMask) {
  std::string result = "unchanged";
  EXPECT_EQ(get("*.LIB", "Esc", result), tk::EPNONFATAL + tk::ECNOPICKSELECTION);
  EXPECT_EQ(result, "unchanged");
  const tk::Screen& s = at_key(0);
  // Five entries of eight columns each fit one row; the window is no wider than they and its header.
  const std::string header = " " + root() + "/*.LIB ";
  // The longest name has 6 characters, and a pad of 1 on each side makes columns of 8, so five
  // entries take 40. The header holds the temporary directory's path, whose length varies, and may
  // need more than that.
  const int width = std::max(40, static_cast<int>(header.size()));
  EXPECT_TRUE(region_matches(
      s, 15, 12,
      {" ../     sub/    Work/   Q1.LIB  q2.lib " + std::string(static_cast<std::size_t>(width - 40), ' ')}));
  EXPECT_EQ(text_at(s, 14, 13, 1), "╘") << "one row";
  EXPECT_EQ(text_at(s, 15 + width, 12, 1), "│");
  EXPECT_NE(row(s, 11).find(header), std::string::npos);
  // With columns of 8 from column 15 on, Q1.LIB takes 39 to 46, so column 40 lies in it, while
  // column 16 lies in "../".
  EXPECT_EQ(s.at(40, 12).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR) << "the first file is highlighted";
  EXPECT_EQ(s.at(16, 12).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
  EXPECT_TRUE(tk::screen().cells() == std::vector<tk::Cell>(tk::screen().cells().size(), tk::screen().cells().front()))
      << "the list is gone once it is destroyed";
}

TEST_F(FileList, EnterMovesIntoADirectoryAndDotDotBackToItThenAFileIsChosen) {
  std::string result;
  // Home goes to "../" and Right to sub/, which the first Enter opens. There the list stands on
  // "../", so the second Enter goes back up, with sub/ highlighted. Two more steps pass Work/ and
  // reach Q1.LIB, which the last Enter takes.
  EXPECT_EQ(get("*.lib", "Home Right Enter Enter Right Right Enter", result), 0);
  EXPECT_EQ(result, root() + "/Q1.LIB");
  const tk::Screen& in_sub = at_key(3);
  EXPECT_NE(row(in_sub, 11).find(" " + root() + "/sub/*.lib "), std::string::npos);
  EXPECT_TRUE(region_matches(in_sub, 15, 12, {" ../     S1.LIB  "}))
      << "a single file in a subdirectory is listed, not taken";
  const tk::Screen& back = at_key(4);
  EXPECT_EQ(back.at(24, 12).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR) << "back up, the directory left is highlighted";
}

// The search starts after the highlighted entry and ignores case. From Q1.LIB a q therefore goes
// on to q2.lib; w first moves back to Work/, and from there the next q is Q1.LIB.
TEST_F(FileList, TypingALetterMovesToTheNextEntryStartingWithIt) {
  std::string result;
  EXPECT_EQ(get("*.LIB", "q Enter", result), 0);
  EXPECT_EQ(result, root() + "/q2.lib") << "after Q1.LIB, where the list opens";
  EXPECT_EQ(get("*.LIB", "w q Enter", result), 0);
  EXPECT_EQ(result, root() + "/Q1.LIB");
}

// No keys are queued, so a list that waited for one would fail the test. The result is spelled as
// on disk, not as in the mask, for the directory part as well: SUB/S1.LIB comes back under sub/.
TEST_F(FileList, TheOnlyMatchingFileIsTakenAtOnceByItsRealName) {
  for (const std::string mask : {"q1.lib", "Q2.LIB", "SUB/S1.LIB", "*.TXT"}) {
    std::string result;
    EXPECT_EQ(get(mask, "", result), 0) << mask;
    EXPECT_NE(result.find(root() + "/"), std::string::npos) << mask;
  }
  std::string result;
  get("SUB/S1.LIB", "", result);
  EXPECT_EQ(result, root() + "/sub/S1.LIB");
  EXPECT_TRUE(backend.at_key().empty()) << "no list was shown";
}

TEST_F(FileList, MissingDirectoryNoMatchAndOnlyHiddenMatchesHaveTheirOwnCodes) {
  const struct {
    const char* mask;
    std::uint16_t code;
  } cases[] = {
      {"nowhere/*.LIB", tk::EPNONFATAL + tk::ECPATHNOTFOUND}, {"NOTES.TXT/*.*", tk::EPNONFATAL + tk::ECPATHNOTFOUND},
      {"*.DOC", tk::EPNONFATAL + tk::ECFILENOTFOUND},         {"Work/*.*", tk::EPNONFATAL + tk::ECFILENOTFOUND},
      {".OLD.*", tk::EPNONFATAL + tk::ECNOMOREFILES},
  };
  for (const auto& c : cases) {
    std::string result = "unchanged";
    EXPECT_EQ(get(c.mask, "", result), c.code) << c.mask;
    EXPECT_EQ(result, "unchanged");
  }
  EXPECT_TRUE(backend.at_key().empty());
}

// Names made in the shell, in UTF-8: one with a character CP437 lacks, and a question saved
// without a name.
class ForeignNames : public FileList {
 protected:
  // The hidden .vim and .old.LIB are there to be left out: the expected list has neither.
  ForeignNames() {
    fs::create_directories(dir.path() / "Été" / ".vim");
    for (const char* f : {"café.LIB", "€uro.LIB", ".LIB", ".old.LIB"}) std::ofstream(dir.path() / "Été" / f) << "data";
  }
};

TEST_F(ForeignNames, AreShownInCp437AndChosenByTheirBytesOnDisk) {
  std::string result;
  // The list opens on .LIB, the first file, so two steps to the right reach the last entry. The €
  // is shown as ■, yet the path returned has the name's own bytes, since a path made from the
  // shown text would not open the file.
  EXPECT_EQ(get("ÉTÉ/*.lib", "Right Right Enter", result), 0);
  EXPECT_EQ(result, root() + "/Été/€uro.LIB");
  const tk::Screen& s = at_key(0);
  EXPECT_NE(row(s, 11).find(" " + root() + "/Été/*.lib "), std::string::npos);
  // Widths are counted in characters, not bytes: café.LIB is 8 wide, and with its pads each column
  // takes 10.
  EXPECT_TRUE(region_matches(s, 15, 12, {" ../       .LIB      café.LIB  ■uro.LIB "}));
  EXPECT_EQ(get("ÉTÉ/*.lib", "c Enter", result), 0);
  EXPECT_EQ(result, root() + "/Été/café.LIB");
  EXPECT_EQ(get("ÉTÉ/CAFÉ.LIB", "", result), 0) << "the only match";
  EXPECT_EQ(result, root() + "/Été/café.LIB");
  EXPECT_EQ(get("été/.lib", "", result), 0);
  EXPECT_EQ(result, root() + "/Été/.LIB");
}

class DirRows : public FileList {};

TEST_F(DirRows, AVerticalListGrowsToItsRowsWithinThePositionLimitsAndShrinksToItsEntries) {
  backend.type("Esc");
  tk::DIRLIST list(60, 3, 70, 20, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS | tk::WBORDERED, tk::PICKVERTICAL);
  list.SETPOSLIMITS(1, 1, 80, 24);
  list.SETPADSIZE(1, 1);
  list.DIOPTIONSON(tk::DIOPTIMIZESIZE);
  list.SETSORTORDER(tk::SORTNAME);
  list.SETNAMESIZETIMEFORMAT("<dir>", "Mm/dd/yy", "Hh:mmt");
  // SETMASK reads the directory and reports errors before anything is shown; PROCESS then shows
  // the list until the queued Esc.
  EXPECT_EQ(list.SETMASK("*.*", 0x3F), 0);
  list.PROCESS();
  // Nine entries; a row is 1 + 9 (NOTES.TXT) + 1 + 5 + 1 + 8 + 1 + 6 + 1 = 33 wide, so the window
  // moves left to keep its frame on the screen, and takes nine rows.
  EXPECT_EQ(list.interior().width(), 33);
  EXPECT_EQ(list.interior().x2, 79);
  EXPECT_EQ(list.interior().height(), 9);
  const tk::Screen& s = at_key(0);
  // The 17 characters cover the name and size columns, 1 + 9 + 1 + 5 + 1, and stop before the date
  // and time, which depend on when the tree was made. They start at 79 - 33 + 1 = 47.
  EXPECT_EQ(text_at(s, 47, 3, 17), " ..        <dir> ");
  EXPECT_EQ(text_at(s, 47, 4, 17), " .git      <dir> ");
  EXPECT_EQ(text_at(s, 47, 5, 17), " .old.LIB      4 ");
  EXPECT_EQ(text_at(s, 47, 9, 17), " sub       <dir> ") << "by name, directories among the files";
  EXPECT_EQ(text_at(s, 47, 11, 17), " Work      <dir> ");
  // Rows 3 to 11 hold the nine entries, so the frame's bottom corner is on row 12, one column left
  // of the interior.
  EXPECT_EQ(text_at(s, 46, 12, 1), "╘");
}

}  // namespace
