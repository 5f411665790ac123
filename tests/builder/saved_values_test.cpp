// The .SAV files a bind removes: each stale one goes and is reported, and one that cannot be
// removed is reported with the system's reason and kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builder/saved_values.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(SavedValues, AStaleFileIsRemovedOrSaysWhyItCannotBe) {
  testing_support::TempDir dir;
  const struct {
    const char* what;
    fs::perms directory_mode;
    const char* reported;
    bool kept;
  } cases[] = {
      {"a directory that may be written", fs::perms::owner_all, "Q1.SAV removed: Q1OVR.PAS is new", false},
      {"a directory that may not", fs::perms::owner_read | fs::perms::owner_exec,
       "Q1.SAV could not be removed: Permission denied", true},
  };
  // A new unit: the values saved before it cannot fit it.
  const std::vector<KUTEST::UnitWritten> units(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path test = dir.path() / "test";
    fs::create_directory(test);
    testing_support::write_bytes(test / "Q1.SAV", "7\n1.75\napples\n");
    fs::permissions(test, c.directory_mode);
    std::vector<std::string> reports;
    {
      const testing_support::PermissionsBind permissions;
      KUTEST::remove_stale_saved_values(units, test, [&](const std::string& line) { reports.push_back(line); });
    }
    EXPECT_EQ(reports, std::vector<std::string>{c.reported});
    EXPECT_EQ(fs::exists(test / "Q1.SAV"), c.kept);
    fs::permissions(test, fs::perms::owner_all);
    fs::remove_all(test);
  }
}

}  // namespace
