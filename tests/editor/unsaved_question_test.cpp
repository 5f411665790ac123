// quill asked from outside to end: a question with unsaved changes is kept in a library file
// beside the question's file, and standard error says where.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "editor/main_loop.h"
#include "editor/unsaved_question.h"
#include "question/question_document.h"
#include "tests/support/files.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/command_line.h"
#include "toolkit/system/dir_entries.h"
#include "toolkit/system/idstream.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

using question::ItemList;
using question::OPLINES;
using question::QuestionDocument;
using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// The length, 4 + 1 + 1 + 7 + 1 + 1 = 15, must be given because the bytes hold zeros, at which a
// plain C string would end. The literal is split before the 5 because a hex escape takes every hex
// digit that follows it.
const std::string kCountItem = std::string("\xE8\x03\x00\x00I\x07I_count\x01" "5", 15);
// Starts with a zero byte, so without the length the string would be empty.
const std::string kEndMarker = std::string("\x00\x00\xFF\xFF", 4);

// Reads a kept file back as one text per item. The item type has to be registered before LOAD can
// read items. A file that does not load gives an empty list, which fails any comparison that
// expects items.
std::vector<std::string> loaded(const fs::path& file) {
  tk::BUFIDSTREAM s(file.string(), tk::SOPEN, 1024);
  question::register_item_type(s);
  std::vector<std::string> out;
  if (const std::optional<ItemList> items = ItemList::LOAD(s))
    for (const OPLINES& item : *items) out.push_back(question::item_text(item));
  return out;
}

class UnsavedQuestion : public ::testing::Test {
 protected:
  UnsavedQuestion() { KUUTILS::use_settings(KUPROCS::kQuillDialogs); }
  // The signal's description comes from the system, as its wording differs between platforms.
  std::string ended(int signal) const {
    return "ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }

  // The user's state directory, the system's directory for temporary files, and the current
  // directory.
  testing_support::TempDir state;
  testing_support::TempDir temp;
  // Declared after the other two directories on purpose: the one made last is the current
  // directory, where a question named without a path is kept.
  testing_support::TempDir dir;
  // This and tmpdir take their values from state and temp, so they must be declared after them.
  testing_support::ScopedEnv state_home{"XDG_STATE_HOME", state.path().string()};
  testing_support::ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  QuestionDocument document;
};

TEST_F(UnsavedQuestion, ARequestToEndWritesItBesideTheQuestionsFileAndSaysWhere) {
  // Named Q1, out of the first cycle, an integer variable made, then the request.
  backend.type("Q1 Enter Esc c i Enter count Enter 5 Enter");
  // Queued behind the keys, so the signal arrives once the variable is already an item of the
  // question.
  backend.push_event(tk::Event{tk::Event::Kind::terminate, {0, SIGTERM, 0}});
  try {
    KUPROCS::MainLoop(document).run();
    FAIL() << "quill goes on";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 128 + SIGTERM);
    EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::err);
    EXPECT_EQ(e.line(), ended(SIGTERM) + "; the unsaved question is in " + (dir.path() / "Q1.LIB.save").string());
  }
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), kCountItem + kEndMarker);
  // The kept file must be the only one: no Q1.LIB and no temporary file is left beside it.
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.LIB.save"});
}

// In the composer the item being made is not yet the question's: the text composed so far is kept
// as its last item, and an empty one not at all.
TEST_F(UnsavedQuestion, ARequestToEndInTheComposerKeepsTheTextComposedSoFarAsTheLastItem) {
  // The first script adds a text and then a variable, which are joined as ' apples ' + A_I_count.
  // The second asks for the end before anything is composed, so only the integer variable is kept.
  const struct {
    const char* keys;
    std::vector<std::string> kept;
  } cases[] = {
      {"c q Enter t apples Enter v Enter", {"I:I_count<=>5", "Q:' apples ' + A_I_count<=>"}},
      {"c q Enter", {"I:I_count<=>5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Left in place, the first case's file would push the second to a numbered name, and the old
    // one would be read.
    fs::remove(dir.path() / "Q1.LIB.save");
    document = QuestionDocument();
    backend.type(std::string("Q1 Enter Esc c i Enter count Enter 5 Enter ") + c.keys);
    backend.push_event(tk::Event{tk::Event::Kind::terminate, {0, SIGHUP, 0}});
    try {
      KUPROCS::MainLoop(document).run();
      FAIL() << "quill goes on";
    } catch (const tk::ProgramExit& e) {
      EXPECT_EQ(e.code(), 128 + SIGHUP);
      EXPECT_EQ(e.line(), ended(SIGHUP) + "; the unsaved question is in " + (dir.path() / "Q1.LIB.save").string());
    }
    EXPECT_EQ(loaded(dir.path() / "Q1.LIB.save"), c.kept);
  }
}

TEST_F(UnsavedQuestion, TheFileGetsANumberedNameWhenItsNameIsTakenAndLoadsBack) {
  document = QuestionDocument::new_question("Q1", dir.path().string() + "/",
                                            {{'I', "I_count", "5"}, {'Q', "'How many? ' + A_I_count", ""}});
  // Both the plain name and number 1 are taken, so the question must go to number 2 and the
  // earlier files must keep their bytes.
  write_bytes(dir.path() / "Q1.LIB.save", "earlier");
  write_bytes(dir.path() / "Q1.LIB.1.save", "earlier too");
  const std::string line = KUPROCS::keep_unsaved_question(document, tk::signal_ending(SIGHUP));
  EXPECT_EQ(line, ended(SIGHUP) + "; the unsaved question is in " + (dir.path() / "Q1.LIB.2.save").string());
  EXPECT_EQ(loaded(dir.path() / "Q1.LIB.2.save"),
            (std::vector<std::string>{"I:I_count<=>5", "Q:'How many? ' + A_I_count<=>"}));
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), "earlier");
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.1.save"), "earlier too");
  // The number stands before .save, not after it, so numbered files still match the mask, which
  // ignores case.
  for (const char* name : {"Q1.LIB.save", "Q1.LIB.2.save"})
    EXPECT_TRUE(tk::mask_matches("*.SAVE", name)) << name << " is listed by Load with the mask *.SAVE";
}

TEST_F(UnsavedQuestion, WhereItGoesWhateverTheNamesAndDirectoriesAre) {
  // Directories are handed to the question with their closing slash, since the file name is put
  // straight after them.
  const std::string here = dir.path().string() + "/";
  // Never created, so writing beside the question's file fails and the state directory has to take
  // it.
  const std::string gone = (dir.path() / "gone").string() + "/";
  const ItemList count = {{'I', "I_count", "5"}};
  const struct {
    const char* what;
    // A function and not a ready document, so that each question is made after the directories are
    // emptied for its case.
    std::function<QuestionDocument()> question;
    // Empty when nothing may be written: the question has no unsaved changes or no items.
    std::optional<fs::path> kept_in;
  } cases[] = {
      {"a saved question", [&] { return QuestionDocument::loaded(count, here + "Q1.LIB"); }, std::nullopt},
      {"a question without items", [&] { return QuestionDocument::new_question("Q1", here); }, std::nullopt},
      // The keys run out while Save as asks, which leaves the question as it is then.
      {"while Save as asks for the new name",
       [&] {
         // No keys are queued, so Save as is cut off at its first prompt, and the kept file must
         // still go by the old name, Q7.
         QuestionDocument asking = QuestionDocument::new_question("Q7", here, count);
         EXPECT_THROW(KUPROCS::save_as(asking), tk::ScriptExhausted);
         return asking;
       },
       dir.path() / "Q7.LIB.save"},
      {"a question without a name", [&] { return QuestionDocument::new_question("", here, count); },
       dir.path() / "UNNAMED.LIB.save"},
      {"a directory that is gone", [&] { return QuestionDocument::new_question("Q1", gone, count); },
       state.path() / "quill" / "Q1.LIB.save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties all three directories, so a file of the case before can neither take the name nor
    // pass for a new one.
    for (const fs::path& d : {dir.path(), temp.path(), state.path()})
      for (const auto& e : fs::directory_iterator(d)) fs::remove_all(e.path());
    document = c.question();
    const std::string line = KUPROCS::keep_unsaved_question(document, tk::signal_ending(SIGTERM));
    if (!c.kept_in) {
      // An empty line tells the caller that nothing was kept.
      EXPECT_EQ(line, "");
      EXPECT_TRUE(names_in(dir.path()).empty());
      EXPECT_TRUE(names_in(temp.path()).empty());
      EXPECT_TRUE(names_in(state.path()).empty());
      continue;
    }
    EXPECT_EQ(line, ended(SIGTERM) + "; the unsaved question is in " + c.kept_in->string());
    EXPECT_EQ(read_bytes(*c.kept_in), kCountItem + kEndMarker);
    EXPECT_EQ(fs::status(*c.kept_in).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(names_in(temp.path()).empty()) << "never in the shared temporary directory";
  }
}

TEST_F(UnsavedQuestion, TheStateDirectoryIsTheUsersOwnAndMadePrivate) {
  // Home lies outside state, so a file found under it can only have come through HOME.
  const fs::path home = temp.path() / "home";
  fs::create_directory(home);
  const struct {
    const char* what;
    std::string state_home;  // XDG_STATE_HOME
    fs::path kept_in;
  } cases[] = {
      {"XDG_STATE_HOME", (state.path() / "new").string(), state.path() / "new" / "quill" / "Q1.LIB.save"},
      {"XDG_STATE_HOME not absolute", "relative", home / ".local" / "state" / "quill" / "Q1.LIB.save"},
      {"XDG_STATE_HOME empty", "", home / ".local" / "state" / "quill" / "Q1.LIB.save"},
  };
  const testing_support::ScopedEnv home_env("HOME", home.string());
  document = QuestionDocument::new_question("Q1", (dir.path() / "gone").string() + "/", {{'I', "I_count", "5"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both roots are removed so that each case has to create its directories anew and their
    // permissions are those of new ones.
    fs::remove_all(state.path() / "new");
    fs::remove_all(home / ".local");
    // Replaces the fixture's value for this pass only. A relative or empty value must be passed
    // over in favour of .local/state under HOME.
    const testing_support::ScopedEnv state_env("XDG_STATE_HOME", c.state_home);
    // A mask of 022 would leave files and directories readable by others, so the private
    // permissions checked below must come from the code itself. The old mask is put back right
    // after the call because it holds for the whole process.
    const mode_t mask = ::umask(022);
    const std::string line = KUPROCS::keep_unsaved_question(document, tk::signal_ending(SIGTERM));
    ::umask(mask);
    EXPECT_EQ(line, ended(SIGTERM) + "; the unsaved question is in " + c.kept_in.string());
    EXPECT_EQ(read_bytes(c.kept_in), kCountItem + kEndMarker);
    EXPECT_EQ(fs::status(c.kept_in).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The quill directory itself must be open to its owner alone, not just the file in it.
    EXPECT_EQ(fs::status(c.kept_in.parent_path()).permissions(), fs::perms::owner_all);
  }
}

TEST_F(UnsavedQuestion, WhenNoPlaceTakesItStandardErrorSaysWhy) {
  // The state directory would have to be made inside a file.
  write_bytes(dir.path() / "file", "not a directory");
  // The first place fails because the directory gone does not exist, the second because its parent
  // is a plain file. The message gives the second reason, "Not a directory", so it is the last
  // failure that is told.
  testing_support::ScopedEnv nowhere("XDG_STATE_HOME", (dir.path() / "file").string());
  document = QuestionDocument::new_question("Q1", (dir.path() / "gone").string() + "/", {{'I', "I_count", "5"}});
  EXPECT_EQ(KUPROCS::keep_unsaved_question(document, tk::signal_ending(SIGTERM)),
            ended(SIGTERM) + "; the unsaved question could not be written: Not a directory");
}

}  // namespace
