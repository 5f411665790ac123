// Finding and changing directories, what stands at a name, and the DOS numbers of failures.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace {

// Runs directory lookup, directory changes, error-number translation, name probing and erasing
// against real files in a temporary directory. A TempDir is the current directory once it is
// constructed, so it comes first and later names can be relative. Where a mode must really refuse
// access, a PermissionsBind is held around the calls. Modes taken away are given back at the end,
// so that the tree can be cleared.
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
  // A path that is found comes back absolute and spelled as on disk: TESTS/./week1/ loses its dot
  // and trailing slash, and tests/week1/.. steps back up to Tests. Case folding reaches accented
  // letters, so ÉTÉ finds été, but the unaccented ETE does not. A plain file is no directory in
  // either spelling.
  for (const auto& c : cases) EXPECT_EQ(tk::resolve_directory(c.typed), c.found) << c.typed;
}

TEST(DosServices, ChangeDirectoryMovesOnlyToADirectoryThatExists) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "work");
  // The refused change comes first, so that the next check can show that it left the current
  // directory alone.
  EXPECT_FALSE(tk::change_directory("nowhere"));
  EXPECT_EQ(tk::current_directory(), dir.path().string());
  EXPECT_TRUE(tk::change_directory("WORK"));
  // The directory is reported as work, its name on disk, although WORK was asked for.
  EXPECT_EQ(tk::current_directory(), (dir.path() / "work").string());
}

TEST(DosServices, SetWorkingDirectoryEntersThePathAsItStandsOrSaysWhyNot) {
  testing_support::TempDir dir;
  fs::create_directory("work");
  fs::create_directory("locked");
  // Without the execute bit a directory can be listed but not entered.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream("plain") << "x";
  const struct {
    const char* path;
    std::errc reason;
  } refused[] = {
      {"WORK", std::errc::no_such_file_or_directory},  // no case-blind search: the path as it stands
      {"plain", std::errc::not_a_directory},
      {"locked", std::errc::permission_denied},
  };
  for (const auto& c : refused) {
    const testing_support::PermissionsBind permissions;
    EXPECT_EQ(tk::set_working_directory(c.path), c.reason) << c.path;
    EXPECT_EQ(tk::current_directory(), dir.path().string()) << c.path;
  }
  // The result is an error code, so false means success here, the opposite of change_directory,
  // which returns true when it has moved.
  EXPECT_FALSE(tk::set_working_directory("work"));
  EXPECT_EQ(tk::current_directory(), (dir.path() / "work").string());
  // The path is absolute because the current directory is now work, where the bare name locked
  // would lead nowhere.
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

TEST(DosServices, ACurrentDirectoryThatIsGoneIsNoneAndRelativePathsNameNothing) {
  testing_support::TempDir dir;
  fs::create_directory(dir.path() / "kept");
  // From here the process stands in a directory that no longer exists, so relative names have no
  // starting point.
  dir.enter_removed_directory();
  EXPECT_EQ(tk::working_directory(), std::nullopt);
  // working_directory admits that there is none, while current_directory falls back to the root so
  // that its caller still gets a path.
  EXPECT_EQ(tk::current_directory(), "/");
  for (const char* typed : {".", "..", "kept"}) EXPECT_EQ(tk::resolve_directory(typed), std::nullopt) << typed;
  EXPECT_FALSE(tk::change_directory(".."));
  // An absolute path does not depend on the lost directory: kept is found by it, though the
  // relative name above failed.
  EXPECT_EQ(tk::resolve_directory((dir.path() / "kept").string()), (dir.path() / "kept").string());
}

TEST(DosServices, SystemErrorsGetTheNumbersDosGaveThem) {
  // Several system errors share one DOS number, as EACCES, EPERM, EROFS and EISDIR do with 5.
  // ENOSPC shows the fallback: an error without a number of its own passes through unchanged.
  const struct {
    int system_error, dos;
  } cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {ENFILE, 4}, {EACCES, 5}, {EPERM, 5},
               {EROFS, 5},  {EISDIR, 5},  {ENOMEM, 8}, {ENOSPC, ENOSPC}};
  for (const auto& c : cases)
    EXPECT_EQ(tk::dos_error_number(std::error_code(c.system_error, std::generic_category())), c.dos)
        << std::strerror(c.system_error);
}

TEST(DosServices, AFailureGetsItsDosNumberWhateverItsCategory) {
  // An empty code gives 0. The same errno gets the same number from the generic and the system
  // category, and the toolkit's own not_a_regular_file counts as access denied, 5.
  const struct {
    std::error_code failure;
    int dos;
  } cases[] = {
      {{}, 0},
      {{ENOENT, std::generic_category()}, 2},
      {{ENOENT, std::system_category()}, 2},
      {{EACCES, std::system_category()}, 5},
      {std::make_error_code(std::errc::is_a_directory), 5},
      {{ENOSPC, std::system_category()}, ENOSPC},
      {tk::not_a_regular_file(), 5},
  };
  for (const auto& c : cases) EXPECT_EQ(tk::dos_error_number(c.failure), c.dos) << c.failure.message();
}

TEST(DosServices, NameUseTellsWhatStandsAtANameThroughLinksReadableOrNot) {
  testing_support::TempDir dir;
  fs::create_directories("dir");
  fs::create_directories("locked");
  std::ofstream("file") << "x";
  std::ofstream("locked/inside") << "x";
  std::ofstream("unreadable") << "x";
  fs::permissions("unreadable", fs::perms::none);
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_directory_symlink("dir", "link-to-dir");
  fs::create_symlink("file", "link-to-file");
  fs::create_symlink("fifo", "link-to-fifo");
  fs::create_symlink("missing", "dangling");
  fs::create_symlink("loop", "loop");
  fs::create_symlink("locked/inside", "link-into-locked");
  using K = tk::NameUse::Kind;
  const struct {
    const char* name;
    K kind;
    // A directory is neither free nor taken. A link that leads nowhere is taken but not present:
    // its name is occupied, yet nothing can be opened through it.
    bool link, free, taken, present;
    // Tells apart the ways to find nothing: ENOENT for a missing name, ENOTDIR for a path below a
    // file, ELOOP for a link to itself, EACCES behind a closed directory.
    int error;  // errno, 0 for none
  } cases[] = {
      {"missing", K::nothing, false, true, false, false, ENOENT},
      {"dir", K::directory, false, false, false, false, 0},
      {"link-to-dir", K::directory, true, false, false, false, 0},
      {"file", K::file, false, false, true, true, 0},
      {"unreadable", K::file, false, false, true, true, 0},
      {"link-to-file", K::file, true, false, true, true, 0},
      {"fifo", K::other, false, false, true, true, 0},
      {"link-to-fifo", K::other, true, false, true, true, 0},
      {"dangling", K::nothing, true, false, true, false, ENOENT},
      {"loop", K::nothing, true, false, true, false, ELOOP},
      {"file/below", K::nothing, false, true, false, false, ENOTDIR},
      {"locked/inside", K::nothing, false, true, false, false, EACCES},
      {"link-into-locked", K::nothing, true, false, true, false, EACCES},
  };
  // Closed only now, because the file inside had to be made first.
  fs::permissions("locked", fs::perms::none);
  {
    const testing_support::PermissionsBind permissions;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const tk::NameUse use = tk::name_use(c.name);
      EXPECT_EQ(use.kind, c.kind);
      EXPECT_EQ(use.link, c.link);
      EXPECT_EQ(use.free(), c.free);
      EXPECT_EQ(use.taken(), c.taken);
      EXPECT_EQ(use.error.value(), c.error) << use.error.message();
      EXPECT_EQ(tk::file_present(c.name), c.present);
    }
  }
  fs::permissions("locked", fs::perms::owner_all);
}

TEST(DosServices, EraseFileRemovesFilesButNeverADirectory) {
  testing_support::TempDir dir;
  std::ofstream("DR.TMP") << "x";
  fs::create_directory("KEEP.TMP");
  EXPECT_FALSE(tk::erase_file("DR.TMP"));
  EXPECT_FALSE(fs::exists("DR.TMP"));
  // Erasing a name that is already gone is reported, not passed over as success.
  EXPECT_EQ(tk::erase_file("DR.TMP"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(tk::erase_file("KEEP.TMP"), std::errc::is_a_directory);
  EXPECT_TRUE(fs::is_directory("KEEP.TMP"));
}

TEST(DosServices, EraseFileErasesALinkNotWhatItLeadsToAndKeepsAFileItMayNotErase) {
  testing_support::TempDir dir;
  std::ofstream("Q1.IN1") << "the question";
  fs::create_symlink("Q1.IN1", "Q1.SAV");
  fs::create_symlink("nowhere", "Q2.SAV");
  EXPECT_FALSE(tk::erase_file("Q1.SAV"));
  EXPECT_FALSE(tk::erase_file("Q2.SAV"));
  // Both links are gone and the file that one of them led to remains, so erasing acted on the
  // links themselves.
  EXPECT_EQ(testing_support::names_in("."), std::set<std::string>{"Q1.IN1"});
  fs::create_directory("locked");
  std::ofstream("locked/Q1.SAV") << "7";
  // Removing a name changes the directory that holds it, so it is the missing write bit of locked,
  // not the file's own mode, that forbids the erasing.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  {
    const testing_support::PermissionsBind permissions;
    EXPECT_EQ(tk::erase_file("locked/Q1.SAV"), std::errc::permission_denied);
  }
  EXPECT_TRUE(fs::exists("locked/Q1.SAV"));
  fs::permissions("locked", fs::perms::owner_all);
}

}  // namespace
