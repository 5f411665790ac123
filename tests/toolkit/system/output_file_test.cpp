// Output to a name given on the command line: a regular file is replaced whole, a FIFO or a device
// is written through, a link that leads nowhere is refused, and a name of standard output's own
// file, or of a terminal, is known as such.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/permissions.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/output_file.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// Drives write_output_file, write_to_stream and the two probes of names against regular files,
// links, a FIFO, devices and a pseudo-terminal. The write functions return an error code, so false
// means success. Listing the directory afterwards shows whether a temporary file was left or
// something was made by mistake. Calls that could wait without end, or that need another standard
// output, run inside returns_in_time.
class OutputFile : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
};

TEST_F(OutputFile, ARegularFileOrANewOneIsReplacedWhole) {
  // Far longer than the 9 bytes that replace it, so any rest of the old content would show.
  write_bytes(dir.path() / "old.gift", std::string(1000, 'x'));
  for (const char* name : {"old.gift", "new.gift"}) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(tk::write_output_file((dir.path() / name).string(), "the bank\n"));
    EXPECT_EQ(read_bytes(dir.path() / name), "the bank\n");
  }
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"new.gift", "old.gift"}));
}

TEST_F(OutputFile, AFifoIsWrittenThroughToTheChildThatReadsIt) {
  const fs::path fifo = dir.path() / "bank.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string bank(200000, 'b');  // more than a pipe holds: the reader must take it as it comes
  testing_support::ProcessOptions into_file;
  into_file.output_file = dir.path() / "read";
  // Started before the write, because opening a FIFO for writing waits for a reader, and 200000
  // bytes go through only while someone takes them out.
  testing_support::Process reader({"cat", fifo.string()}, into_file);
  EXPECT_FALSE(tk::write_output_file(fifo.string(), bank));
  // Waits until cat has ended, so that its output file is complete when it is compared.
  const testing_support::ProcessResult ran = reader.wait();
  EXPECT_EQ(ran.exit_status, 0) << ran.err;
  EXPECT_EQ(read_bytes(dir.path() / "read"), bank);
  // The name must still be a FIFO; replacing it as a regular file is replaced would have cut off
  // the reader.
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"bank.fifo", "read"}));
}

TEST(StreamOutput, AFailedWriteGivesTheSystemsReasonOrSaysTheStreamCannotBeWritten) {
  {
    // This device can be opened for writing but answers writes with the error of a full disk.
    std::ofstream full("/dev/full", std::ios::binary);
    const std::error_code ec = tk::write_to_stream(full, std::string(100000, 'b'));
    EXPECT_EQ(ec, std::errc::no_space_on_device) << ec.message();
  }
  // A stream with nowhere to write fails without a system call: an earlier call's errno is no
  // reason for it.
  std::ostream nowhere(nullptr);
  errno = ENOSPC;
  const std::error_code ec = tk::write_to_stream(nowhere, "the bank\n");
  ASSERT_TRUE(ec);
  // The planted ENOSPC must not appear as the reason, so the message is the stream's own.
  EXPECT_EQ(ec.message(), "cannot be written");
  std::ostringstream kept;
  // Planted again before a write that succeeds: a stale errno alone must not turn into a failure.
  errno = ENOSPC;
  // The length of 10 takes in the zero byte after the 9 characters of text, which must reach the
  // stream too.
  EXPECT_FALSE(tk::write_to_stream(kept, std::string("the bank\n\0", 10)));
  EXPECT_EQ(kept.str(), std::string("the bank\n\0", 10));
}

TEST_F(OutputFile, ADeviceIsWrittenThroughAndStaysTheDevice) {
  // The devices are reached through links in the temporary directory, so a file wrongly put in
  // their place would show up there.
  fs::create_symlink("/dev/null", dir.path() / "null");
  fs::create_symlink("/dev/full", dir.path() / "full");
  {
    // Without root's rights, so that a fault could never replace the system's devices.
    const testing_support::PermissionsBind permissions;
    EXPECT_FALSE(tk::write_output_file((dir.path() / "null").string(), "the bank\n"));
    EXPECT_EQ(tk::write_output_file((dir.path() / "full").string(), "the bank\n"), std::errc::no_space_on_device);
  }
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
  EXPECT_EQ(fs::status("/dev/full").type(), fs::file_type::character);
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"full", "null"}));
}

TEST_F(OutputFile, ALinkThatLeadsNowhereIsRefusedAndNothingIsMade) {
  // One link points into a directory that does not exist, the other to itself. Both must give the
  // same error, link_to_nothing, although the system reports them differently.
  fs::create_symlink("nowhere/bank.gift", dir.path() / "dangling");
  fs::create_symlink("loop", dir.path() / "loop");
  for (const char* name : {"dangling", "loop"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(tk::write_output_file((dir.path() / name).string(), "the bank\n"), tk::link_to_nothing());
    EXPECT_EQ(fs::symlink_status(dir.path() / name).type(), fs::file_type::symlink);
  }
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"dangling", "loop"}));
  EXPECT_EQ(tk::link_to_nothing().message(), "Symbolic link that leads nowhere");
}

TEST_F(OutputFile, ADirectoryIsNoPlaceForTheFileHoweverItIsNamed) {
  fs::create_directory(dir.path() / "banks");
  // A trailing slash asks for a directory, so missing/ gets the same answer as the directory that
  // exists, and nothing is made at that name.
  for (const std::string name : {"banks", "banks/", "missing/"}) {
    SCOPED_TRACE(name);
    const std::error_code ec = tk::write_output_file((dir.path() / name).string(), "the bank\n");
    EXPECT_EQ(ec, std::errc::is_a_directory);
    EXPECT_EQ(ec.message(), "Is a directory");
  }
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"banks"});
  EXPECT_TRUE(names_in(dir.path() / "banks").empty());
}

// No PermissionsBind is held here: run as root, the system would allow the write, so the refusal
// has to come from the mode bits.
TEST_F(OutputFile, AFileWithNoWriteBitIsKeptAlsoForRoot) {
  write_bytes(dir.path() / "kept.gift", "last week's bank\n");
  fs::permissions(dir.path() / "kept.gift", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(tk::write_output_file((dir.path() / "kept.gift").string(), "the bank\n"), std::errc::permission_denied);
  EXPECT_EQ(read_bytes(dir.path() / "kept.gift"), "last week's bank\n");
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"kept.gift"});
}

TEST_F(OutputFile, StandardOutputIsKnownByAnyNameThatLeadsToItsFile) {
  // Both files are empty, so out and other can be told apart only by which file they are, not by
  // their content.
  write_bytes(dir.path() / "out", "");
  write_bytes(dir.path() / "other", "");
  fs::create_symlink("out", dir.path() / "link");
  // In a child, whose standard output may be changed.
  EXPECT_TRUE(testing_support::returns_in_time([&] {
    const int out = ::open((dir.path() / "out").c_str(), O_WRONLY | O_APPEND);
    // Makes the file out the standard output of this process, which /dev/stdout then leads to as
    // well.
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) return false;
    return tk::names_standard_output((dir.path() / "out").string()) && tk::names_standard_output("/dev/stdout") &&
           tk::names_standard_output((dir.path() / "link").string()) &&
           !tk::names_standard_output((dir.path() / "other").string()) &&
           !tk::names_standard_output((dir.path() / "missing").string());
  }));
}

TEST_F(OutputFile, ATerminalIsKnownByItsNameWithoutWaitingOnAFifo) {
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test. The master
  // stays open until the checks are done, because the terminal's name exists only as long as it
  // does.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  // Copied at once, since ptsname returns a buffer that a later call may overwrite.
  const std::string terminal = ::ptsname(master);
  fs::create_symlink(terminal, dir.path() / "screen");
  write_bytes(dir.path() / "file", "");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  EXPECT_TRUE(tk::leads_to_terminal(terminal));
  EXPECT_TRUE(tk::leads_to_terminal((dir.path() / "screen").string()));
  // A FIFO without a reader would hold an open for writing; it is no terminal and is not opened.
  EXPECT_TRUE(testing_support::returns_in_time([&] {
    // The null device is a character device like a terminal, so the kind of file alone does not
    // decide.
    return !tk::leads_to_terminal((dir.path() / "fifo").string()) && !tk::leads_to_terminal("/dev/null") &&
           !tk::leads_to_terminal((dir.path() / "file").string()) &&
           !tk::leads_to_terminal((dir.path() / "missing").string());
  }));
  ::close(master);
  // Asking about missing must not have created it.
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"fifo", "file", "screen"}));
}

}  // namespace
