// The question library file: its bytes, the Save command with its questions and failures, the
// Load command with its file list and failures.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "question/question_document.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/memory_limit.h"
#include "tests/support/permissions.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/idstream.h"

namespace fs = std::filesystem;

namespace {

using question::ItemList;
using question::OPLINES;
using testing_support::Bytes;
using testing_support::file_bytes;
using testing_support::row;
using testing_support::text_at;
using testing_support::write_file;

// The file form of kWorkedItems: 11 bytes for the first item, 12 for the second and the 4 of
// kEndMarker make the 27.
const Bytes kWorkedExample = {0xE8, 0x03, 0x00, 0x00, 0x49, 0x03, 0x49, 0x5F, 0x41, 0x01, 0x35, 0xE8, 0x03, 0x00,
                              0x00, 0x45, 0x05, 0x49, 0x5F, 0x41, 0x2B, 0x31, 0x00, 0x00, 0x00, 0xFF, 0xFF};
const std::vector<OPLINES> kWorkedItems = {{'I', "I_A", "5"}, {'E', "I_A+1", ""}};
const Bytes kEndMarker = {0x00, 0x00, 0xFF, 0xFF};

// The items in a form that compares every byte of every field.
std::vector<std::string> fields(const ItemList& list) {
  // The NUL after the kind and after LINE keeps the parts apart, so a character that moved from
  // LINE to LINE_2 still shows as a difference.
  std::vector<std::string> out;
  for (const OPLINES& item : list) out.push_back(std::string(1, item.KIND) + '\0' + item.LINE + '\0' + item.LINE_2);
  return out;
}
// Goes through a real ItemList, so that expected items and a document's items reach the comparison
// by the same route.
std::vector<std::string> fields(const std::vector<OPLINES>& items) {
  ItemList list;
  for (const OPLINES& item : items) list.APPEND(item);
  return fields(list);
}

// What a failed or cancelled command must leave as it was.
struct EditorState {
  std::vector<std::string> items;
  std::string name, directory, ext, name_string, q_filename;
  bool saved;
  bool operator==(const EditorState&) const = default;
};

// Copies the values out, so a snapshot taken before a command stays as it was while the command
// works on the same document.
EditorState state_of(const question::QuestionDocument& e) {
  return {fields(e.ZELLINES),     e.QUESTION_NAME, e.QUESTION_DIRECTORY, e.QUESTION_EXT,
          e.QUESTION_NAME_STRING, e.Q_FILENAME,    e.QUESTION_SAVED};
}

// Reads a file through the stream alone, without the Load command and its prompts. The item type
// has to be registered on the stream before LOAD meets the first record. An empty result means
// that the load failed.
std::optional<ItemList> load(const fs::path& p) {
  tk::BUFIDSTREAM s(p.string(), tk::SOPEN, 1024);
  question::register_item_type(s);
  return ItemList::LOAD(s);
}

// The members are built in the order they are declared: crt holds on to backend and so must come
// after it. The constructor body runs last, when dir already has a path for the empty question
// that each test starts with.
class LibraryFile : public ::testing::Test {
 protected:
  LibraryFile() {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    give({});
  }
  std::string root() const { return dir.path().string(); }
  // A new question named `name` holding `items`, its files in `directory`; not saved yet.
  void give(const std::vector<OPLINES>& items, const fs::path& directory, const std::string& name = "Q1") {
    // Replaces the whole document, so names and flags left by an earlier command are gone too. The
    // slash is added here because the document puts its directory and file name together as they
    // stand.
    document = question::QuestionDocument::new_question(name, directory.string() + "/", ItemList(items));
  }
  void give(const std::vector<OPLINES>& items) { give(items, dir.path()); }
  // Queues the keys first, since the command reads them while it runs. Keys that it does not read
  // stay queued for the next command, which is why many tests check keys_left().
  void save(std::string_view keys) {
    backend.type(keys);
    KUPROCS::SAVE_NEW_QUESTION(document);
  }
  void read(std::string_view keys) {
    backend.type(keys);
    KUPROCS::READ_OLD_QUESTION(document);
  }
  // Whether an error popup showed `message` while waiting for one of the keys.
  bool shown(const std::string& message) const {
    // at_key() holds the screen as it stood at each key read and keeps growing through a test, so
    // the search also covers the commands run before the latest one.
    for (const tk::Screen& s : backend.at_key())
      if (row(s, 5).find(message + ". Press any key...") != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before a test
    // compares them.
    std::sort(out.begin(), out.end());
    return out;
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

TEST_F(LibraryFile, TheWorkedExampleIsWrittenAsItsTwentySevenBytesAndReadBack) {
  // The single Enter takes the [Y] offered by the save question. With no Q1.LIB there yet, no
  // Replace question follows.
  give(kWorkedItems);
  save("Enter");
  EXPECT_NE(row(backend.at_key()[0], 5).find(" OK to save=> " + root() + "/Q1.LIB? [Y] "), std::string::npos);
  EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), kWorkedExample);
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_EQ(document.Q_FILENAME, root() + "/Q1.LIB");

  // Empties the question first, so the items compared below can only have come from the file.
  give({});
  read("Enter");  // the offered *.LIB matches Q1.LIB alone, which is taken at once
  EXPECT_EQ(fields(document.ZELLINES), fields(kWorkedItems));
  EXPECT_TRUE(document.QUESTION_SAVED);
}

TEST_F(LibraryFile, ADeepPathShowsItsEndInTheQuestionAndTheFileGoesToAllOfIt) {
  // The 70 letters and "/Q1.LIB" make 77 characters, more than the popup has room for however
  // short the temporary directory's own path is.
  const fs::path deep = dir.path() / std::string(70, 'd');
  fs::create_directory(deep);
  give(kWorkedItems, deep);
  save("Enter");
  // Three dots and the last 54 characters make 57. With the 14 of " OK to save=> " and the 6 of "?
  // [Y] " that fills exactly the 77 columns compared below.
  const std::string shown_path = "..." + (deep / "Q1.LIB").string().substr((deep / "Q1.LIB").string().size() - 54);
  EXPECT_EQ(text_at(backend.at_key()[0], 2, 5, 77), " OK to save=> " + shown_path + "? [Y] ");
  EXPECT_EQ(file_bytes(deep / "Q1.LIB"), kWorkedExample);
  EXPECT_EQ(document.Q_FILENAME, (deep / "Q1.LIB").string());
}

TEST_F(LibraryFile, LoadTakesTheFileChosenFromTheListWithItsNames) {
  fs::create_directory(dir.path() / "week2");
  write_file(dir.path() / "week2" / "quiz.lib", kWorkedExample);
  // Two files match *.LIB here, so the list opens instead of one match being taken at once. Both
  // hold no items, so the worked items can only come from quiz.lib.
  write_file(dir.path() / "Q1.LIB", kEndMarker);
  write_file(dir.path() / "Q2.LIB", kEndMarker);
  read("Enter Home Right Enter Right Enter");  // from Q1.LIB up to week2/, into it, then quiz.lib
  EXPECT_EQ(fields(document.ZELLINES), fields(kWorkedItems));
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_EQ(document.QUESTION_NAME_STRING, root() + "/week2/quiz.lib");
  EXPECT_EQ(document.Q_FILENAME, root() + "/week2/quiz.lib");
  EXPECT_EQ(document.QUESTION_DIRECTORY, root() + "/week2/");
  // The lower-case file is found under the *.LIB pattern, and the name and extension keep the case
  // they have on disk.
  EXPECT_EQ(document.QUESTION_NAME, "quiz");
  EXPECT_EQ(document.QUESTION_EXT, ".lib");
  EXPECT_NE(row(backend.at_key()[0], 4).find(" Reading old *.LIB question "), std::string::npos);
  EXPECT_NE(row(backend.at_key()[0], 5).find(" What file will you use*.LIB"), std::string::npos);
}

TEST_F(LibraryFile, AnEmptyQuestionIsTheEndMarkerAloneAndLoadsBackEmpty) {
  save("Enter");
  EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), kEndMarker);
  // Puts items in the document before the load, so that the empty list afterwards is the file's
  // doing.
  give(kWorkedItems);
  read("Enter");
  EXPECT_TRUE(document.ZELLINES.empty());
  EXPECT_TRUE(document.QUESTION_SAVED);
}

TEST_F(LibraryFile, FilesQuillWroteLoadWholeAndAreWrittenBackByteForByte) {
  // The seeds of the reader's fuzz target: a long question across the buffer, CP437 text, an empty one.
  int seen = 0;
  for (const auto& seed : fs::directory_iterator(QB_LIBRARY_SEEDS)) {
    SCOPED_TRACE(seed.path().filename().string());
    ++seen;
    // Loads with the helper, not the command, so the bytes written below depend on the items alone
    // and not on names taken from the seed's path.
    const std::optional<ItemList> items = load(seed.path());
    ASSERT_TRUE(items.has_value());
    give(std::vector<OPLINES>(items->begin(), items->end()), dir.path(), "COPY");
    // Removes the copy of the seed before. Otherwise Save would ask about replacing it, and the
    // one Enter would not be enough.
    fs::remove(dir.path() / "COPY.LIB");
    save("Enter");
    EXPECT_EQ(file_bytes(dir.path() / "COPY.LIB"), file_bytes(seed.path()));
  }
  // Without this the test would pass on an empty seed directory, having compared nothing.
  EXPECT_GE(seen, 3);
}

TEST_F(LibraryFile, StringsOf255And0CharactersAndBytesAbove127SurviveUnchanged) {
  std::string long_line;
  // Runs through the byte values 1 to 255, one each. With a single length byte in front of a
  // string, 255 characters is also the longest that fits.
  for (int i = 0; i < 255; ++i) long_line += static_cast<char>(1 + i);
  const std::vector<OPLINES> items = {
      {'S', long_line, std::string(255, '\xDB')},
      {'A', "", ""},
      {'\x82', "r\xE9sum\xE9", "\xFF\x80"},
      {'i', "lower", "kind"},
  };
  give(items);
  save("Enter");
  const Bytes bytes = file_bytes(dir.path() / "Q1.LIB");
  // A record costs 7 bytes beside its text: 4 at the front, the kind and two length bytes. The
  // first is 7 + 255 + 255 = 517, the others 7, 15 and 16, and the end marker adds 4, which gives
  // 559.
  ASSERT_EQ(bytes.size(), 517u + 7u + (7u + 6u + 2u) + (7u + 5u + 4u) + 4u);
  EXPECT_EQ(Bytes(bytes.begin() + 517, bytes.begin() + 524), (Bytes{0xE8, 0x03, 0x00, 0x00, 'A', 0x00, 0x00}));
  EXPECT_EQ(Bytes(bytes.begin() + 524, bytes.begin() + 531), (Bytes{0xE8, 0x03, 0x00, 0x00, 0x82, 0x06, 'r'}));
  // Byte 4 is the kind and byte 5 the length of LINE. Its text fills bytes 6 to 260, so the length
  // of LINE_2 stands at 261.
  EXPECT_EQ(bytes[5], 255);
  EXPECT_EQ(bytes[6 + 255], 255);
  give({});
  read("Enter");
  EXPECT_EQ(fields(document.ZELLINES), fields(items));
}

TEST_F(LibraryFile, ReplaceAnsweredNoLeavesTheOldFileAndYesReplacesItWithItsPermissions) {
  const Bytes old = {0xE8, 0x03, 0x00, 0x00, 'Q', 0x02, 'o', 'l', 0x00, 0x00, 0x00, 0xFF, 0xFF};
  write_file(dir.path() / "Q1.LIB", old);
  // Mode 0640. A file newly made under the common umask of 022 would get 0644, so the check at the
  // end can tell that the old mode was carried over.
  fs::permissions(dir.path() / "Q1.LIB", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  give(kWorkedItems);
  // Three ways to decline: no to saving at all, then no and Esc at the Replace question after
  // saving was accepted.
  for (const char* declined : {"n", "Enter n", "Enter Esc"}) {
    save(declined);
    EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), old) << declined;
    EXPECT_FALSE(document.QUESTION_SAVED) << declined;
  }
  // The last screen is the one on which Esc was read, in the third round, and so shows the Replace
  // question.
  EXPECT_NE(row(backend.at_key().back(), 5).find(" Replace ?  [Y] "), std::string::npos);
  EXPECT_NE(row(backend.at_key().back(), 4).find(" File exists "), std::string::npos);
  save("y y");
  EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), kWorkedExample);
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_EQ(fs::status(dir.path() / "Q1.LIB").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(files(), std::vector<std::string>{"Q1.LIB"}) << "no temporary file is left";
}

TEST_F(LibraryFile, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheQuestion) {
  const struct {
    const char* place;
    fs::path directory;  // of the question's file, Q1.LIB
    std::string keys;
  } cases[] = {
      {"a directory that does not exist", dir.path() / "gone", "Enter x"},
      // Reported at once: no Replace question whose yes could never work.
      {"a directory in the file's place", dir.path() / "taken", "Enter x"},
  };
  // Only "taken" is made; "gone" stays missing. The directory inside Q1.LIB keeps it from being
  // empty, so a plain remove could not clear it out of the way either.
  fs::create_directories(dir.path() / "taken" / "Q1.LIB" / "inside");
  for (const auto& c : cases) {
    give(kWorkedItems, c.directory);
    const EditorState before = state_of(document);
    save(c.keys);
    EXPECT_TRUE(shown("Failed to Store")) << c.place;
    EXPECT_EQ(state_of(document), before) << c.place;
    // Both keys were read: Enter for the save question and x for the error popup.
    EXPECT_EQ(backend.keys_left(), 0u) << c.place;
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "taken" / "Q1.LIB" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "taken"), {}), 1) << "no temporary file is left";
}

TEST_F(LibraryFile, ASaveIntoADirectoryWithoutWritePermissionKeepsTheOldFile) {
  write_file(dir.path() / "Q1.LIB", kEndMarker);
  give(kWorkedItems);
  const EditorState before = state_of(document);
  {
    // Makes the mode bits count even when the tests run as root, who could otherwise write into
    // the locked directory.
    const testing_support::PermissionsBind permissions;
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    save("Enter y x");
    // Gives the directory its rights back before the test ends, since files in it cannot be
    // removed without write permission.
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
  EXPECT_TRUE(shown("Failed to Store"));
  EXPECT_EQ(state_of(document), before);
  EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), kEndMarker);
}

TEST_F(LibraryFile, ASaveOntoAFullDiskKeepsTheOldFileByteForByteAndTheQuestion) {
  const Bytes old = kWorkedExample;
  write_file(dir.path() / "Q1.LIB", old);
  // Each record takes 7 + 510 = 517 bytes, 1555 with the end marker. The first fits under the
  // limit of 600 and the second crosses it, so the failure comes with part of the file already
  // produced.
  give({{'S', std::string(255, 'a'), std::string(255, 'b')},
        {'S', std::string(255, 'c'), std::string(255, 'd')},
        {'S', std::string(255, 'e'), std::string(255, 'f')}});
  // In a child process: the file size limit makes every write past 600 bytes fail as a full
  // disk does, for root too, and ends with the child.
  EXPECT_EXIT(
      {
        const EditorState before = state_of(document);
        {
          testing_support::FileSizeLimit limit(600);
          save("Enter y x");
        }
        bool ok = true;
        if (!shown("Failed to Store")) ok = !std::fprintf(stderr, "no \"Failed to Store\"\n");
        if (!(state_of(document) == before)) ok = !std::fprintf(stderr, "the question or its names changed\n");
        if (backend.keys_left() != 0) ok = !std::fprintf(stderr, "keys left over\n");
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The child's document is lost when it exits, so that was checked there and reported by exit
  // status. The files are shared with the child and can be checked here.
  EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), old);
  EXPECT_EQ(files(), std::vector<std::string>{"Q1.LIB"}) << "no temporary file is left";
}

TEST_F(LibraryFile, WhateverStandsAtTheNameIsAskedAboutAndAFifoOrAWriteProtectedFileIsKept) {
  give(kWorkedItems);
  // Each case puts something else at this one name and makes the command deal with it.
  const fs::path target = dir.path() / "Q1.LIB";
  const struct {
    const char* what;
    std::function<void()> make;
    bool kept;  // a yes does not replace it either
  } cases[] = {
      {"an unreadable file", [&] { write_file(target, kEndMarker); fs::permissions(target, fs::perms::owner_write); },
       false},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0); }, true},
      {"a link to nowhere", [&] { fs::create_symlink("nowhere", target); }, false},
      {"a write-protected file",
       [&] {
         write_file(target, kEndMarker);
         fs::permissions(target, fs::perms::owner_read);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes away what the case before left, a link itself and not what it points to. In the first
    // round nothing is there, which is no error.
    fs::remove(target);
    c.make();
    // Looks at the entry itself. Following the link to nowhere would report that nothing is there,
    // although the name is taken.
    const fs::file_type before = fs::symlink_status(target).type();
    // In a child with an alarm clock: opening the FIFO to see whether it exists would wait for ever.
    EXPECT_TRUE(testing_support::returns_in_time([&] {
      // Bound in the child, so the parent keeps its own rights for setting up the next case.
      // Without it root could read the unreadable file and the case would show little.
      const testing_support::PermissionsBind permissions;
      save("Enter n");
      // The last screen is the one where "n" was read, so this tells that the popup about the
      // existing file was up at that moment.
      const bool asked = row(backend.at_key().back(), 4).find(" File exists ") != std::string::npos;
      return asked && backend.keys_left() == 0 && !document.QUESTION_SAVED;
    }));
    EXPECT_EQ(fs::symlink_status(target).type(), before) << "declined, it stays";
    if (!c.kept) continue;
    // Root keeps its rights in the second round: the mode bits decide all the same.
    for (const bool bind : {true, false}) {
      SCOPED_TRACE(bind ? "without root's rights" : "with root's rights");
      EXPECT_TRUE(testing_support::returns_in_time([&] {
        // An optional lets one round leave the rights alone, while in the other the binding lives
        // until the lambda ends and so covers the save.
        std::optional<testing_support::PermissionsBind> permissions;
        if (bind) permissions.emplace();
        save("Enter y x");
        return shown("Failed to Store") && !document.QUESTION_SAVED;
      }));
      EXPECT_EQ(fs::symlink_status(target).type(), before);
      // Only a regular file is read back. Opening a FIFO to read would wait for a writer.
      if (before == fs::file_type::regular) {
        EXPECT_EQ(file_bytes(target), kEndMarker);
      }
    }
  }
  fs::remove(target);
  EXPECT_TRUE(files().empty()) << "no temporary file is left";
}

TEST_F(LibraryFile, AFailedSaveAsKeepsTheOldNamesADeclinedOneTheNewName) {
  fs::create_directory(dir.path() / "DIR.LIB");
  write_file(dir.path() / "LOCKED.LIB", kEndMarker);
  // Read permission alone, so the contents can still be compared at the end while a save must
  // refuse the file.
  fs::permissions(dir.path() / "LOCKED.LIB", fs::perms::owner_read);
  // In the keys, two Bksp clear the offered "Q1" and the first Enter ends the new name. What
  // follows answers the save question, then the Replace question where there is one, and dismisses
  // the error.
  const struct {
    const char* what;
    std::string keys;
    std::string name;  // QUESTION_NAME afterwards
  } cases[] = {
      {"a directory at the new name", "Bksp Bksp DIR Enter Enter x", "Q1"},
      {"a write-protected file at the new name", "Bksp Bksp LOCKED Enter Enter y x", "Q1"},
      {"declined", "Bksp Bksp NEW Enter n", "NEW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each round from the name Q1 again, since the declined round leaves NEW behind.
    give(kWorkedItems);
    {
      const testing_support::PermissionsBind permissions;
      backend.type(c.keys);
      KUPROCS::save_as(document);
    }
    EXPECT_EQ(backend.keys_left(), 0u);
    EXPECT_EQ(document.QUESTION_NAME, c.name);
    EXPECT_EQ(document.QUESTION_NAME_STRING, root() + "/" + c.name + ".LIB");
    EXPECT_FALSE(document.QUESTION_SAVED);
    if (c.name == "Q1") {
      // Save offers the old file, and Save as the old name.
      save("Enter");
      EXPECT_NE(row(backend.at_key().back(), 5).find("OK to save=> " + root() + "/Q1.LIB?"), std::string::npos);
      EXPECT_EQ(file_bytes(dir.path() / "Q1.LIB"), kWorkedExample);
      // Removed so that the next round's save finds no file and needs only its one Enter.
      fs::remove(dir.path() / "Q1.LIB");
      backend.type("Esc n");
      KUPROCS::save_as(document);
      // Two keys were read, so the last screen belongs to "n" and the one before it to Esc, at the
      // prompt that shows the old name.
      EXPECT_NE(row(backend.at_key().end()[-2], 4).find("Saving, old name =Q1"), std::string::npos);
    }
  }
  EXPECT_EQ(file_bytes(dir.path() / "LOCKED.LIB"), kEndMarker);
  EXPECT_TRUE(fs::is_directory(dir.path() / "DIR.LIB"));
}

TEST_F(LibraryFile, ASaveIntoADirectoryOfThousandsOfCharactersSucceedsWhereTheFilesNameFits) {
  // The longest path the system takes: a temporary name longer than the file's own would not fit.
  const std::string name = "Q1.LIB";
  fs::path deep = dir.path();
  // What is left for directories once "/Q1.LIB" is set aside. 4095 is the longest path Linux
  // takes, its limit of 4096 counting the closing NUL.
  std::size_t room = 4095 - name.size() - 1 - deep.string().size();
  // Each pass spends 201 characters, a slash and 200 letters. With a root of 20, room starts at
  // 4068 and 19 passes leave 249.
  while (room > 256) {
    deep /= std::string(200, 'd');
    room -= 201;
  }
  // The rest goes into one name, less its slash. The loop ends with room between 56 and 256, so
  // this name has 55 to 255 letters, and 255 is the most a file name may have.
  deep /= std::string(room - 1, 'e');
  fs::create_directories(deep);
  give(kWorkedItems, deep);
  ASSERT_EQ(document.QUESTION_NAME_STRING.size(), 4095u);
  save("Enter");
  EXPECT_TRUE(document.QUESTION_SAVED);
  EXPECT_EQ(file_bytes(deep / name), kWorkedExample);
  EXPECT_EQ(std::distance(fs::directory_iterator(deep), {}), 1) << "no temporary file is left";
}

TEST_F(LibraryFile, AFailedLoadKeepsTheQuestionItsNamesAndFlags) {
  // Cuts the file inside the second record: the first 11 bytes are a whole item, and the next 9
  // end after three of the five characters of "I_A+1". The item already read must not reach the
  // document.
  write_file(dir.path() / "Q1.LIB", Bytes(kWorkedExample.begin(), kWorkedExample.begin() + 20));
  // Named MINE and not Q1, so a name taken over from the failed file would show as a change.
  give({{'Q', "'unsaved work'", ""}}, dir.path(), "MINE");
  const EditorState before = state_of(document);
  read("Enter x");
  EXPECT_TRUE(shown("Failed to Load"));
  EXPECT_EQ(state_of(document), before);
}

TEST_F(LibraryFile, LoadRefusesWhatIsNoRegularFileWithoutWaitingAndKeepsTheQuestion) {
  give({{'Q', "'unsaved work'", ""}});
  testing_support::IrregularFiles special(dir.path(), "F.LIB");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    // In a child with an alarm clock, so that a load that waits on the file fails the test.
    EXPECT_TRUE(testing_support::returns_in_time([&] {
      // The snapshot, the load and the comparison all happen in the child. The parent's document
      // is untouched, so each kind of file meets the same question.
      const EditorState before = state_of(document);
      read("Enter x");
      return shown("Failed to Load") && state_of(document) == before && backend.keys_left() == 0;
    }));
  }
}

TEST_F(LibraryFile, ALoadThatRunsOutOfMemoryFailsAndKeepsTheQuestion) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator ends the process instead of failing an allocation";
#endif
  // Four million of the smallest records, 28 MB, take far more memory as items than the child
  // is given.
  const Bytes tiny = {0xE8, 0x03, 0x00, 0x00, 'S', 0x00, 0x00};
  {
    // The inner block closes the stream, which puts all of the file on disk before the load opens
    // it.
    std::ofstream out(dir.path() / "HUGE.LIB", std::ios::binary);
    std::string block;
    // 4096 records of 7 bytes a block and 1000 blocks make 4,096,000 records. Within 128 MiB that
    // leaves under 33 bytes an item.
    for (int i = 0; i < 4096; ++i) block.append(tiny.begin(), tiny.end());
    for (int i = 0; i < 1000; ++i) out << block;
    // Written with its length, because << would stop at the first NUL and leave out the end
    // marker.
    out.write("\x00\x00\xFF\xFF", 4);
  }
  give({{'Q', "'unsaved work'", ""}});
  EXPECT_TRUE(testing_support::returns_in_time([&] {
    const EditorState before = state_of(document);
    // Set after the snapshot, so that only the load has to live within it. Where the limit cannot
    // be set the test fails instead of passing without having tried anything.
    if (!testing_support::limit_memory_growth(std::uintmax_t{128} << 20)) return false;
    // Five Bksp clear the five characters of the offered *.LIB before the name is typed.
    read("Bksp Bksp Bksp Bksp Bksp HUGE Enter x");
    return shown("Failed to Load") && state_of(document) == before && backend.keys_left() == 0;
  }, 60));
}

TEST_F(LibraryFile, ACancelledLoadSaysSoAndKeepsTheQuestion) {
  write_file(dir.path() / "Q1.LIB", kWorkedExample);
  write_file(dir.path() / "Q2.LIB", kWorkedExample);
  give({{'Q', "'unsaved work'", ""}});
  const EditorState before = state_of(document);
  // Esc at the name prompt, Esc in the list that two matching files open, and a typed name that no
  // file has, which takes one more key before the final message.
  for (const char* keys : {"Esc x", "Enter Esc x", "Bksp Bksp Bksp Bksp Bksp Q3 Enter x x"}) {
    // Remembered so that the check further down can prove this round read keys of its own, and
    // that the last screen is not one left from the round before.
    const std::size_t asked = backend.at_key().size();
    read(keys);
    EXPECT_NE(row(backend.at_key().back(), 5).find("Problem obtaining file name. Press any key..."), std::string::npos)
        << keys;
    EXPECT_GT(backend.at_key().size(), asked);
    EXPECT_EQ(state_of(document), before) << keys;
    EXPECT_EQ(backend.keys_left(), 0u) << keys;
  }
}

}  // namespace
