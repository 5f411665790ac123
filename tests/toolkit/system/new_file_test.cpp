// Writing a new file whole, with exactly the mode asked for, and never over what stands at its name.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/new_file.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// Checks that write_new_file puts the whole content at a free name with the exact mode, refuses a
// name already in use and leaves no trace of a failure. The content has a zero and a 0xFF byte to
// show up any handling as text, and its length of 23 is given because the literal alone would end
// at the zero. Listings of the directory reveal leftover temporary files.
const std::string kBytes("INPUT(\n./harness.o\n)\n\0\xff", 23);

class NewFile : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  fs::path target = dir.path() / "TPC.EXE";
};

TEST_F(NewFile, HoldsExactlyTheBytesWithExactlyTheModeWhateverTheUmask) {
  // A umask of 077 would cut 0755 down to 0700 if the mode were merely passed on when the file is
  // created.
  const mode_t mask = ::umask(077);
  // 0444: a copy of a kit installed read-only is written all the same.
  for (const mode_t mode : {0600, 0755, 0444}) {
    SCOPED_TRACE(mode);
    ASSERT_FALSE(tk::write_new_file(target, kBytes, mode));
    EXPECT_EQ(read_bytes(target), kBytes);
    EXPECT_EQ(static_cast<mode_t>(fs::status(target).permissions()), mode);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"TPC.EXE"}) << "no temporary file is left";
    // Frees the name for the next mode, since a file that exists would be refused.
    fs::remove(target);
  }
  ::umask(mask);
}

TEST_F(NewFile, WhatStandsAtTheNameIsKeptAsItIs) {
  write_bytes(dir.path() / "other", "the other file");
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a file", [&] { write_bytes(target, "the teacher's own"); }},
      {"a write-protected file",
       [&] {
         write_bytes(target, "the teacher's own");
         fs::permissions(target, fs::perms::owner_read);
       }},
      {"a directory", [&] { fs::create_directory(target); }},
      {"a link to a file", [&] { fs::create_symlink("other", target); }},
      {"a link that leads nowhere", [&] { fs::create_symlink("nowhere", target); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // Looks at the name itself without following a link, so that a link replaced by a file would
    // be noticed.
    const fs::file_type type = fs::symlink_status(target).type();
    // Only a regular file is read: reading a FIFO that has no writer would wait, and a link to
    // nowhere has no content.
    const std::string held = type == fs::file_type::regular ? read_bytes(target) : "";
    const std::set<std::string> before = names_in(dir.path());
    EXPECT_EQ(tk::write_new_file(target, kBytes, 0644), std::errc::file_exists);
    EXPECT_EQ(names_in(dir.path()), before);
    EXPECT_EQ(fs::symlink_status(target).type(), type);
    if (type == fs::file_type::regular) {
      EXPECT_EQ(read_bytes(target), held);
      fs::permissions(target, fs::perms::owner_all);
    }
    EXPECT_EQ(read_bytes(dir.path() / "other"), "the other file") << "a link is not written through";
    // Removes a link itself, not the file it points to, so other is still there for the later
    // cases.
    fs::remove_all(target);
  }
}

TEST_F(NewFile, AFailureGivesTheSystemsReasonAndLeavesNothing) {
  fs::create_directory(dir.path() / "locked");
  // The directory can be entered and listed, but without its write bit it takes no new name.
  fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  write_bytes(dir.path() / "plain", "a file, not a directory");
  const struct {
    const char* what;
    fs::path path;
    rlim_t size_limit;  // 0 for none
    std::errc reason;
  } cases[] = {
      {"a directory that cannot be written", dir.path() / "locked" / "TPC.EXE", 0, std::errc::permission_denied},
      {"a directory that is not there", dir.path() / "gone" / "TPC.EXE", 0, std::errc::no_such_file_or_directory},
      {"a directory that is a file", dir.path() / "plain" / "TPC.EXE", 0, std::errc::not_a_directory},
      {"a full disk", target, 16, std::errc::file_too_large},
  };
  // Taken after locked and plain are made, so it holds for each case: a failure may add nothing.
  const std::set<std::string> before = names_in(dir.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    {
      // Root's rights bypass the directory's mode; the file size limit binds root as well.
      const testing_support::PermissionsBind permissions;
      // Optional, so that only the full disk case sets a limit, and lifted at the end of the block
      // before the results are checked.
      std::optional<testing_support::FileSizeLimit> limit;
      // With 16 bytes allowed and 23 to write, the failure comes when part of the file may already
      // be written.
      if (c.size_limit != 0) limit.emplace(c.size_limit);
      ec = tk::write_new_file(c.path, kBytes, 0644);
    }
    EXPECT_EQ(ec, c.reason) << ec.message();
    EXPECT_EQ(names_in(dir.path()), before);
    EXPECT_TRUE(names_in(dir.path() / "locked").empty());
  }
  fs::permissions(dir.path() / "locked", fs::perms::owner_all);
}

}  // namespace
