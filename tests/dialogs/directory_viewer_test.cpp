// The directory viewer: name, size, date and time of every entry, hidden ones included.

#include "dialogs/directory_viewer.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

using testing_support::region_matches;
using testing_support::row;

// Sets a file's time of last change to 7 March 1994, 21:05 local time.
void set_time(const fs::path& p) {
  // tm_year counts from 1900 and tm_mon from 0, so 94 and 2 give March 1994.
  std::tm t{};
  t.tm_year = 94;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 21;
  t.tm_min = 5;
  // A negative value makes mktime work out whether summer time applied on that day; a fixed 0 or 1
  // could shift the hour the listing shows.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  const utimbuf times{when, when};
  ASSERT_EQ(::utime(p.c_str(), &times), 0);
}

// The header of a listing: at most 30 characters, a longer path losing its beginning.
std::string header_of(const std::string& mask) {
  // 27 characters of the path and the three dots make 30 again. A mask of exactly 30 characters
  // stays whole, while one of 31 loses its first four.
  return " " + (mask.size() <= 30 ? mask : "..." + mask.substr(mask.size() - 27)) + " ";
}

class DirectoryViewer : public ::testing::Test {
 protected:
  // The viewer runs in here/, so that its parent is a directory no other test changes.
  DirectoryViewer() {
    KUUTILS::use_settings(dialog_tests::kWideBand);
    fs::create_directories(here / "Work");
    fs::current_path(here);
    std::ofstream(here / "Work" / "inner.txt") << "12345";
    std::ofstream(here / "Q1.LIB") << std::string(27, 'x');
    std::ofstream(here / ".profile") << "";
    std::ofstream(here / "big.dat") << std::string(123456, 'x');
    // The times are set after the writing, because creating an entry changes the time of the
    // directory that holds it.
    for (const char* p : {"Work", "Work/inner.txt", "Q1.LIB", ".profile", "big.dat"}) set_time(here / p);
    set_time(here);
    // The parent's time shows in the ".." row of the listing, so it has to be fixed as well.
    set_time(dir.path());
    for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
  }

  testing_support::TempDir dir;
  // Built from dir, so it must stay declared after it. Members are initialised in order of
  // declaration, before the constructor body uses them.
  const fs::path here = dir.path() / "here";
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(DirectoryViewer, ShowsNameSizeDateAndTimeOfEveryEntryUntilEsc) {
  const std::vector<tk::Cell> before = tk::screen().cells();
  // The highlight starts on "..", so three Downs reach Q1.LIB, a file. If Enter ended the viewer
  // there, the Esc would be left unread.
  backend.type("Down Down Down Enter Esc");
  KUUTILS::SHOW_CURRENT_DIRECTORY();
  EXPECT_EQ(backend.keys_left(), 0u) << "Enter on a file does not end the viewer";
  const tk::Screen& s = backend.at_key().front();
  EXPECT_NE(row(s, 4).find(header_of(here.string() + "/*.*")), std::string::npos) << testing_support::dump(s);
  // Rows of 1 + 8 + 1 + 6 + 1 + 8 + 1 + 6 + 1 = 33 columns, from column 25.
  EXPECT_TRUE(region_matches(
      s, 25, 5,
      {" ..        <dir>  3/07/94  9:05p ", " .profile      0  3/07/94  9:05p ", " big.dat  123456  3/07/94  9:05p ",
       " Q1.LIB       27  3/07/94  9:05p ", " Work      <dir>  3/07/94  9:05p "}))
      << testing_support::dump(s);
  // Five entries fill rows 5 to 9, which puts the bottom left corner of the frame in row 10.
  EXPECT_EQ(testing_support::text_at(s, 24, 10, 1), "╘") << "the window holds its five rows";
  EXPECT_EQ(s.at(26, 5).attr, tk::DEFAULTCOLORSET.SELITEMCOLOR);
  EXPECT_TRUE(tk::screen().cells() == before) << "the screen comes back";
}

TEST_F(DirectoryViewer, MovesIntoASubdirectoryWithoutChangingTheCurrentOne) {
  // End goes to Work, the last row, and Enter moves into it. The last recorded screen is the one
  // that was up when Esc was read, so it shows the subdirectory.
  backend.type("End Enter Esc");
  KUUTILS::SHOW_CURRENT_DIRECTORY();
  const tk::Screen& inside = backend.at_key().back();
  EXPECT_NE(row(inside, 4).find(header_of(here.string() + "/Work/*.*")), std::string::npos)
      << testing_support::dump(inside);
  EXPECT_NE(row(inside, 6).find(" inner.txt     5  3/07/94  9:05p "), std::string::npos)
      << testing_support::dump(inside);
  EXPECT_EQ(fs::current_path(), here);
}

TEST_F(DirectoryViewer, ACurrentDirectoryThatIsGoneIsReportedAndTheViewerEnds) {
  const std::vector<tk::Cell> before = tk::screen().cells();
  dir.enter_removed_directory();
  backend.type("x");
  KUUTILS::SHOW_CURRENT_DIRECTORY();
  // The one wait for a key is that of the message, which the x ends.
  ASSERT_EQ(backend.at_key().size(), 1u) << "no list is shown";
  EXPECT_NE(row(backend.at_key()[0], 5).find("Path not found. Press any key..."), std::string::npos)
      << testing_support::dump(backend.at_key()[0]);
  EXPECT_TRUE(tk::screen().cells() == before) << "the screen comes back";
}

}  // namespace
