// Reading text files into lines, browsing them, and finding files along PATH.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/memory_limit.h"
#include "tests/support/permissions.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/browser.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/string_array.h"

namespace fs = std::filesystem;

namespace {

using testing_support::region_matches;
using testing_support::write_bytes;

// Checks line reading, the search along PATH and the browser against real files in a fresh
// temporary directory, where the relative names land. Loading reports DOS error numbers: 0 for
// success, 2 for a missing file, 5 for one that may not be read or is not regular, 8 for lack of
// memory, and a separate constant for a text over the limit. Cases that might block or eat memory
// run inside returns_in_time and hand back one bool. Browser tests queue keys, call PROCESS and
// then compare at_key(), whose entry i is the screen after i keys.
TEST(StringArray, ReadsLfAndCrLfLinesCutAt255) {
  testing_support::TempDir dir;
  write_bytes("proto.pas", "unit PROTOovr;\r\n{$UNDEF NOTEST}\nlast" + std::string("\r\n") + std::string(300, 'x') + "\n\n");
  // Starts at a value no case expects, so the 0 checked below must have been written by READTEXT.
  std::uint16_t status = 99;
  const auto lines = tk::STRINGARRAY::READTEXT("proto.pas", status);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(status, 0);
  // The last newline ends the empty fifth line; it does not begin a sixth.
  ASSERT_EQ(lines->NUMSTRINGS(), 5u);
  EXPECT_EQ(lines->GETSTRING(1), "unit PROTOovr;");
  EXPECT_EQ(lines->GETSTRING(2), "{$UNDEF NOTEST}");
  EXPECT_EQ(lines->GETSTRING(3), "last");
  // The 45 characters past 255 are dropped, not carried into another line, as the empty line that
  // follows shows.
  EXPECT_EQ(lines->GETSTRING(4), std::string(255, 'x'));
  EXPECT_EQ(lines->GETSTRING(5), "");
}

TEST(StringArray, RefusesMissingFilesAndTextsOverTheLimit) {
  testing_support::TempDir dir;
  std::uint16_t status = 0;
  EXPECT_FALSE(tk::STRINGARRAY::READTEXT("missing.pas", status).has_value());
  EXPECT_EQ(status, 2);
  // 257 lines of 254 characters use 257 * 255 = 65535 bytes; 256 of them 65280.
  const std::string line = std::string(254, 'a') + "\n";
  std::string fits, too_big;
  for (int i = 0; i < 256; ++i) fits += line;
  write_bytes("fits.pas", fits + std::string(240, 'b'));  // 65280 + 241 = 65521
  // One character more makes 65280 + 242 = 65522, the first size refused. The last line costs its
  // length plus one even without a newline.
  write_bytes("big.pas", fits + std::string(241, 'b'));
  EXPECT_TRUE(tk::STRINGARRAY::READTEXT("fits.pas", status).has_value());
  EXPECT_FALSE(tk::STRINGARRAY::READTEXT("big.pas", status).has_value());
  EXPECT_EQ(status, tk::kStringArrayTooLarge);
}

TEST(StringArray, ReadsOnlyRegularFilesAndNeverWaitsOnOne) {
  testing_support::TempDir dir;
  testing_support::IrregularFiles special(dir.path(), "PROTOTYP.PAS");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    // A read that waited on the file would fail this check instead of hanging the whole test run.
    EXPECT_TRUE(testing_support::returns_in_time([] {
      std::uint16_t status = 0;
      return !tk::STRINGARRAY::READTEXT("PROTOTYP.PAS", status).has_value() && status == 5;
    }));
  }
  fs::create_directory("DIR.PAS");
  std::uint16_t status = 0;
  EXPECT_FALSE(tk::STRINGARRAY::READTEXT("DIR.PAS", status).has_value());
  EXPECT_EQ(status, 5) << "a directory is access denied, as DOS numbers it";
}

TEST(StringArray, AHugeTextIsRefusedAsTooLargeWithoutBeingReadWhole) {
  testing_support::TempDir dir;
  // Past the limit within its first 120,000 bytes, then a hole of 4 GiB: read whole, it would
  // take more memory than the child is given.
  std::string lines;
  for (int i = 0; i < 40000; ++i) lines += "ab\n";
  write_bytes("huge.pas", lines);
  // Growing the file adds zeros without writing them. The shift is done on uintmax_t because 1 <<
  // 32 would overflow an int.
  fs::resize_file("huge.pas", std::uintmax_t{1} << 32);
  EXPECT_TRUE(testing_support::returns_in_time([] {
    // If the limit cannot be set the check fails, so the test cannot pass without it.
    if (!testing_support::limit_memory_growth(std::uintmax_t{1} << 30)) return false;
    std::uint16_t status = 0;
    return !tk::STRINGARRAY::READTEXT("huge.pas", status).has_value() && status == tk::kStringArrayTooLarge;
  }));
}

TEST(StringArray, RunningOutOfMemoryIsStatus8) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process instead of failing an allocation";
#endif
  testing_support::TempDir dir;
  std::string lines;
  // 30000 lines at 2 bytes each count as 60000, under the size limit, so a refusal can only come
  // from the lack of memory.
  for (int i = 0; i < 30000; ++i) lines += "a\n";
  write_bytes("short.pas", lines);
  EXPECT_TRUE(testing_support::returns_in_time([] {
    // No more memory than the process has now.
    if (!testing_support::limit_memory_growth(0)) return false;
    std::uint16_t status_word = 0;
    return !tk::STRINGARRAY::READTEXT("short.pas", status_word).has_value() && status_word == 8;
  }));
}

TEST(ExistOnPath, LooksHereThenInTheProgramsDirectoryThenAlongPath) {
  testing_support::TempDir dir;
  fs::create_directories("bin1");
  // A directory with the wanted name, placed in the first PATH entry, so a search that tested only
  // for existence would return it.
  fs::create_directories("bin2/TPC.CFG");
  write_bytes("bin1/TURBO.TPL", "x");
  write_bytes("TPC.EXE", "x");
  const char* old = std::getenv("PATH");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("PATH", (dir.path().string() + "/bin2:" + dir.path().string() + "/bin1").c_str(), 1);
  // A file in the current directory comes back under the name as given; one found along PATH comes
  // back with its directory in front.
  EXPECT_EQ(tk::EXISTONPATH("TPC.EXE"), "TPC.EXE");
  EXPECT_EQ(tk::EXISTONPATH("TURBO.TPL"), dir.path().string() + "/bin1/TURBO.TPL");
  EXPECT_EQ(tk::EXISTONPATH("TPC.CFG"), std::nullopt) << "a directory of that name does not count";
  EXPECT_EQ(tk::EXISTONPATH("BOX.TPU"), std::nullopt);
  ::setenv("PATH", saved.c_str(), 1);
}

// The browser is not handed the backend or the Crt, yet its keys and screens go through them, so
// both live as long as the test. The Crt refers to the backend and is declared after it.
class BrowserTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(BrowserTest, ScrollsThroughTheFileAndShowsItsStatusLine) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  write_bytes("DR.TMP", text);
  // The window's text covers columns 4 to 60 and rows 3 to 7, five lines; the frame lies outside
  // it, at column 3 and on rows 2 and 8.
  tk::BROWSER b(4, 3, 60, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  b.OPENFILE("DR.TMP");
  ASSERT_EQ(b.GETLASTERROR(), 0);
  b.SETSTATUSPROC(tk::BROWSESTATUS);
  backend.type("PgDn Down End Up Home Esc");
  b.PROCESS();
  EXPECT_EQ(b.GETLASTCOMMAND(), tk::CCQUIT);
  const auto& at = backend.at_key();
  EXPECT_TRUE(region_matches(at[0], 3, 2, {"╒═══════", "│line 1 ", "│line 2 "}));
  EXPECT_TRUE(region_matches(at[0], 3, 8, {"╘═ DR.TMP  Line 1 of 30  Col 1"}));
  // PgDn moves the top line from 1 to 6, and Down then makes it 7.
  EXPECT_TRUE(region_matches(at[2], 4, 3, {"line 7 "}));
  // End stops with the last line on the bottom row: 30 - 5 + 1 = 26.
  EXPECT_TRUE(region_matches(at[3], 4, 3, {"line 26", "line 27", "line 28", "line 29", "line 30"}));
  EXPECT_TRUE(region_matches(at[3], 3, 8, {"╘═ DR.TMP  Line 26 of 30  Col 1"}));
  EXPECT_TRUE(region_matches(at[5], 3, 8, {"╘═ DR.TMP  Line 1 of 30  Col 1  Esc leaves ══"})) << "nothing left of a longer number";
}

TEST_F(BrowserTest, TheStatusLineShowsAFileNamedInUtf8InCp437) {
  write_bytes("€uro café.txt", "one\r\n");
  tk::BROWSER b(4, 3, 60, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  b.OPENFILE("€uro café.txt");
  ASSERT_EQ(b.GETLASTERROR(), 0);
  b.SETSTATUSPROC(tk::BROWSESTATUS);
  backend.type("Esc");
  b.PROCESS();
  // Code page 437 has é but no euro sign, which is shown as ■. Each character takes one cell,
  // however many bytes it has in UTF-8.
  EXPECT_TRUE(region_matches(backend.at_key().at(0), 3, 8, {"╘═ ■uro café.txt  Line 1 of 1"}));
}

TEST_F(BrowserTest, TheMouseWheelScrollsThreeLinesANotch) {
  std::string text;
  for (int i = 1; i <= 10; ++i) text += "line " + std::to_string(i) + "\r\n";
  write_bytes("DR.TMP", text);
  tk::BROWSER b(4, 3, 60, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  b.OPENFILE("DR.TMP");
  ASSERT_EQ(b.GETLASTERROR(), 0);
  backend.type("WheelDown WheelDown WheelUp WheelUp WheelUp Esc");
  b.PROCESS();
  const auto& at = backend.at_key();
  EXPECT_TRUE(region_matches(at[1], 4, 3, {"line 4 "}));
  EXPECT_TRUE(region_matches(at[2], 4, 3, {"line 6 ", "line 7 ", "line 8 ", "line 9 ", "line 10"})) << "no further than the last page";
  EXPECT_TRUE(region_matches(at[3], 4, 3, {"line 3 "}));
  EXPECT_TRUE(region_matches(at[5], 4, 3, {"line 1 "}));
}

TEST_F(BrowserTest, AFileThatCannotBeReadIsReported) {
  tk::BROWSER b(4, 3, 30, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  b.OPENFILE("missing.tmp");
  EXPECT_EQ(b.GETLASTERROR(), 2);
}

TEST_F(BrowserTest, AFileThatMayNotBeReadIsAccessDeniedAsDosNumbersIt) {
  write_bytes("DR.TMP", "line\r\n");
  // Write permission alone: the file is there and regular, but opening it for reading is refused.
  fs::permissions("DR.TMP", fs::perms::owner_write);
  tk::BROWSER b(4, 3, 30, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  {
    // Root may read a file whatever its mode, so the refusal depends on this guard; the block
    // keeps it to the one call that needs it.
    const testing_support::PermissionsBind permissions;
    b.OPENFILE("DR.TMP");
  }
  EXPECT_EQ(b.GETLASTERROR(), 5);
  EXPECT_EQ(b.line_count(), 0u);
}

TEST_F(BrowserTest, ANameThatIsNoRegularFileIsAccessDeniedAndNeverWaitedOn) {
  testing_support::IrregularFiles special(dir.path(), "DR.TMP");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    EXPECT_TRUE(testing_support::returns_in_time([] {
      // The lambda captures nothing, so it builds its own browser and folds both checks into the
      // value it returns.
      tk::BROWSER b(4, 3, 30, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
      b.OPENFILE("DR.TMP");
      return b.GETLASTERROR() == 5 && b.line_count() == 0;
    }));
  }
  fs::create_directory("LISTING");
  tk::BROWSER b(4, 3, 30, 7, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS);
  b.OPENFILE("LISTING");
  EXPECT_EQ(b.GETLASTERROR(), 5) << "a directory is access denied, as DOS numbers it";
  EXPECT_EQ(b.line_count(), 0u);
}

}  // namespace
