// Finding and changing directories.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"
#include "toolkit/system/dos_services.h"

namespace fs = std::filesystem;

namespace {

TEST(DosServices, ResolvesTypedDirectoriesExactlyOrByCase) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path() / "Tests" / "week1");
  fs::create_directories(dir.path() / "exact" / "EXACT");
  fs::create_directories(dir.path() / "été" / "Ñu");
  std::ofstream(dir.path() / "plain");
  const std::string root = dir.path().string();
  const struct {
    std::string typed;
    std::optional<std::string> found;
  } cases[] = {
      {"Tests", root + "/Tests"},
      {"TESTS/WEEK1", root + "/Tests/week1"},
      {root + "/TESTS/./week1/", root + "/Tests/week1"},
      {"tests/week1/..", root + "/Tests"},
      {"exact/EXACT", root + "/exact/EXACT"},
      {"ÉTÉ/ñU", root + "/été/Ñu"},
      {"ETE", std::nullopt},
      {"missing", std::nullopt},
      {"plain", std::nullopt},
      {"PLAIN", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::resolve_directory(c.typed), c.found) << c.typed;
}

TEST(DosServices, ChangeDirectoryMovesOnlyToADirectoryThatExists) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "work");
  EXPECT_FALSE(tk::change_directory("nowhere"));
  EXPECT_EQ(tk::current_directory(), dir.path().string());
  EXPECT_TRUE(tk::change_directory("WORK"));
  EXPECT_EQ(tk::current_directory(), (dir.path() / "work").string());
}

TEST(DosServices, ACurrentDirectoryThatIsGoneIsNoneAndRelativePathsNameNothing) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "kept");
  dir.enter_removed_directory();
  EXPECT_EQ(tk::working_directory(), std::nullopt);
  EXPECT_EQ(tk::current_directory(), "/");
  for (const char* typed : {".", "..", "kept"}) EXPECT_EQ(tk::resolve_directory(typed), std::nullopt) << typed;
  EXPECT_FALSE(tk::change_directory(".."));
  EXPECT_EQ(tk::resolve_directory((dir.path() / "kept").string()), (dir.path() / "kept").string());
}

TEST(DosServices, SystemErrorsGetTheNumbersDosGaveThem) {
  const struct {
    int system_error, dos;
  } cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
               {EROFS, 5},  {EISDIR, 5},  {ENOMEM, 8}, {ENOSPC, ENOSPC}};
  for (const auto& c : cases) EXPECT_EQ(tk::dos_error_number(c.system_error), c.dos) << std::strerror(c.system_error);
}

TEST(DosServices, EraseFileRemovesFilesButNeverADirectory) {
  testing_support::TempDir dir;
  std::ofstream("DR.TMP") << "x";
  fs::create_directory("KEEP.TMP");
  EXPECT_FALSE(tk::erase_file("DR.TMP"));
  EXPECT_FALSE(fs::exists("DR.TMP"));
  EXPECT_EQ(tk::erase_file("DR.TMP"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(tk::erase_file("KEEP.TMP"), std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory("KEEP.TMP"));
}

}  // namespace
