// Reading a question library file for a command that runs without the editor: the items of a
// whole file, read-only files included, and a clear word for everything else.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/question/library_file_reader.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

// Two items: 'I' I_A with the formula 5, then 'E' I_A+1 with no remark, and the end marker.
const Bytes kTwoItems = {0xE8, 0x03, 0x00, 0x00, 'I', 3, 'I', '_', 'A', 1, '5', 0xE8, 0x03, 0x00,
                         0x00, 'E', 5, 'I', '_', 'A', '+', '1', 0, 0x00, 0x00, 0xFF, 0xFF};

// The tests below share one message string per test. The read-only reader fills it when it returns
// nothing, so each check of it follows directly on the read that failed.
class LibraryFileReader : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  std::string problem;
};

TEST_F(LibraryFileReader, ReadsEveryItemOfAWholeFileAlsoWhenItIsWriteProtected) {
  testing_support::write_file("Q1.LIB", kTwoItems);
  // With only the read permission left, a reader that opened the file for writing as well would
  // normally be refused here.
  fs::permissions("Q1.LIB", fs::perms::owner_read);
  const auto items = KUPROCS::read_library_file("Q1.LIB", problem);
  ASSERT_TRUE(items) << problem;
  ASSERT_EQ(items->SIZE(), 2u);
  EXPECT_EQ(items->at(1)->KIND, 'I');
  EXPECT_EQ(items->at(1)->LINE, "I_A");
  // The formula is stored after the name as a length byte and its characters, here 1 and '5'. A
  // length of 0, as in the second item, gives an empty LINE_2.
  EXPECT_EQ(items->at(1)->LINE_2, "5");
  EXPECT_EQ(items->at(2)->LINE, "I_A+1");
  EXPECT_EQ(items->at(2)->LINE_2, "");
}

TEST_F(LibraryFileReader, RefusesAFileCutAnywhereBeforeTheEndOfItsEndMarker) {
  // The lengths run from 0, the empty file, to 26 of the 27 bytes. At 23 both items are complete
  // and only the end marker is absent, yet the read must still fail rather than return those two
  // items.
  for (std::size_t length = 0; length < kTwoItems.size(); ++length) {
    testing_support::write_file("Q1.LIB", Bytes(kTwoItems.begin(), kTwoItems.begin() + static_cast<long>(length)));
    EXPECT_FALSE(KUPROCS::read_library_file("Q1.LIB", problem)) << length << " bytes";
    EXPECT_EQ(problem, "is not a question library file") << length << " bytes";
  }
}

TEST_F(LibraryFileReader, SaysWhyWhatStandsAtTheNameCannotBeRead) {
  fs::create_directory("DIR.LIB");
  // Opening a pipe for reading normally waits for a writer, and this one has none, so a reader
  // that did not guard against that would hang the test. Mode 0600 lets the owner read it, so the
  // refusal comes from the file type.
  ASSERT_EQ(::mkfifo("PIPE.LIB", 0600), 0);
  for (const auto& [name, expected] : {std::pair{"MISSING.LIB", "cannot be read: No such file or directory"},
                                       std::pair{"DIR.LIB", "cannot be read: not a regular file"},
                                       std::pair{"PIPE.LIB", "cannot be read: not a regular file"}}) {
    EXPECT_FALSE(KUPROCS::read_library_file(name, problem)) << name;
    EXPECT_EQ(problem, expected) << name;
  }
}

}  // namespace
