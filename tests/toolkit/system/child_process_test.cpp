// Running a program directly: its arguments as given, its output in a file, a time limit, the
// search along PATH, an interrupt while it runs; and the private temporary directory.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testing_support::read_bytes;
using testing_support::write_bytes;

class ChildProcess : public ::testing::Test {
 protected:
  std::string out() const { return (dir.path() / "out.txt").string(); }
  testing_support::TempDir dir;
};

TEST_F(ChildProcess, ArgumentsReachTheProgramAsGivenWithItsOutputInTheFileAndItsStatus) {
  fs::create_directory("work");
  const auto r = tk::run_child("/bin/sh", {"-c", "pwd; echo \"$1\"; echo err >&2; read x || exit 3", "sh", "$(touch X) *"},
                               (dir.path() / "work").string(), out(), 10s);
  EXPECT_EQ(r.start_error, 0);
  EXPECT_EQ(r.exit_status, 3) << "standard input is empty";
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(read_bytes(out()), (dir.path() / "work").string() + "\n$(touch X) *\nerr\n");
  EXPECT_FALSE(fs::exists("X"));
  EXPECT_FALSE(fs::exists("work/X"));
  EXPECT_TRUE(tk::run_child("/bin/true", {}, ".", out(), 10s).succeeded());
}

TEST_F(ChildProcess, AProgramThatCannotStartOrRunsTooLongIsReported) {
  const auto missing = tk::run_child((dir.path() / "none").string(), {}, ".", out(), 10s);
  EXPECT_EQ(missing.start_error, ENOENT);
  EXPECT_FALSE(missing.exit_status);
  const auto slow = tk::run_child("/bin/sleep", {"30"}, ".", out(), 50ms);
  EXPECT_TRUE(slow.timed_out);
  EXPECT_FALSE(slow.succeeded());
  const auto killed = tk::run_child("/bin/sh", {"-c", "kill -KILL $$"}, ".", out(), 10s);
  EXPECT_EQ(killed.signal, SIGKILL);
}

TEST_F(ChildProcess, AnInterruptWhileTheChildRunsEndsTheChildNotThisProgram) {
  const tk::DeferredInterrupts interrupts;
  const auto r = tk::run_child("/bin/sh", {"-c", "kill -TERM $PPID; sleep 30"}, ".", out(), 60s);
  EXPECT_EQ(r.interrupted, SIGTERM);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(interrupts.signal(), SIGTERM);
  const auto after = tk::run_child("/bin/sh", {"-c", "touch STARTED"}, dir.path().string(), out(), 10s);
  EXPECT_EQ(after.interrupted, SIGTERM) << "nothing more is started once the program is to end";
  EXPECT_FALSE(fs::exists("STARTED"));
}

TEST_F(ChildProcess, OnlyAbsoluteDirectoriesOfPathAreSearched) {
  fs::create_directories("bin");
  write_bytes("bin/tool", "#!/bin/sh\n");
  write_bytes("tool", "#!/bin/sh\n");
  write_bytes("bin/plain", "not executable");
  fs::permissions("bin/tool", fs::perms::owner_all);
  fs::permissions("tool", fs::perms::owner_all);
  const std::string bin = (dir.path() / "bin").string();
  {
    const testing_support::ScopedEnv path("PATH", ".::bin:" + bin + "/");
    EXPECT_EQ(tk::find_on_path("tool"), bin + "/tool");
    EXPECT_FALSE(tk::find_on_path("plain"));
  }
  const testing_support::ScopedEnv path("PATH", ".:bin:");
  EXPECT_FALSE(tk::find_on_path("tool"));
}

TEST_F(ChildProcess, APrivateDirectoryIsTheOwnersAloneAndGoesWithEverythingInIt) {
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
    write_bytes(p.file("sub/f"), "x");
  }
  EXPECT_FALSE(fs::exists(made));
  const testing_support::ScopedEnv nowhere("TMPDIR", (dir.path() / "missing").string());
  const tk::PrivateDir failed("test-");
  EXPECT_TRUE(failed.error());
  EXPECT_EQ(failed.path(), "");
}

}  // namespace
