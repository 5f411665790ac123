// The Write command on the headless screen: its window, prompts and messages, the file it
// writes, replacing one, and a failed write.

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
#include "editor/main_loop.h"
#include "question/include_text.h"
#include "question/question_document.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/permissions.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

using testing_support::row;
using testing_support::text_at;

// Read once, before any test runs. The tests compare whole files with these bytes, so the items of
// worked_example() and this sample have to change together.
const std::string kGolden = read_bytes(QB_TESTKIT "/SAMPLE.IN1");

// Gives each test its own directory, headless screen and question. write() queues a key script,
// runs the command to its end on it, and the tests then look at three things: the files in the
// directory, the fields of the document, and the screens the backend recorded, one for each key
// the command asked for. A test therefore names a prompt by the number of the key that answered
// it: with the default script key 0 is the name, key 1 the integer width and key 2 the real width.
class WriteCommand : public ::testing::Test {
 protected:
  WriteCommand() {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    open_question(question::ItemList(worked_example()));
  }
  // The question holding `items` as Load leaves it, from Q1.LIB in `directory`, or in the test's
  // directory.
  void open_question(question::ItemList items, const std::string& directory) {
    // The two strings are simply joined, so `directory` has to end in a slash. Only the name is
    // set here: no Q1.LIB is put on disk, which is why tests can expect the directory to hold
    // nothing but the .IN1 file.
    document = question::QuestionDocument::loaded(std::move(items), directory + "Q1.LIB");
  }
  void open_question(question::ItemList items) { open_question(std::move(items), dir.path().string() + "/"); }

  // Tests rely on the positions: items[4] is the remark and the last item is the answer. The one
  // 'I' and the one 'R' item are what make the command ask two widths.
  static std::vector<question::OPLINES> worked_example() {
    return {{'I', "I_APPLES", "Random(10)+2"},
            {'R', "R_TOTAL", "I_APPLES*0.25"},
            {'S', "FRUIT", "'apples'"},
            {'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
            {'E', "I_APPLES", "That is the number of apples"},
            {'A', "R_TOTAL", ""}};
  }

  // The worked example followed by 3000 real variables of long names.
  static std::vector<question::OPLINES> with_many_reals() {
    std::vector<question::OPLINES> items = worked_example();
    // The number at the end keeps the names distinct. Each name is at least 103 characters long,
    // so one mention of each already comes to over 300,000 characters, and each adds one width
    // question to the script.
    for (int n = 0; n < 3000; ++n) items.push_back({'R', "R_" + std::string(100, 'r') + std::to_string(n), "1.5"});
    return items;
  }

  // Runs the command on the keys, which it must use up.
  void write(std::string_view keys) {
    backend.type(keys);
    KUPROCS::WRITE_NONOVERLAY(document);
    // A key left over means the command asked fewer questions than the test expected, so a script
    // has to match the prompts exactly.
    EXPECT_EQ(backend.keys_left(), 0u) << "keys left over";
  }
  // The count runs on over all calls of write() in a test, so a second run has to add the number
  // of screens recorded before it. The reference points into the backend's list; use it before
  // more keys are read.
  const tk::Screen& screen_at(std::size_t key) const { return backend.at_key().at(key); }
  fs::path file(const std::string& name) const { return dir.path() / name; }

  // Holds only for a question opened from worked_example(). ZELLINES counts from 1 and the vector
  // from 0, hence i + 1. The saved flag must also stand: writing an include file is no change to
  // the question.
  void expect_question_unchanged() const {
    const std::vector<question::OPLINES> items = worked_example();
    ASSERT_EQ(document.ZELLINES.SIZE(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(document.ZELLINES.at(i + 1)->KIND, items[i].KIND);
      EXPECT_EQ(document.ZELLINES.at(i + 1)->LINE, items[i].LINE);
      EXPECT_EQ(document.ZELLINES.at(i + 1)->LINE_2, items[i].LINE_2);
    }
    EXPECT_TRUE(document.QUESTION_SAVED);
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  // Built on `backend`, so it has to be declared after it; members are destroyed in reverse order
  // and the backend outlives it.
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

TEST_F(WriteCommand, WorkedExampleWithTheDefaultsGivesTheGoldenFile) {
  // One Enter each for the name, the width of I_APPLES and the width of R_TOTAL.
  write("Enter Enter Enter");
  EXPECT_EQ(read_bytes(file("Q1.IN1")), kGolden);
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
  EXPECT_EQ(document.QUESTION_NAME, "Q1");
  // The file name moves from Q1.LIB to the file just written, while the question's name stays as
  // it was.
  EXPECT_EQ(document.Q_FILENAME, file("Q1.IN1").string());
  expect_question_unchanged();

  const tk::Screen& naming = screen_at(0);
  EXPECT_EQ(text_at(naming, 4, 19, 12), "╒ Messages ═");
  EXPECT_EQ(text_at(naming, 75, 25, 2), "═╛");
  EXPECT_EQ(text_at(naming, 4, 20, 47), "│Writing the PASCAL text for the include file. ");
  EXPECT_EQ(text_at(naming, 76, 20, 1), "│");
  EXPECT_EQ(text_at(naming, 5, 21, 70), "Text need not be saved in {PASCAL_text}.IN1 file named with same name.");
  // 29 is the length of the fixed words before the directory, the blank after "is" included.
  EXPECT_EQ(text_at(naming, 5, 22, 29 + static_cast<int>(document.QUESTION_DIRECTORY.size())),
            "Current LIBRARY directory is " + document.QUESTION_DIRECTORY);
  EXPECT_EQ(naming.at(5, 20).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
  EXPECT_NE(row(naming, 4).find(" Writing .IN1 file, name =Q1 "), std::string::npos);
  EXPECT_EQ(text_at(naming, 2, 5, 13), " New name =Q1");

  const tk::Screen& integer = screen_at(1);
  EXPECT_EQ(row(integer, 19), "") << "the window is gone before the width questions";
  EXPECT_NE(row(integer, 4).find(" Setting length of integer variable "), std::string::npos);
  EXPECT_EQ(text_at(integer, 2, 5, 34), " I_APPLES,number of digits max = 3");
  const tk::Screen& real = screen_at(2);
  EXPECT_NE(row(real, 4).find(" Setting [xx.yyy] length(5)/decima(3) of real variable "), std::string::npos);
  EXPECT_EQ(text_at(real, 2, 5, 46), " R_TOTAL,number of digits:decimal places = 4:2");
}

TEST_F(WriteCommand, TheNamePromptUpperCasesAndTheNewNameBecomesTheQuestionsName) {
  // The two Bksp rub out the offered Q1. The quoted text has a blank at each end, and the name
  // comes out without them.
  write("Bksp Bksp \" quiz1 \" Enter Enter Enter");
  EXPECT_EQ(document.QUESTION_NAME, "QUIZ1");
  EXPECT_EQ(document.Q_FILENAME, file("QUIZ1.IN1").string());
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"QUIZ1.IN1"});
  EXPECT_EQ(read_bytes(file("QUIZ1.IN1")), kGolden);
}

TEST_F(WriteCommand, EscAtTheNamePromptWritesNothingAndKeepsTheName) {
  write("Bksp Bksp X Esc");
  EXPECT_EQ(document.QUESTION_NAME, "Q1");
  EXPECT_EQ(document.Q_FILENAME, file("Q1.LIB").string());
  EXPECT_TRUE(names_in(dir.path()).empty());
  // This is the live screen after the command returned, not a recorded one: the message window and
  // the prompt must both be gone.
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(row(tk::screen(), y), "") << "row " << y;
}

TEST_F(WriteCommand, AnExistingFileIsReplacedOnlyAfterAYes) {
  // A plain Enter takes the offered N. F1 and the key after it leave the question open, so the
  // Enter that follows still declines. Only the accepted cases carry two more Enters, for the
  // widths.
  const struct {
    const char* keys;
    bool replaced;
  } cases[] = {{"Enter Enter", false}, {"Enter n", false}, {"Enter Esc", false}, {"Enter F1 x Enter", false},
               {"Enter y Enter Enter", true}, {"Enter Y Enter Enter", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Put back for each case, since an accepted one leaves the new text there.
    write_bytes(file("Q1.IN1"), "old\r\n");
    const std::size_t first = backend.at_key().size();
    write(c.keys);
    EXPECT_EQ(read_bytes(file("Q1.IN1")), c.replaced ? kGolden : "old\r\n");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"});
    // The first key of this run answers the name, so the second one finds the Replace question on
    // the screen.
    const tk::Screen& asking = screen_at(first + 1);
    EXPECT_NE(row(asking, 4).find(" FILE exists "), std::string::npos);
    EXPECT_EQ(text_at(asking, 2, 5, 14), " Replace? [N] ");
    EXPECT_EQ(row(tk::screen(), 1), c.replaced ? "" : "No output generated, exiting subroutine.");
  }
}

TEST_F(WriteCommand, ADeclinedReplaceSaysSoOnTheMenusKeysRowUntilTheNextKey) {
  write_bytes(file("Q1.IN1"), "old\r\n");
  question::Opening opening;
  opening.kind = question::Opening::Kind::loaded;
  opening.items = document.ZELLINES;
  opening.file = file("Q1.LIB").string();
  // f and w choose File and Write, the first Enter takes the name and the second declines. Right
  // is the next key at the menu, the one that clears the message.
  backend.type("f w Enter Enter Right");
  // The loop asks for another key when the script is used up, and the exception is how the test
  // gets out of it.
  EXPECT_THROW(KUPROCS::MainLoop(document).run(std::move(opening)), tk::ScriptExhausted);
  const std::vector<tk::Screen>& shown = backend.at_key();
  // Five typed keys and the request that found none: shown[4] is the screen Right was typed at,
  // shown[5] the one after it.
  ASSERT_EQ(shown.size(), 6u);
  const tk::Screen& back = shown[4];
  EXPECT_NE(row(back, 2).find("File  Create"), std::string::npos) << "the menu is back";
  EXPECT_EQ(row(back, 25), " No output generated, exiting subroutine.");
  EXPECT_EQ(row(shown[5], 25), " F1 Help  F9 Check");
  EXPECT_EQ(read_bytes(file("Q1.IN1")), "old\r\n");
}

TEST_F(WriteCommand, WhateverStandsAtTheNameIsAskedAboutAlsoWhatCannotBeRead) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"an unreadable file", [](const fs::path& p) { write_bytes(p, "old\r\n"); fs::permissions(p, fs::perms::none); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"a link to nowhere", [](const fs::path& p) { fs::create_symlink("nowhere", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file("Q1.IN1"));
    c.make(file("Q1.IN1"));
    // symlink_status looks at the link itself; following it would report the link to nowhere as
    // not found.
    const fs::file_type before = fs::symlink_status(file("Q1.IN1")).type();
    // In a child with an alarm clock: opening the FIFO to see whether it exists would wait for ever.
    EXPECT_TRUE(testing_support::returns_in_time([&] {
      const testing_support::PermissionsBind permissions;
      backend.type("Enter n");
      KUPROCS::WRITE_NONOVERLAY(document);
      // The keys and screens used in the child do not reach this process, so everything to be
      // checked has to go into the one result.
      return backend.keys_left() == 0 && row(backend.at_key().back(), 4).find(" FILE exists ") != std::string::npos;
    }));
    EXPECT_EQ(fs::symlink_status(file("Q1.IN1")).type(), before) << "declined, it stays";
  }
}

TEST_F(WriteCommand, EscAtAWidthKeepsItsDefaultAndATypedWidthGoesInAsTyped) {
  // Esc at a width differs from Esc at the name: the command goes on with the default, and the
  // file equals the one written with Enter.
  write("Enter Esc Esc");
  EXPECT_EQ(read_bytes(file("Q1.IN1")), kGolden);
  // One Bksp clears the default 3 before 5:1 is typed; three clear 4:2, and the empty width leaves
  // nothing between the colon and the comma.
  write("Enter y Bksp \"5:1\" Enter Bksp Bksp Bksp Enter");
  const std::string text = read_bytes(file("Q1.IN1"));
  EXPECT_NE(text.find("\r\nSTR(I_APPLES:5:1,A_I_APPLES);\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nSTR(R_TOTAL:,A_R_TOTAL);\r\n"), std::string::npos);
}

TEST_F(WriteCommand, WithoutAnAnswerAMessageWaitsAndTheFileIsStillWritten) {
  std::vector<question::OPLINES> without_answer = worked_example();
  // Drops the 'A' item, which stands last.
  without_answer.pop_back();
  open_question(question::ItemList(without_answer));
  // The x closes the message, which comes after the name and both widths and so is on the screen
  // at key 3.
  write("Enter Enter Enter x");
  const tk::Screen& message = screen_at(3);
  EXPECT_NE(row(message, 4).find(" Message "), std::string::npos);
  EXPECT_NE(row(message, 5).find("There is no answer line set!. Press any key..."), std::string::npos);
  // The message is silent, unlike a failed write, which rings once.
  EXPECT_EQ(backend.bells(), 0);
  const std::string text = read_bytes(file("Q1.IN1"));
  EXPECT_EQ(text.find("true_answer"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\nEND {of .IN1};\r\n"));
}

TEST_F(WriteCommand, ARemarkWithAnApostropheIsDoubledInTheFileAndKeptInTheItem) {
  std::vector<question::OPLINES> items = worked_example();
  items[4].LINE_2 = "Don't forget the tax";
  open_question(question::ItemList(items));
  write("Enter Enter Enter");
  EXPECT_NE(read_bytes(file("Q1.IN1")).find("\r\n    TempPtr^.remark := 'Don''t forget the tax';\r\n"),
            std::string::npos);
  // Item 5 here is items[4] above. The apostrophe is doubled only in the text on its way out;
  // doubling it in the item would add more with every write.
  EXPECT_EQ(document.ZELLINES.at(5)->LINE_2, "Don't forget the tax");
}

TEST_F(WriteCommand, AQuestionOfMegabytesGoesToTheFileWhole) {
  open_question(question::ItemList(with_many_reals()));
  // Default widths match the script, which answers every width with Enter.
  const std::string expected = question::include_text(document.ZELLINES, question::default_widths());
  ASSERT_GT(expected.size(), 1'000'000u);
  // Nothing here looks at a screen, so the thousands of them need not be kept.
  backend.keep_screens(false);
  std::string keys = "Enter";
  // The 2 stands for I_APPLES and R_TOTAL; with the name that makes 3003 Enters.
  for (int n = 0; n < 3000 + 2; ++n) keys += " Enter";
  write(keys);
  EXPECT_EQ(read_bytes(file("Q1.IN1")), expected);
}

TEST_F(WriteCommand, AWriteThatFailsPartWayStillAsksEveryWidthBeforeItReports) {
  open_question(question::ItemList(with_many_reals()));
  write_bytes(file("Q1.IN1"), "old\r\n");
  std::string keys = "Enter y";
  for (int n = 0; n < 3000 + 2; ++n) keys += " Enter";
  {
    // Far below the size of the text, which is over a million bytes. The block ends the limit
    // before the results are checked.
    const testing_support::FileSizeLimit limit(100'000);
    write(keys + " x");
  }
  const tk::Screen& error = backend.at_key().back();
  EXPECT_NE(text_at(error, 2, 5, 77).find("File too large"), std::string::npos) << row(error, 5);
  // The last screen is the error, closed by x, so the one before it shows the last question asked.
  EXPECT_NE(row(backend.at_key().end()[-2], 4).find("of real variable"), std::string::npos)
      << "the last width was asked before the error";
  EXPECT_EQ(read_bytes(file("Q1.IN1")), "old\r\n");
  EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q1.IN1"}) << "no temporary file is left";
}

TEST_F(WriteCommand, AFailedWriteReportsFileAndReasonAndKeepsTheOldFileAndTheQuestion) {
  // Long enough that the message cannot fit in the 77 columns of the prompt line.
  const std::string long_dir = dir.path().string() + "/" + std::string(120, 'd') + "/";
  const std::string here = dir.path().string() + "/";
  enum class Target { old_file, protected_file, directory, fifo };
  // The keys after the name show how far each case gets. A missing directory and a directory as
  // target fail with no Replace question; the protected file, the FIFO and the locked directory
  // fail right after the yes; only the size limit lets both widths be asked first.
  const struct {
    const char* name;
    std::string directory;      // the question's directory
    Target target;              // what stands at Q2.IN1
    bool root_rights;           // root keeps its right to write any file
    rlim_t size_limit;          // 0 for none
    bool locked;                // the directory takes no new file
    std::string keys_after_name;  // between the name and the key that closes the error
    std::string reason;
  } cases[] = {
      {"missing directory", here + "gone/", Target::old_file, false, 0, false, "", "No such file or directory"},
      {"long missing directory", long_dir, Target::old_file, false, 0, false, "", "No such file or directory"},
      {"full disk", here, Target::old_file, false, 64, false, " y Enter Enter", "File too large"},
      // No Replace question whose yes could never work.
      {"target is a directory", here, Target::directory, false, 0, false, "", "Is a directory"},
      {"write-protected file", here, Target::protected_file, false, 0, false, " y", "Permission denied"},
      // The mode bits decide, whatever rights root has.
      {"write-protected file, root keeping its rights", here, Target::protected_file, true, 0, false, " y",
       "Permission denied"},
      {"a FIFO", here, Target::fifo, false, 0, false, " y", "Not a regular file"},
      {"directory without write permission", here, Target::old_file, false, 0, true, " y", "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all also takes away the directory an earlier case made.
    fs::remove_all(file("Q2.IN1"));
    if (c.target == Target::directory)
      fs::create_directory(file("Q2.IN1"));
    else if (c.target == Target::fifo)
      ASSERT_EQ(::mkfifo(file("Q2.IN1").c_str(), 0666), 0);
    else
      write_bytes(file("Q2.IN1"), "old\r\n");
    if (c.target == Target::protected_file) fs::permissions(file("Q2.IN1"), fs::perms::owner_read | fs::perms::group_read);
    const fs::file_type before = fs::symlink_status(file("Q2.IN1")).type();
    // Loads the question afresh, so each case starts with the name Q1 in its own directory.
    open_question(question::ItemList(worked_example()), c.directory);
    const int bells = backend.bells();
    {
      // Optional, so that each restriction is set only for the cases that want it and ends with
      // the block.
      std::optional<testing_support::FileSizeLimit> limit;
      if (c.size_limit != 0) limit.emplace(c.size_limit);
      std::optional<testing_support::PermissionsBind> permissions;
      if (!c.root_rights) permissions.emplace();
      // Names in the directory can still be looked up, but no file can be made in it.
      if (c.locked) fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
      write("Bksp Bksp Q2 Enter" + c.keys_after_name + " x");
      // Given back before the checks, and so that the next case can replace Q2.IN1 and the
      // directory can be removed at the end.
      fs::permissions(dir.path(), fs::perms::owner_all);
    }
    const std::string target = c.directory + "Q2.IN1";
    const std::string band = text_at(backend.at_key().back(), 2, 5, 77);
    std::string expected = "Cannot write " + target + ": " + c.reason;
    // A message too long for the line keeps its end, where the file name and reason are: 16
    // characters of "Cannot write ..." and the last 61 make 77. For the long directory those 61
    // are 27 of the d's, "/Q2.IN1" and the reason with its colon and blank.
    if (expected.size() > 77) {
      EXPECT_EQ(band.substr(0, 16), "Cannot write ...");
      expected = expected.substr(expected.size() - 61);
    }
    EXPECT_NE(band.find(expected), std::string::npos) << band;
    EXPECT_EQ(backend.bells(), bells + 1);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"Q2.IN1"}) << "no temporary file is left";
    EXPECT_EQ(fs::symlink_status(file("Q2.IN1")).type(), before);
    // Only a regular file is read back; reading the FIFO would wait for a writer.
    if (before == fs::file_type::regular) {
      EXPECT_EQ(read_bytes(file("Q2.IN1")), "old\r\n");
    }
    // Q2 was typed and accepted, yet the name changes only with a successful write.
    EXPECT_EQ(document.QUESTION_NAME, "Q1");
    EXPECT_EQ(document.Q_FILENAME, c.directory + "Q1.LIB");
    expect_question_unchanged();
  }
}

TEST(WriteFromTheMenu, FileWriteWritesTheQuestionAndTheMenuComesBack) {
  KUUTILS::use_settings(KUPROCS::kQuillDialogs);
  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
  // The question has no items, so no width is asked, and x closes the message about the missing
  // answer line. Enter accepts the offered q1 without retyping it, which keeps it in lower case.
  backend.type("q1 Enter Esc f w Enter x");
  EXPECT_THROW(KUPROCS::MainLoop(document).run(), tk::ScriptExhausted);
  EXPECT_EQ(document.QUESTION_NAME, "q1") << "only typed letters are upper-cased";
  const std::string text = read_bytes(dir.path() / "q1.IN1");
  EXPECT_TRUE(text.starts_with("PROCEDURE Init_Question;\r\n\r\nBEGIN\r\n")) << text;
  EXPECT_TRUE(text.ends_with("\r\n{$ENDIF }\r\n\r\nEND {of .IN1};\r\n")) << text;
  EXPECT_EQ(row(backend.at_key().back(), 2), "│ File  Create    Edit      Delete    List      Exchange│");
}

}  // namespace
