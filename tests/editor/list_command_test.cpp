// The List command: the listing file, the browser, keeping or erasing the file, and listings
// that cannot be written or erased.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "question/question_document.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/permissions.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

using testing_support::region_matches;
using testing_support::row;
using testing_support::text_at;

// Two items at three lines each, the kind, LINE and LINE_2, all with DOS line ends. The last line
// is empty because the answer has no LINE_2.
const std::string kListing = "I\r\nI_A\r\n5\r\nA\r\nI_A\r\n\r\n";

// A headless terminal that runs a step of the test just before the program reads a given key.
class SteppedBackend : public tk::HeadlessBackend {
 public:
  // The number of screens kept so far equals the number of keys already read, so step_at 0 runs
  // the step before the first key and 1 before the second. Without a step this is the plain
  // headless terminal.
  tk::Event read_event() override {
    if (step && at_key().size() == step_at) step();
    return HeadlessBackend::read_event();
  }
  std::size_t step_at = 0;
  std::function<void()> step;
};

// The tests expect List to put DR.TMP in the current directory and look for it under dir, so the
// two must be the same place. As crt uses backend, backend is declared before it.
class ListItems : public ::testing::Test {
 protected:
  ListItems() {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    open_question();
  }
  // The question of I_A and its answer, followed by `more`, as Load leaves it.
  void open_question(const std::vector<question::OPLINES>& more = {}) {
    question::ItemList items = {{'I', "I_A", "5"}, {'A', "I_A", ""}};
    for (const question::OPLINES& item : more) items.APPEND(item);
    // A loaded question counts as saved. List must leave it that way, which
    // expect_question_unchanged() relies on.
    document = question::QuestionDocument::loaded(std::move(items), "Q1.LIB");
  }
  // Runs List on the keys, which it must use up.
  void list(const std::string& keys) {
    backend.type(keys);
    KUPROCS::list_items(document);
    // A leftover key would mean that a prompt did not appear, and it would also answer the next
    // command by mistake.
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left over";
  }
  fs::path listing() const { return dir.path() / "DR.TMP"; }
  void expect_question_unchanged() const {
    // Stops here when the size is wrong, since the lines below dereference items 1 and 2. Items
    // are counted from 1.
    ASSERT_EQ(document.ZELLINES.SIZE(), 2u);
    EXPECT_EQ(question::item_text(*document.ZELLINES.at(1)), "I:I_A<=>5");
    EXPECT_EQ(question::item_text(*document.ZELLINES.at(2)), "A:I_A<=>");
    EXPECT_TRUE(document.QUESTION_SAVED);
  }

  testing_support::TempDir dir;
  SteppedBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

TEST_F(ListItems, WritesThreeLinesAnItemAndShowsThemInTheBrowser) {
  // Fills the screen with dots, so that the checks for empty rows prove it was cleared and was not
  // just blank from the start.
  for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
  list("Esc n");
  EXPECT_EQ(read_bytes(listing()), kListing) << "an empty LINE_2 is an empty line";
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"DR.TMP"});
  expect_question_unchanged();

  // Screen 0 is the browser as Esc was read, and screen 1 further down the erase question as "n"
  // was read.
  const tk::Screen& browsing = backend.at_key().at(0);
  EXPECT_EQ(row(browsing, 1), "") << "the screen is cleared first";
  EXPECT_EQ(text_at(browsing, 3, 2, 3), "╒══");
  EXPECT_EQ(text_at(browsing, 80, 2, 1), "╕");
  // Rows 3 to 9: the six lines of the listing, then one blank row past its end.
  EXPECT_TRUE(region_matches(browsing, 3, 3, {"│I  ", "│I_A", "│5  ", "│A  ", "│I_A", "│   ", "│   "}));
  EXPECT_EQ(text_at(browsing, 80, 24, 1), "│");
  EXPECT_TRUE(region_matches(browsing, 3, 25, {"╘═ DR.TMP  Line 1 of 6  Col 1  Esc leaves ═"}));
  EXPECT_EQ(text_at(browsing, 80, 25, 1), "╛");
  EXPECT_EQ(browsing.at(4, 3).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);

  const tk::Screen& asking = backend.at_key().at(1);
  EXPECT_EQ(row(asking, 3), "") << "the browser is gone and the screen cleared";
  EXPECT_NE(row(asking, 4).find(" You can print DR.TMP (later) "), std::string::npos);
  EXPECT_EQ(text_at(asking, 2, 5, 27), " Erase Temporary File? [Y] ");
  // The live screen after the command, which clears the erase question away as well.
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(tk::screen(), y), "") << "row " << y;
}

TEST_F(ListItems, YesOrEnterErasesTheListingNoOrEscKeepsIt) {
  const struct {
    const char* answer;
    bool kept;
  } cases[] = {{"y", false}, {"Enter", false}, {"n", true}, {"Esc", true}, {"F1 N", true}};
  // In the last case F1 is no answer, so the question stays up until N, which counts in upper case
  // too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Rewritten in each round, so a kept listing must be a fresh one, whatever the round before
    // left.
    write_bytes(listing(), "an old listing\r\n");
    list(std::string("Esc ") + c.answer);
    EXPECT_EQ(fs::exists(listing()), c.kept);
    if (c.kept) {
      EXPECT_EQ(read_bytes(listing()), kListing) << "the old listing is replaced";
    }
    EXPECT_EQ(names_in(dir.path()).size(), c.kept ? 1u : 0u);
  }
}

TEST_F(ListItems, TheBrowserTakesItsKeysUntilEsc) {
  std::vector<question::OPLINES> wrong_answers;
  // Ten more items beside the two of the question make 12, and at three lines each the listing has
  // 36 lines, more than the window shows.
  for (int i = 0; i < 10; ++i) wrong_answers.push_back({'E', "I_A+" + std::to_string(i), "no"});
  open_question(wrong_answers);
  list("End PgUp Down Home x Esc n");
  // Screen n is taken as key n is read, counted from 0, so it shows the effect of the keys before
  // it: screen 1 is the browser after End.
  const auto& at = backend.at_key();
  EXPECT_TRUE(region_matches(at.at(1), 3, 25, {"╘═ DR.TMP  Line 15 of 36"}));
  EXPECT_TRUE(region_matches(at.at(1), 3, 24, {"│no "}));
  EXPECT_TRUE(region_matches(at.at(3), 3, 25, {"╘═ DR.TMP  Line 2 of 36 "}));
  EXPECT_TRUE(region_matches(at.at(4), 3, 25, {"╘═ DR.TMP  Line 1 of 36 "}));
  // Key 6 is "n", so x left the browser open and only Esc closed it.
  EXPECT_NE(row(at.at(6), 4).find(" You can print DR.TMP (later) "), std::string::npos);
}

TEST_F(ListItems, AnEmptyQuestionWritesNoFileAndLeavesTheScreen) {
  document = question::QuestionDocument::loaded({}, "Q1.LIB");
  for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
  // A copy of the cells with their colours, so even a screen cleared and drawn again in another
  // colour would be noticed.
  const std::vector<tk::Cell> before = tk::screen().cells();
  list("");
  EXPECT_TRUE(names_in(dir.path()).empty());
  EXPECT_TRUE(backend.at_key().empty());
  EXPECT_TRUE(tk::screen().cells() == before);
}

TEST_F(ListItems, AListingThatCannotBeWrittenIsReportedAndTheQuestionStays) {
  enum class Directory { usable, locked, removed };
  enum class Listing { old_file, protected_file, directory, fifo };
  // Each case combines what stands at DR.TMP, the rights in force, a size limit and the state of
  // the directory. The limit of 8 bytes lets the 5-byte old file be set up but not the 21 bytes of
  // the new listing.
  const struct {
    const char* name;
    Listing listing;  // what stands at DR.TMP
    bool root_rights;  // root keeps its right to write any file
    rlim_t size_limit;  // 0 for none
    Directory directory;
    const char* reason;
  } cases[] = {
      {"full disk", Listing::old_file, false, 8, Directory::usable, "File too large"},
      {"a directory in the way", Listing::directory, false, 0, Directory::usable, "Is a directory"},
      {"a FIFO in the way", Listing::fifo, false, 0, Directory::usable, "Not a regular file"},
      {"a write-protected listing", Listing::protected_file, false, 0, Directory::usable, "Permission denied"},
      // The mode bits decide, whatever rights root has.
      {"a write-protected listing, root keeping its rights", Listing::protected_file, true, 0, Directory::usable,
       "Permission denied"},
      {"a directory without write permission", Listing::old_file, false, 0, Directory::locked, "Permission denied"},
      {"a current directory that was removed", Listing::old_file, false, 0, Directory::removed,
       "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left, which may be a directory. When nothing is there, remove_all
    // simply removes nothing.
    fs::remove_all(listing());
    if (c.listing == Listing::directory)
      fs::create_directory(listing());
    else if (c.listing == Listing::fifo)
      ASSERT_EQ(::mkfifo(listing().c_str(), 0666), 0);
    else
      write_bytes(listing(), "old\r\n");
    if (c.listing == Listing::protected_file) fs::permissions(listing(), fs::perms::owner_read | fs::perms::group_read);
    const fs::file_type before = fs::symlink_status(listing()).type();
    // The backend is shared by all the cases, so bells and screens are compared with their counts
    // from before the command.
    const int bells = backend.bells();
    const std::size_t screens = backend.at_key().size();
    std::string expected_file = listing().string();
    {
      // Both stay in force until the block ends, so they cover the whole command and are gone
      // before the checks and the next case.
      std::optional<testing_support::FileSizeLimit> limit;
      if (c.size_limit != 0) limit.emplace(c.size_limit);
      std::optional<testing_support::PermissionsBind> permissions;
      if (!c.root_rights) permissions.emplace();
      if (c.directory == Directory::locked) fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
      if (c.directory == Directory::removed) {
        fs::create_directory(dir.path() / "gone");
        // The process has to enter the directory before it is removed. It then stands in a place
        // without a name, where no file can be made.
        fs::current_path(dir.path() / "gone");
        fs::remove(dir.path() / "gone");
        expected_file = "DR.TMP";  // the system no longer names the directory
      }
      list("x");
      // Back to the fixture's directory, which the next case needs and which the removed one could
      // not give.
      fs::current_path(dir.path());
      fs::permissions(dir.path(), fs::perms::owner_all);
    }
    ASSERT_EQ(backend.at_key().size(), screens + 1) << "only the error waited for a key";
    const tk::Screen& message = backend.at_key().back();
    EXPECT_NE(row(message, 4).find(" Error "), std::string::npos);
    const std::string expected = "Cannot write " + expected_file + ": " + c.reason;
    EXPECT_NE(text_at(message, 2, 5, 77).find(expected), std::string::npos) << text_at(message, 2, 5, 77);
    EXPECT_EQ(backend.bells(), bells + 1);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"DR.TMP"}) << "no temporary file is left";
    EXPECT_EQ(fs::symlink_status(listing()).type(), before);
    // Only a regular file is read, as opening the FIFO would wait for a writer.
    if (before == fs::file_type::regular) {
      EXPECT_EQ(read_bytes(listing()), "old\r\n");
    }
    expect_question_unchanged();
  }
}

TEST_F(ListItems, ALinkNamedDrTmpIsReplacedByTheListingAndNeverWrittenThrough) {
  write_bytes(dir.path() / "NOTES.TXT", "the teacher's notes\r\n");
  fs::create_symlink("NOTES.TXT", listing());
  list("Esc n");
  EXPECT_FALSE(fs::is_symlink(listing()));
  EXPECT_EQ(read_bytes(listing()), kListing);
  // Opening DR.TMP for writing would follow the link and overwrite these notes, so their bytes
  // show that the link itself was replaced.
  EXPECT_EQ(read_bytes(dir.path() / "NOTES.TXT"), "the teacher's notes\r\n");
  EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"DR.TMP", "NOTES.TXT"}));
  expect_question_unchanged();
}

TEST_F(ListItems, AListingThatCannotBeErasedIsReportedAndNeverADirectoryRemoved) {
  // While the question is asked, a directory takes the listing's place.
  backend.step_at = 1;
  // Runs as the erase question waits for its key, after the browser has read Esc. The new
  // directory is empty, so a remove that accepts directories would succeed and take it away.
  backend.step = [this] {
    fs::remove(listing());
    fs::create_directory(listing());
  };
  // Esc leaves the browser, y asks for the erasing and x dismisses the error popup.
  list("Esc y x");
  const tk::Screen& message = backend.at_key().back();
  EXPECT_NE(row(message, 4).find(" Error "), std::string::npos);
  EXPECT_NE(text_at(message, 2, 5, 77).find("Cannot erase " + listing().string() + ": Is a directory"),
            std::string::npos)
      << text_at(message, 2, 5, 77);
  EXPECT_TRUE(fs::is_directory(listing()));
  expect_question_unchanged();
}

TEST_F(ListItems, AListingThatMayNotBeReadEndsTheProgramWithItsDosStatus) {
  // The new listing takes the old one's permissions: it may be written, not read.
  write_bytes(listing(), "old\r\n");
  fs::permissions(listing(), fs::perms::owner_write);
  try {
    // Without this root could read the listing in spite of its mode. It is undone when the
    // exception leaves the block, before the checks run.
    const testing_support::PermissionsBind permissions;
    KUPROCS::list_items(document);
    FAIL() << "the program goes on";
  } catch (const tk::ProgramExit& e) {
    // The status is 0 although the load failed. Only the line on standard output tells what went
    // wrong.
    EXPECT_EQ(e.code(), 0);
    EXPECT_EQ(e.line(), "Failed to load file. Status = 5") << "access denied, as DOS numbers it";
    EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::out);
  }
  // Read permission comes back first, or the check below could not open the file.
  fs::permissions(listing(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read_bytes(listing()), kListing) << "the listing was written";
  EXPECT_TRUE(backend.at_key().empty()) << "no key was waited for";
}

TEST_F(ListItems, ABrowserThatCannotBeBuiltEndsTheProgramAfterDiscardingTheQuestion) {
  // Three columns: the browser's frame starts in column 3, so there is no room for it. REINITCRT
  // must follow for the new size to take effect.
  backend.set_size(3, 25);
  tk::REINITCRT();
  backend.type("x");
  try {
    KUPROCS::list_items(document);
    FAIL() << "the program goes on";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 0);
    EXPECT_EQ(e.line(), "");
  }
  // The question is emptied before the exception reaches the caller, so the document holds no
  // items when the program ends.
  EXPECT_TRUE(document.ZELLINES.empty());
  EXPECT_EQ(backend.bells(), 1) << "the error popup rang";
  EXPECT_EQ(backend.keys_left(), 0u) << "and waited for a key";
  // The listing is written before the browser is built, so it is complete and stays on disk when
  // the browser fails.
  EXPECT_EQ(read_bytes(listing()), kListing);
}

}  // namespace
