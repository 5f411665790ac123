// The private temporary directory: made under TMPDIR for its owner alone, removed with all it
// holds, its base named absolutely, and a failure to make it reported.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/private_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(PrivateDir, IsTheOwnersAloneAndGoesWithEverythingInIt) {
  testing_support::TempDir dir;
  fs::create_directory("tmp");
  const testing_support::ScopedEnv tmpdir("TMPDIR", (dir.path() / "tmp").string());
  std::string made;
  {
    const tk::PrivateDir p("test-");
    ASSERT_FALSE(p.error()) << p.error().message();
    made = p.path();
    EXPECT_EQ(fs::path(made).parent_path(), dir.path() / "tmp");
    EXPECT_EQ(fs::path(made).filename().string().rfind("test-", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::create_directory(p.file("sub"));
    testing_support::write_bytes(p.file("sub/f"), "x");
  }
  EXPECT_FALSE(fs::exists(made));
  {
    // A relative TMPDIR is taken from where the program is, so that the name stays right in a
    // child that runs elsewhere.
    const testing_support::ScopedEnv relative("TMPDIR", "tmp/");
    const tk::PrivateDir p("test-");
    ASSERT_FALSE(p.error()) << p.error().message();
    EXPECT_EQ(p.base(), (dir.path() / "tmp").string());
    EXPECT_EQ(fs::path(p.path()).parent_path(), dir.path() / "tmp");
  }
  const testing_support::ScopedEnv nowhere("TMPDIR", (dir.path() / "missing").string());
  const tk::PrivateDir failed("test-");
  EXPECT_TRUE(failed.error());
  EXPECT_EQ(failed.path(), "");
}

}  // namespace
