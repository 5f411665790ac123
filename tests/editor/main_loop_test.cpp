// quill's start-up, menu cycles, help line and the whole-question commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/settings.h"
#include "editor/dialog_settings.h"
#include "editor/main_loop.h"
#include "editor/main_menu.h"
#include "question/question_document.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace fs = std::filesystem;

namespace {

using testing_support::row;
using testing_support::rows_match;
using testing_support::text_at;

// The columns used in the tests below count from 1 across this row: the frame is column 1, File
// starts at 3, Create at 9, Edit at 19, Delete at 29, List at 39 and Exchange at 49. Changing a
// gap between items moves the columns those tests read.
const std::string kMenuBar = "│ File  Create    Edit      Delete    List      Exchange│";

// Each key name brings its own leading space, so the result can follow another key name directly;
// for zero it is empty.
std::string backspaces(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += " Bksp";
  return keys;
}

// Runs a whole quill on scripted keys in a temporary directory. A test types the keys, lets the
// loop use them up, then reads the screens the backend recorded at each key wait.
class QuillFlow : public ::testing::Test {
 protected:
  QuillFlow() { KUUTILS::use_settings(KUPROCS::kQuillDialogs); }

  // Runs quill on the keys; true when it ended through Quit, false when the keys ran out first.
  bool run(std::string_view keys) {
    // Running out of keys is the normal end of most scripts here: the exception leaves the loop at
    // the wait for the next key, so the state can be examined there.
    backend.type(keys);
    try {
      loop.run();
      return true;
    } catch (const tk::ScriptExhausted&) {
      return false;
    }
  }
  // Screen n is the one shown while key n, counted from 0, was awaited. A typed name counts one
  // key for each character: in "Q1 Enter Right c", screen 4 is what Right left behind, seen before
  // c.
  const tk::Screen& screen_at(std::size_t key) const { return backend.at_key().at(key); }
  // When a script runs out, the unanswered wait is recorded too, so this is the screen after the
  // last key took effect.
  const tk::Screen& last_screen() const { return backend.at_key().back(); }
  std::string help_line(const tk::Screen& s) const { return row(s, 24); }

  // Members are built in this order and destroyed in reverse: crt needs backend, and loop works on
  // document, so each must come after what it uses.
  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
  KUPROCS::MainLoop loop{document};
};

TEST_F(QuillFlow, StartsWithTheNamingPopupThenTheMenuAndItsHelpLine) {
  EXPECT_FALSE(run("q1 Enter"));
  EXPECT_EQ(text_at(screen_at(0), 36, 4, 9), " Opening ");
  EXPECT_EQ(text_at(screen_at(0), 2, 5, 33), " What name will this program use?");
  const tk::Screen& menu = last_screen();
  EXPECT_TRUE(rows_match(menu, 1, {"╒═══════════════════════════════════════════════════════╕", kMenuBar,
                                   "╘═══════════════════════════════════════════════════════╛"}));
  EXPECT_EQ(help_line(menu), "Manipulation of disk based items.");
  // An ASSERT, so that a wrong colour stops the test at the first bad column instead of reporting
  // up to 80 of them.
  for (int x = 1; x <= 80; ++x) ASSERT_EQ(menu.at(x, 24).attr, 0x1E) << "column " << x;
  EXPECT_EQ(menu.at(4, 2).attr, KUPROCS::MENUCOLORS.SELITEMCOLOR) << "File is highlighted";
  EXPECT_EQ(menu.at(3, 2).attr, KUPROCS::MENUCOLORS.ALTSELITEMCOLOR) << "with its hot letter";
  EXPECT_EQ(menu.at(9, 2).attr, KUPROCS::MENUCOLORS.PROITEMCOLOR) << "Create is protected";
  EXPECT_EQ(document.QUESTION_NAME, "q1") << "the name keeps the case it was typed in";
  EXPECT_EQ(document.QUESTION_DIRECTORY, dir.path().string() + "/");
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/q1.LIB");
  EXPECT_EQ(document.QUESTION_EXT, ".LIB");
  EXPECT_EQ(loop.QUESTION_PATH, dir.path().string());
  EXPECT_FALSE(document.QUESTION_SAVED);
  EXPECT_TRUE(document.ZELLINES.empty());
}

// The x already typed is dropped with the popup. The file name is still put together from
// directory, empty name and extension, which gives "/.LIB" at its end.
TEST_F(QuillFlow, EscAtTheNamingPromptLeavesTheNameEmpty) {
  EXPECT_FALSE(run("x Esc"));
  EXPECT_EQ(document.QUESTION_NAME, "");
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/.LIB");
}

TEST_F(QuillFlow, InTheRootDirectoryTheQuestionFileHasNoDoubledSeparator) {
  // The loop already exists when the directory changes, so this also shows that the start-up reads
  // the current directory when it runs. The root already ends in a separator, and a second one
  // would give "//Q1.LIB".
  fs::current_path("/");
  EXPECT_FALSE(run("Q1 Enter"));
  EXPECT_EQ(document.QUESTION_NAME_STRING, "/Q1.LIB");
}

// Esc runs no command, yet it ends the first cycle: the same Right that found nothing before it
// reaches Create after it.
TEST_F(QuillFlow, FirstCycleProtectsTheItemCommandsUntilItEndsInAnyWay) {
  EXPECT_FALSE(run("Q1 Enter Right c Esc Right"));
  const tk::Screen& first = screen_at(4);  // after Right in the first cycle
  EXPECT_EQ(help_line(first), "Manipulation of disk based items.") << "Right finds nothing but File to move to";
  // Each column falls on the second letter of one item, Create to Exchange, clear of the hot
  // letter, which can have a colour of its own.
  for (int x : {10, 20, 30, 40, 50}) EXPECT_EQ(first.at(x, 2).attr, KUPROCS::MENUCOLORS.PROITEMCOLOR) << x;
  EXPECT_EQ(backend.bells(), 1) << "the hot key of a protected item rings the bell";
  EXPECT_EQ(help_line(last_screen()), "Integer, Real, String, Errors, Questions and Answer generation.");
  EXPECT_EQ(last_screen().at(10, 2).attr, KUPROCS::MENUCOLORS.SELITEMCOLOR);
}

const std::string kFirstMenuNote = " Press Esc to leave this first menu; then every command is offered.";
const std::string kKeysRow = " F1 Help  F9 Check";

TEST_F(QuillFlow, AProtectedItemTriedInAFirstCycleSaysHowToLeaveItUntilTheNextKey) {
  // c and a click on Create after the name typed at start-up; f w after a confirmed New.
  backend.type("Q1 Enter c Right z");
  // The click goes in as an event between two typed parts, and the queue keeps that order. Column
  // 10 of row 2 lies inside Create.
  backend.push(tk::KeyEvent{tk::MOUSELFT, 10, 2});
  backend.type("Esc Esc f n y Q2 Enter f w Esc");
  // The script is already queued, so the empty string adds no keys and just starts the loop.
  EXPECT_FALSE(run(""));
  // Keys 3 to 6 are c, Right, z and the click, so their effects are on screens 4 to 7. Write's w
  // is key 16, seen on screen 17, inside the new first cycle that the confirmed New began.
  const struct {
    std::size_t key;
    const std::string& row_25;
    const char* after;
  } cases[] = {{4, kFirstMenuNote, "c"},         {5, kKeysRow, "the next key"},
               {6, kKeysRow, "a letter of no item"}, {7, kFirstMenuNote, "a click on Create"},
               {8, kKeysRow, "Esc"},               {17, kFirstMenuNote, "Write's w after New"},
               {18, kKeysRow, "Esc"}};
  for (const auto& c : cases) EXPECT_EQ(row(screen_at(c.key), 25), c.row_25) << c.after;
  // One bell each for c, z, the click on Create and w. A letter of no item rings as well, but
  // brings up no note.
  EXPECT_EQ(backend.bells(), 4);
  EXPECT_EQ(row(tk::screen(), 25), kKeysRow) << "the note is shown over the screen, which keeps its row";
}

TEST_F(QuillFlow, ANewQuestionNamedBeforehandOffersEveryCommandInItsFirstMenu) {
  question::Opening opening;
  opening.kind = question::Opening::Kind::new_named;
  opening.name = "AREA";
  opening.directory = dir.path().string() + "/";
  backend.type("c");
  // Called directly because the fixture's run() takes no opening. With the name given there is no
  // naming popup, so c is the first key the menu reads, and it opens Create at once.
  EXPECT_THROW(loop.run(std::move(opening)), tk::ScriptExhausted);
  EXPECT_NE(row(last_screen(), 5).find("(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion"), std::string::npos)
      << testing_support::dump(last_screen());
  EXPECT_EQ(backend.bells(), 0);
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/AREA.LIB");
}

TEST_F(QuillFlow, ANoteOnTwentyFourRowsStandsInPlaceOfTheHelpLineUntilTheNextKey) {
  // The Crt was built before the size changed, so it has to be initialised again to take up the 24
  // rows; there is then no row 25 for the note.
  backend.set_size(80, 24);
  tk::REINITCRT();
  EXPECT_FALSE(run("Q1 Enter c Right"));
  EXPECT_EQ(row(screen_at(4), 24), kFirstMenuNote);
  EXPECT_EQ(row(screen_at(5), 24), "Manipulation of disk based items.");
}

TEST_F(QuillFlow, FileSubmenuIsProtectedInTheFirstCycleExceptItsQuestionCommands) {
  EXPECT_FALSE(run("Q1 Enter f"));
  const tk::Screen& s = last_screen();
  EXPECT_EQ(row(s, 4), "│Load  New   Save     Save as  Write    Directory  Change  Quit │");
  // These are the first letters of Load, New, Directory, Change and Quit; 14, 23 and 32 below are
  // those of Save, Save as and Write.
  for (int x : {2, 8, 41, 52, 60}) EXPECT_NE(s.at(x, 4).attr, KUPROCS::MENUCOLORS.PROITEMCOLOR) << x;
  for (int x : {14, 23, 32}) EXPECT_EQ(s.at(x, 4).attr, KUPROCS::MENUCOLORS.PROITEMCOLOR) << x;
}

TEST_F(QuillFlow, ConfirmedNewProtectsTheNextCycleAgainDeclinedNewChangesNothing) {
  // Esc first ends the protected cycle, so the final Right would reach Create if New had not
  // brought the protection back. Screen 6 is the confirmation, waiting for the y.
  EXPECT_FALSE(run("Q1 Enter Esc f n y Q2 Enter Right"));
  EXPECT_EQ(help_line(last_screen()), "Manipulation of disk based items.");
  EXPECT_EQ(document.QUESTION_NAME, "Q2");
  EXPECT_EQ(text_at(screen_at(6), 2, 5, 19), " Are you sure? [N] ");
  EXPECT_EQ(text_at(screen_at(6), 24, 4, 32), " Re-Initializing entire system. ");
}

TEST_F(QuillFlow, DeclinedNewLeavesTheQuestionAndNoProtection) {
  // The prompt's default is N, so a bare Enter declines as well. The closing Right then reaches
  // Create, which a protected cycle would not allow.
  for (const char* answer : {"n", "Enter", "Esc"}) {
    backend.type(std::string("Q1 Enter Esc f n ") + answer + " Right");
    EXPECT_THROW(loop.run(), tk::ScriptExhausted);
    EXPECT_EQ(document.QUESTION_NAME, "Q1") << answer;
    EXPECT_EQ(help_line(last_screen()), "Integer, Real, String, Errors, Questions and Answer generation.") << answer;
  }
}

TEST_F(QuillFlow, HelpLineIsPaddedOverTheWholeRowSoNoLongerTextRemains) {
  // From Load, three presses of Right reach Save as, the fourth Write and the fifth Directory.
  // Directory's help has 17 characters and follows a much longer one, so 63 blanks must cover the
  // rest.
  EXPECT_FALSE(run("Q1 Enter Esc f Right Right Right Right Right"));
  EXPECT_EQ(help_line(screen_at(8)), "Save the question in memory under a new name on the disk.");
  EXPECT_EQ(help_line(screen_at(9)), "Create the Pascal text file (.IN1) for testing and overlaying.");
  EXPECT_EQ(help_line(last_screen()), "View a directory.");
  EXPECT_EQ(text_at(last_screen(), 1, 24, 80), "View a directory." + std::string(63, ' '));
}

TEST_F(QuillFlow, MainMenuHotKeysAreTheLowerCaseAOfSaveAsAndTheXOfExchange) {
  std::unique_ptr<tk::MENU> M;
  // The menu is built on its own, without the loop, so no first-cycle protection applies and c and
  // d can be chosen straight away.
  ASSERT_EQ(KUPROCS::INITMENU2(M), 0);
  // A letter is looked up in the menu that is open: d is Delete on the bar but Directory under
  // File, and c is Create or Change. Since e belongs to Edit, Exchange answers to x.
  const struct {
    const char* keys;
    std::uint32_t code;
  } cases[] = {{"f a", KUPROCS::MISAVE7}, {"F A", KUPROCS::MISAVE7},  {"x", KUPROCS::MIEXCHANGE13},
               {"e", KUPROCS::MIEDIT2}, {"f s", KUPROCS::MISAVE6},  {"f d", KUPROCS::MIDIRECTORY9},
               {"d", KUPROCS::MIDELETE3}, {"f c", KUPROCS::MICHANGE10}, {"c", KUPROCS::MICREATE1}};
  for (const auto& c : cases) {
    backend.type(c.keys);
    M->DRAW();
    M->PROCESS();
    M->ERASE();
    EXPECT_EQ(M->GETLASTCOMMAND(), tk::CCSELECT) << c.keys;
    EXPECT_EQ(M->MENUCHOICE(), c.code) << c.keys;
  }
}

TEST_F(QuillFlow, EscAtTheMenuRunsNothingAndTheMenuComesBack) {
  EXPECT_FALSE(run("Q1 Enter Esc Esc Esc"));
  EXPECT_EQ(row(last_screen(), 2), kMenuBar);
  EXPECT_FALSE(loop.FINISHED);
}

TEST_F(QuillFlow, QuitWithUnsavedChangesAsksAndOnlyAYesEnds) {
  // The field opens holding N. A typed y in either case replaces it, but Enter must confirm it; an
  // emptied field, an untouched one or Esc all stay in quill.
  const struct {
    const char* answer;
    bool ends;
  } cases[] = {{"y Enter", true}, {"Y Enter", true}, {"N Enter", false}, {"n Enter", false},
               {"Bksp Enter", false}, {"y Esc", false}, {"Esc", false}, {"Enter", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    backend.type(std::string("Q1 Enter Esc f q ") + c.answer);
    // Each case gets its own question and loop, so FINISHED and the name start afresh, while the
    // backend is shared. Every case uses up its keys, so none are left over for the next one.
    question::QuestionDocument question;
    KUPROCS::MainLoop quill(question);
    bool ended = true;
    try {
      quill.run();
    } catch (const tk::ScriptExhausted&) {
      ended = false;
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(quill.FINISHED, c.ends);
  }
  EXPECT_EQ(text_at(screen_at(6), 28, 4, 24), " Question Not Saved Yet ");
  EXPECT_EQ(text_at(screen_at(6), 2, 5, 19), " Quit Anyway (Y/N)N");
}

TEST_F(QuillFlow, QuitWithASavedQuestionEndsAtOnceAndDiscardsIt) {
  // The loop works on this same object, so assigning to it replaces the question the loop will
  // discard. A loaded question counts as saved, which is why Quit has nothing to ask.
  document = question::QuestionDocument::loaded({{'I', "I_A", "5"}}, "Q1.LIB");
  loop.run_command(KUPROCS::MIQUIT11);
  EXPECT_TRUE(loop.FINISHED);
  EXPECT_TRUE(document.ZELLINES.empty());
  EXPECT_TRUE(backend.at_key().empty()) << "nothing was asked";
}

TEST_F(QuillFlow, SaveAsShowsTheOldNameForcesUpperCaseAndEscKeepsTheName) {
  EXPECT_FALSE(run("Q1 Enter Esc f a Esc"));
  EXPECT_EQ(text_at(screen_at(6), 29, 4, 22), " Saving, old name =Q1 ");
  EXPECT_EQ(text_at(screen_at(6), 2, 5, 13), " New name =Q1");
  EXPECT_EQ(document.QUESTION_NAME, "Q1");
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/Q1.LIB");
  // Two backspaces clear the offered Q1. The script stops after the Enter that accepts the name,
  // and the document already carries it in capitals by then, unlike the start-up name, which keeps
  // its case.
  EXPECT_FALSE(run("Q1 Enter Esc f a Bksp Bksp quiz1 Enter"));
  EXPECT_EQ(document.QUESTION_NAME, "QUIZ1");
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/QUIZ1.LIB");
}

class ChangeDirectory : public QuillFlow {
 protected:
  // Starts quill as Q1, leaves the first cycle and opens Change with an emptied field.
  std::string change_to(const std::string& typed) {
    // The field opens on the old path with the cursor at its end, so it takes one backspace per
    // character; with fewer, the typed text would be joined to what remained. Counting bytes fits
    // a path of single-byte characters.
    const int old = static_cast<int>(dir.path().string().size());
    return "Q1 Enter Esc f c" + backspaces(old) + " \"" + typed + "\" Enter";
  }
};

TEST_F(ChangeDirectory, ToAMissingDirectoryReportsInvalidPathAndKeepsTheOldOne) {
  EXPECT_FALSE(run(change_to("/no/such/place") + " x"));
  // The last recorded screen is the wait after x, when the script had run out, so the message is
  // on the one before it.
  const tk::Screen& message = screen_at(backend.at_key().size() - 2);  // waiting for the x
  EXPECT_NE(row(message, 5).find("Invalid Path. Press any key..."), std::string::npos);
  EXPECT_EQ(loop.QUESTION_PATH, dir.path().string());
  EXPECT_EQ(document.QUESTION_NAME_STRING, dir.path().string() + "/Q1.LIB");
  EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(ChangeDirectory, ToAnExistingDirectoryRebuildsTheFileNameButNotTheQuestionDirectory) {
  fs::create_directory(dir.path() / "work");
  // A relative name is resolved against the current directory, and the full path is what gets
  // stored. QUESTION_DIRECTORY keeps the value from start-up.
  EXPECT_FALSE(run(change_to("work")));
  EXPECT_EQ(text_at(screen_at(6), 2, 5, 29), " Enter new Directory and Path");
  EXPECT_EQ(fs::current_path(), dir.path() / "work");
  EXPECT_EQ(loop.QUESTION_PATH, (dir.path() / "work").string());
  EXPECT_EQ(document.QUESTION_NAME_STRING, (dir.path() / "work").string() + "/Q1.LIB");
  EXPECT_EQ(document.QUESTION_DIRECTORY, dir.path().string() + "/");
}

TEST_F(ChangeDirectory, ADeepDirectoryShowsItsEndInTheHeaderAndStaysWholeInTheField) {
  const fs::path deep = dir.path() / std::string(70, 'd');
  fs::create_directory(deep);
  const std::string path = deep.string();
  // Guards the premise that the path is too long for the header: with a separator and 70 letters,
  // the temporary directory needs at least nine characters of its own.
  ASSERT_GT(path.size(), 79u);
  EXPECT_FALSE(run(change_to(deep.filename().string()) + " f c End Enter"));
  const tk::Screen& asked = screen_at(backend.at_key().size() - 3);  // the second Change, at its start
  // The header fills the border between its corners; the field opens on the end of the path.
  EXPECT_EQ(text_at(asked, 2, 4, 77), " Old Directory andPath = ..." + path.substr(path.size() - 48) + " ");
  EXPECT_EQ(text_at(asked, 2, 5, 29), " Enter new Directory and Path");
  // The prompt takes columns 2 to 30, so the field starts at 31 and shows 45 characters, with the
  // cursor just behind them at 76. Accepting this view with Enter must still store the whole path,
  // as checked below.
  EXPECT_EQ(text_at(asked, 31, 5, 45), path.substr(path.size() - 45));
  EXPECT_EQ(asked.cursor_x, 31 + 45);
  EXPECT_EQ(text_at(screen_at(backend.at_key().size() - 2), 31, 5, 45), path.substr(path.size() - 45)) << "after End";
  EXPECT_EQ(loop.QUESTION_PATH, path);
  EXPECT_EQ(fs::current_path(), deep);
  EXPECT_EQ(document.QUESTION_NAME_STRING, path + "/Q1.LIB");
}

TEST_F(ChangeDirectory, AnUpperCasedPathFindsTheDirectoryAsTheSystemNamesIt) {
  fs::create_directories(dir.path() / "Tests" / "week1");
  // The stored path takes the spelling found on disk, Tests/week1, and not the one typed.
  EXPECT_FALSE(run(change_to(dir.path().string() + "/tests/WEEK1")));
  EXPECT_EQ(loop.QUESTION_PATH, (dir.path() / "Tests" / "week1").string());
}

}  // namespace
