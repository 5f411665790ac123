// Id-streams: records of registered types, the end marker, the buffer and the status values.

#include "toolkit/system/idstream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::Bytes;
using testing_support::file_bytes;
using testing_support::write_file;

// Writes and reads back lists of registered types through BUFIDSTREAM and compares the raw bytes.
// A record is a 16-bit code and a 16-bit version, low byte first, then what the type's store
// routine wrote; a list ends with code 0 and version 0xFFFF. Types must be registered on a stream
// before their objects are stored or loaded. The first error stays in the status: PEEKSTATUS
// leaves it there, GETSTATUS clears it.
struct Note {
  std::uint8_t tag = 0;
  std::string text;
  bool operator==(const Note&) const = default;
};

// Writes the tag byte and then the text, the order in which load_note must read them. The text
// goes out as a length byte and its characters, so tag 1 with "a" is 01 01 61.
void store_note(const Note& n, tk::IDSTREAM& s) {
  s.WRITE(&n.tag, 1);
  s.WRITESTRING(n.text);
}

std::optional<Note> load_note(tk::IDSTREAM& s) {
  Note n;
  s.READ(&n.tag, 1);
  n.text = s.READSTRING();
  // One check serves both reads, since an error stays in the status. PEEKSTATUS leaves it for the
  // caller, who learns why no note was made.
  if (s.PEEKSTATUS() != 0) return std::nullopt;
  return n;
}

// A type whose load routine makes nothing although the stream is fine.
struct Broken {};
void store_broken(const Broken&, tk::IDSTREAM&) {}
std::optional<Broken> load_broken(tk::IDSTREAM&) { return std::nullopt; }

class IdStreamTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
};

TEST_F(IdStreamTest, RecordsCrossTheBufferAndReadBackWithTheirCodeVersionAndEndMarker) {
  std::vector<Note> notes;
  // The text lengths run from 0 to 39, and the tag wraps to 0 at i = 256. With 6 bytes of code,
  // version, tag and length for each note, the list takes 7450 bytes plus 4 for the end marker,
  // several times the 1024-byte buffer.
  for (int i = 0; i < 300; ++i)
    notes.push_back({static_cast<std::uint8_t>(i), std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26)});
  {
    tk::BUFIDSTREAM s("notes", tk::SCREATE, 1024);
    s.REGISTERTYPE<Note>(77, 3, store_note, load_note);
    tk::store_list(s, notes);
    // Sends out what the buffer still holds, so that the status read next covers those writes too.
    s.FLUSH();
    EXPECT_EQ(s.GETSTATUS(), 0);
  }
  const Bytes bytes = file_bytes("notes");
  ASSERT_GT(bytes.size(), 4096u);
  // The seventh byte is already the code of the second record, so an empty text takes up no more
  // than its length byte.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{0x4D, 0x00, 0x03, 0x00, 0x00, 0x00, 0x4D}))
      << "code and version low byte first, then the first note: tag 0 and an empty text";
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0x00, 0xFF, 0xFF}));

  tk::BUFIDSTREAM s("notes", tk::SOPEN, 1024);
  s.REGISTERTYPE<Note>(77, 3, store_note, load_note);
  const auto back = tk::load_list<Note>(s);
  ASSERT_TRUE(back.has_value()) << s.PEEKSTATUS();
  EXPECT_EQ(*back, notes);
}

TEST_F(IdStreamTest, WritingAfterReadingGoesOnWhereTheReadingStands) {
  write_file("mixed", {0x4D, 0x00, 0x03, 0x00, 0x01, 0x01, 'a', 0x4D, 0x00, 0x03, 0x00, 0x02, 0x01, 'b', 0x00, 0x00,
                        0xFF, 0xFF});
  {
    tk::BUFIDSTREAM s("mixed", tk::SOPEN, 1024);
    s.REGISTERTYPE<Note>(77, 3, store_note, load_note);
    std::any first;
    // Reading takes the first 7 bytes. The next write must start at offset 7, however much of the
    // file the buffer has taken in.
    ASSERT_EQ(s.get_record(first), tk::IDSTREAM::Record::object);
    s.put_object(Note{9, "z"});
  }
  const Bytes bytes = file_bytes("mixed");
  EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.begin() + 14), (Bytes{0x4D, 0x00, 0x03, 0x00, 0x09, 0x01, 'z'}));
  // The new record is as long as the one it covers, 7 bytes, so the end marker behind it stays in
  // place and the file keeps its 18 bytes.
  EXPECT_EQ(bytes.size(), 18u);
}

TEST_F(IdStreamTest, RegistrationIsRefusedForTheEndMarkersCodeOrVersionAndForACodeTakenBefore) {
  const struct {
    std::uint16_t code, version, status;
  } cases[] = {{5, 0, 0},
               {0, 1, tk::kStreamBadRegistration},
               {6, 0xFFFF, tk::kStreamBadRegistration},
               {5, 1, tk::kStreamBadRegistration},
               {6, 0, 0}};
  // The cases share one stream and depend on their order: 5 is taken by the first and refused
  // later, while 6 is refused with version 0xFFFF and must still be free for the last. GETSTATUS
  // clears the status between them.
  tk::BUFIDSTREAM s("any", tk::SCREATE, 1024);
  for (const auto& c : cases) {
    s.REGISTERTYPE<Note>(c.code, c.version, store_note, load_note);
    EXPECT_EQ(s.GETSTATUS(), c.status) << c.code << "/" << c.version;
  }
}

TEST_F(IdStreamTest, AnObjectOfAnUnregisteredTypeWritesNothingAndStopsTheList) {
  {
    tk::BUFIDSTREAM s("out", tk::SCREATE, 1024);
    s.REGISTERTYPE<Note>(1000, 0, store_note, load_note);
    s.put_object(Broken{});
    EXPECT_EQ(s.PEEKSTATUS(), tk::kStreamUnregisteredType);
    // Note is registered, yet nothing is written, because the error from the line before is still
    // in the status.
    tk::store_list(s, std::vector<Note>{{1, "x"}});
    EXPECT_EQ(s.GETSTATUS(), tk::kStreamUnregisteredType) << "the first error is kept";
  }
  EXPECT_TRUE(file_bytes("out").empty()) << "no record and no end marker";
}

TEST_F(IdStreamTest, ReadingFailsWithTheReasonInTheStatus) {
  // The cut record promises 5 characters and holds 2. Code 0 with version 0 is no end marker,
  // which needs version 0xFFFF, and is looked up like any other record, without success.
  const struct {
    const char* what;
    Bytes bytes;
    std::uint16_t status;
  } cases[] = {
      {"empty file", {}, tk::kStreamReadPastEnd},
      {"end marker cut", {0x00, 0x00, 0xFF}, tk::kStreamReadPastEnd},
      {"record cut", {0x4D, 0x00, 0x03, 0x00, 0x01, 0x05, 'a', 'b'}, tk::kStreamReadPastEnd},
      {"other version", {0x4D, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF}, tk::kStreamUnknownRecord},
      {"code 0, version 0", {0x00, 0x00, 0x00, 0x00}, tk::kStreamUnknownRecord},
      {"load routine makes nothing", {0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF}, tk::kStreamNoObject},
  };
  for (const auto& c : cases) {
    write_file("in", c.bytes);
    tk::BUFIDSTREAM s("in", tk::SOPEN, 1024);
    s.REGISTERTYPE<Note>(77, 3, store_note, load_note);
    s.REGISTERTYPE<Broken>(9, 0, store_broken, load_broken);
    EXPECT_FALSE(tk::load_list<Note>(s).has_value()) << c.what;
    EXPECT_EQ(s.PEEKSTATUS(), c.status) << c.what;
  }
}

TEST_F(IdStreamTest, OpeningReportsTheSystemsErrorAsTheDosNumber) {
  tk::BUFIDSTREAM missing("missing", tk::SOPEN, 1024);
  EXPECT_EQ(missing.PEEKSTATUS(), tk::kStreamSystemError + 2);
  // The failed SOPEN made no file, so missing is an absent directory here and gives 2 again, not
  // the 3 of a file in a directory's place.
  tk::BUFIDSTREAM in_a_file("missing/x", tk::SCREATE, 1024);
  EXPECT_EQ(in_a_file.PEEKSTATUS(), tk::kStreamSystemError + 2);
}

TEST_F(IdStreamTest, OpeningAnExistingFileRefusesWhatIsNoRegularFileWithoutWaiting) {
  testing_support::IrregularFiles special(dir.path(), "F.LIB");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    // Opening a FIFO can wait for its other end, so the time is limited. The expected 5 is the DOS
    // number of not_a_regular_file.
    EXPECT_TRUE(testing_support::returns_in_time([] {
      tk::BUFIDSTREAM s("F.LIB", tk::SOPEN, 1024);
      return s.PEEKSTATUS() == tk::kStreamSystemError + 5;
    }));
  }
}

TEST_F(IdStreamTest, AWriteBeyondTheRoomLeftIsDiskFull) {
  // Runs in a process of its own, which the limit and the exit cannot outlast. The 20 records take
  // 56 bytes each, 1120 in all, against a limit of 100.
  EXPECT_EXIT(
      {
        testing_support::FileSizeLimit limit(100);
        tk::BUFIDSTREAM s("full", tk::SCREATE, 1024);
        s.REGISTERTYPE<Note>(77, 3, store_note, load_note);
        tk::store_list(s, std::vector<Note>(20, Note{1, std::string(50, 'x')}));
        s.FLUSH();
        const std::uint16_t status = s.GETSTATUS();
        if (status != tk::kStreamDiskFull) std::fprintf(stderr, "status %u\n", status);
        std::_Exit(status == tk::kStreamDiskFull ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
