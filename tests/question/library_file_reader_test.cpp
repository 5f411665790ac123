// Reading a question library file, by both readers: Load's, and the read-only one of the commands
// that run without the editor. The items of a whole file, and nothing of a cut or foreign one;
// the read-only reader also reads write-protected files and says why it cannot read a file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "question/library_file_reader.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/regular_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;

// Two items: 'I' I_A with the formula 5, then 'E' I_A+1 with no remark, and the end marker.
const Bytes kTwoItems = {0xE8, 0x03, 0x00, 0x00, 'I', 3,   'I', '_', 'A', 1,    '5',  0xE8, 0x03, 0x00,
                         0x00, 'E',  5,    'I',  '_', 'A', '+', '1', 0,   0x00, 0x00, 0xFF, 0xFF};

class LibraryFileReader : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  tk::Failure failure;
};

// The reader must open the file for reading only: asking for write access as well would fail here
// for an ordinary user.
TEST_F(LibraryFileReader, ReadsEveryItemOfAWholeFileAlsoWhenItIsWriteProtected) {
  testing_support::write_file("Q1.LIB", kTwoItems);
  // Comes after the write, which needs a file that can still be written.
  fs::permissions("Q1.LIB", fs::perms::owner_read);
  const auto items = question::read_library_file("Q1.LIB", failure);
  ASSERT_TRUE(items) << failure.message;
  ASSERT_EQ(items->SIZE(), 2u);
  EXPECT_EQ(items->at(1)->KIND, 'I');
  EXPECT_EQ(items->at(1)->LINE, "I_A");
  EXPECT_EQ(items->at(1)->LINE_2, "5");
  EXPECT_EQ(items->at(2)->LINE, "I_A+1");
  EXPECT_EQ(items->at(2)->LINE_2, "");
}

// The lengths run from 0, an empty file, to 26, one byte short of the end marker's last. Cuts at
// 11 and 23 bytes fall exactly after a whole item and must fail too: only the end marker shows
// that the list is complete.
TEST_F(LibraryFileReader, RefusesAFileCutAnywhereBeforeTheEndOfItsEndMarker) {
  for (std::size_t length = 0; length < kTwoItems.size(); ++length) {
    testing_support::write_file("Q1.LIB", Bytes(kTwoItems.begin(), kTwoItems.begin() + static_cast<long>(length)));
    EXPECT_FALSE(question::read_library_file("Q1.LIB", failure)) << length << " bytes";
    EXPECT_EQ(failure.message, "is not a question library file") << length << " bytes";
    // The system read the bytes without error and only their content is wrong, so the error code
    // must stay zero, which converts to false.
    EXPECT_FALSE(failure.reason) << "no reason of the system's: " << failure.reason.message();
  }
}

// The directory and the pipe share one message, so only the reason tells them apart.
TEST_F(LibraryFileReader, SaysWhyWhatStandsAtTheNameCannotBeReadWithTheSystemsReason) {
  fs::create_directory("DIR.LIB");
  // Nothing ever writes to this pipe, so a plain blocking open for reading would wait forever; the
  // reader has to turn it down without that.
  ASSERT_EQ(::mkfifo("PIPE.LIB", 0600), 0);
  const struct {
    const char* name;
    const char* message;
    std::error_code reason;
  } cases[] = {
      {"MISSING.LIB", "cannot be read: No such file or directory",
       std::make_error_code(std::errc::no_such_file_or_directory)},
      {"DIR.LIB", "cannot be read: not a regular file", std::make_error_code(std::errc::is_a_directory)},
      {"PIPE.LIB", "cannot be read: not a regular file", tk::not_a_regular_file()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(question::read_library_file(c.name, failure)) << c.name;
    EXPECT_EQ(failure.message, c.message) << c.name;
    // Two error codes are equal only if their category matches as well as their number, so the
    // same errno in another category would fail here.
    EXPECT_EQ(failure.reason, c.reason) << c.name << ": " << failure.reason.message();
  }
}

// Brings both readers to one signature, so that each test below runs on either of them; the name
// becomes the end of the test's name.
struct Reader {
  const char* name;
  std::function<std::optional<question::ItemList>(const std::string& file)> read;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Reader's namespace;
// without it a failing test would show the parameter as raw bytes.
void PrintTo(const Reader& r, std::ostream* os) { *os << r.name; }

class BothReaders : public ::testing::TestWithParam<Reader> {
 protected:
  // Takes the path through a real file, as both readers want a file name; an empty optional means
  // that the read failed.
  std::optional<question::ItemList> read(const Bytes& bytes) const {
    testing_support::write_file("Q1.LIB", bytes);
    return GetParam().read("Q1.LIB");
  }
  testing_support::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(LibraryFile, BothReaders,
                         ::testing::Values(Reader{"Load",
                                                  [](const std::string& f) { return question::load_question(f); }},
                                           Reader{"ReadOnly",
                                                  [](const std::string& f) {
                                                    // The reason is dropped, since the tests of both
                                                    // readers ask only whether a list came back and what
                                                    // it holds.
                                                    tk::Failure failure;
                                                    return question::read_library_file(f, failure);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole file is read first, to show that the bytes are good and that it is the cut which makes
// each shorter one fail.
TEST_P(BothReaders, AFileCutAnywhereBeforeTheEndOfItsEndMarkerFailsAsAWhole) {
  ASSERT_TRUE(read(kTwoItems));
  for (std::size_t n = 0; n < kTwoItems.size(); ++n)
    EXPECT_FALSE(read(Bytes(kTwoItems.begin(), kTwoItems.begin() + static_cast<std::ptrdiff_t>(n)))) << n << " bytes";
}

// Puts another head on the second item, after a good first one, so a reader that returned the
// items read so far would be caught. The heads are, in turn, the right code with version 1, all
// zeros (which begin like the end marker but do not end like it), a code one too high, and the
// code with its two bytes swapped.
TEST_P(BothReaders, ARecordOfAnotherCodeOrVersionFailsTheRead) {
  const Bytes heads[] = {
      {0xE8, 0x03, 0x01, 0x00}, {0x00, 0x00, 0x00, 0x00}, {0xE9, 0x03, 0x00, 0x00}, {0x03, 0xE8, 0x00, 0x00}};
  for (const Bytes& head : heads) {
    // The first item takes 11 bytes: a head of 4, the kind, a length and "I_A", a length and "5".
    // The second item's head is therefore bytes 11 to 14, and the rest goes on from 15.
    Bytes bytes(kTwoItems.begin(), kTwoItems.begin() + 11);
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), kTwoItems.begin() + 15, kTwoItems.end());
    EXPECT_FALSE(read(bytes)) << int(head[0]) << " " << int(head[2]);
  }
}

// The extra bytes begin an item with a good head and kind I, whose length byte promises 127
// characters that do not follow. A reader that went on past the marker would run into the end of
// the file.
TEST_P(BothReaders, BytesAfterTheEndMarkerAreNeverRead) {
  Bytes bytes = kTwoItems;
  bytes.insert(bytes.end(), {0xE8, 0x03, 0x00, 0x00, 0x49, 0x7F});
  const auto items = read(bytes);
  ASSERT_TRUE(items);
  ASSERT_EQ(items->SIZE(), 2u);
  EXPECT_EQ(items->at(2)->KIND, 'E');
  EXPECT_EQ(items->at(2)->LINE, "I_A+1");
}

}  // namespace
