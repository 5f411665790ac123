// Where a bank goes, when it cannot go there: the failure names the output and gives the
// system's reason, and nothing of the bank is left.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "export/export_output.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(ExportOutput, AFailureNamesTheOutputAndCarriesTheSystemsReason) {
  testing_support::TempDir dir;
  fs::create_directory("locked");
  // Making a file in a directory takes its write bit, left out here; read and execute stay so that
  // names_in can still list it afterwards.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  std::optional<tk::Failure> refused;
  {
    // Lives for this block only, so the listing and the restored permissions below run without it;
    // refused is declared outside to outlast it.
    const testing_support::PermissionsBind permissions;
    std::ostringstream unused;
    refused = exporting::write_bank("the bank\n", "locked/bank.gift", unused);
  }
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "locked/bank.gift: Permission denied");
  EXPECT_EQ(refused->reason, std::errc::permission_denied);
  EXPECT_TRUE(testing_support::names_in("locked").empty());
  fs::permissions("locked", fs::perms::owner_all);

  // A stream with no buffer has badbit set from the start, so every write to it fails without a
  // system call; hence only some reason is asked for below, not a particular one.
  std::ostream nowhere(nullptr);
  const std::optional<tk::Failure> unwritten = exporting::write_bank("the bank\n", std::nullopt, nowhere);
  ASSERT_TRUE(unwritten);
  EXPECT_EQ(unwritten->message, "standard output: cannot be written");
  EXPECT_TRUE(unwritten->reason);

  // With "-" the bank goes to the stream passed in, and success is an empty optional.
  std::ostringstream out;
  EXPECT_EQ(exporting::write_bank("the bank\n", "-", out), std::nullopt);
  EXPECT_EQ(out.str(), "the bank\n");
}

}  // namespace
