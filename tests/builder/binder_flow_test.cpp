// binder's run on the headless back end: the required files, the confirmation, the number of
// questions, the makefile, the question units and the make run.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "builder/dialog_settings.h"
#include "builder/kutest.h"
#include "builder/required_files.h"
#include "dialogs/settings.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/irregular_files.h"
#include "tests/support/kit_sample.h"
#include "tests/support/permissions.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;

using testing_support::row;
using testing_support::ScopedEnv;
using testing_support::text_at;

// Keeps every screen that reached the terminal, not only those shown while a key was awaited.
class PresentRecorder : public tk::HeadlessBackend {
 public:
  // The base class runs first so that its own record of screens stays complete, then a copy is
  // kept. Tests search these copies for text that was on the terminal at a moment when binder was
  // not waiting for a key.
  void present(const tk::Screen& s) override {
    HeadlessBackend::present(s);
    presented.push_back(s);
  }
  std::vector<tk::Screen> presented;
};

// The fixture runs binder inside a temporary directory that is also the working directory, so bare
// file names in the tests land there. The order of the members matters: the old dialog settings
// are saved before the constructor's body replaces them, backend exists before crt takes a
// reference to it, and dir exists before path_ builds a PATH from it.
class BinderFlow : public ::testing::Test {
 protected:
  // The temporary bin directory comes first on PATH, so a test can place a file there to have it
  // found along PATH instead of in the working directory. The directory itself is created only in
  // the body, after PATH already names it.
  BinderFlow() : path_("PATH", (dir.path() / "bin").string() + ":/usr/bin:/bin") {
    KUUTILS::use_settings(KUTEST::kBinderDialogs);
    fs::create_directory(dir.path() / "bin");
  }
  // The dialog settings are global to the process, so they are put back for whichever test runs
  // next.
  ~BinderFlow() override { KUUTILS::use_settings(dialogs_before_); }

  void make_required_files() {
    // One line of text is enough for these tests, which need the files to be found and not to be
    // usable.
    for (const std::string& name : KUTEST::REQUIRED_FILES) std::ofstream(name) << "stand-in\n";
  }
  // Runs binder on the keys: "ended" when MAIN returned, "exit N" when the program ended with
  // code N, "waiting" when the keys ran out first.
  std::string run(std::string_view keys, bool check_questions = true) {
    // Screens recorded by backend add up over several runs within one test, so an index from an
    // earlier run stays valid and a later run starts at the current size of at_key().
    backend.type(keys);
    try {
      KUTEST::MAIN(check_questions);
      return "ended";
    } catch (const tk::ScriptExhausted&) {
      return "waiting";
    } catch (const tk::ProgramExit& e) {
      // exit_line changes only here. After a run that returned or ran out of keys it still holds
      // the line of an earlier exit.
      exit_line = e.line();
      return "exit " + std::to_string(e.code());
    }
  }
  // Index 0 is the screen that stood when the first key was awaited, so index n shows the effect
  // of the n keys before it. For "y 2 Enter", index 3 is what Enter led to. The wait at which the
  // keys ran out is recorded too, which is why last_screen() shows the open question after
  // "waiting".
  const tk::Screen& screen_at(std::size_t key) const { return backend.at_key().at(key); }
  const tk::Screen& last_screen() const { return backend.at_key().back(); }
  // Whether row `y` of a screen shown while waiting for a key held `text`.
  bool shown_with(int y, const std::string& text) const {
    return std::any_of(backend.at_key().begin(), backend.at_key().end(),
                       [&](const tk::Screen& s) { return row(s, y).find(text) != std::string::npos; });
  }

  // Initialised before the constructor's body runs, so this holds the settings from before the
  // fixture changed them.
  const KUUTILS::DialogSettings dialogs_before_ = KUUTILS::settings();
  testing_support::TempDir dir;
  PresentRecorder backend;
  tk::Crt crt{backend};
  std::string exit_line;

 private:
  ScopedEnv path_;
};

// TPC.EXE lies in the working directory and is reported by its bare name, TPC.CFG lies along PATH
// and is reported with its full path. BOX.TPU is nowhere, so the search stops there.
TEST_F(BinderFlow, StopsAtTheFirstMissingFileAfterReportingTheOnesFound) {
  std::ofstream("TPC.EXE") << "x";
  std::ofstream(dir.path() / "bin" / "TPC.CFG") << "x";
  EXPECT_EQ(run("Enter"), "exit 1");
  const tk::Screen& s = screen_at(0);
  EXPECT_EQ(text_at(s, 2, 10, 24), "TPC.EXE found....TPC.EXE");
  // The width is the 17 characters of "TPC.CFG found...." plus the length of the path, which
  // differs with each temporary directory.
  EXPECT_EQ(text_at(s, 2, 11, 17 + static_cast<int>((dir.path() / "bin/TPC.CFG").string().size())),
            "TPC.CFG found...." + (dir.path() / "bin/TPC.CFG").string());
  // The third row is still blank: the missing file gets a message in the dialog and no progress
  // line.
  EXPECT_EQ(text_at(s, 2, 12, 10), "          ");
  EXPECT_NE(row(s, 5).find("Could not find BOX.TPU aborting. Press any key..."), std::string::npos);
  EXPECT_EQ(text_at(s, 1, 9, 2), "┌─") << "the progress window has a single-line frame";
  EXPECT_EQ(backend.at_key().size(), 1u);
  EXPECT_EQ(row(tk::screen(), 11), "") << "the window is closed and the screen cleared";
  EXPECT_EQ(exit_line, "To start a test here from the example kit: binder --init") << "on standard output";
}

// The required files are created first, in the directory that is then left, so the test depends on
// the lost directory and not on a setup without files. A single recorded wait shows that the
// message is the last thing the user sees.
TEST_F(BinderFlow, AWorkingDirectoryThatIsGoneIsReportedAndEndsTheProgram) {
  make_required_files();
  dir.enter_removed_directory();
  EXPECT_EQ(run("x"), "exit 1");
  ASSERT_EQ(backend.at_key().size(), 1u) << "nothing is offered after it";
  EXPECT_NE(row(screen_at(0), 5).find("Path not found. Press any key..."), std::string::npos) << row(screen_at(0), 5);
}

// The first key is awaited only after all the lines are written, so at_key() could not tell lines
// shown one by one from lines shown together. The test therefore searches presented.
TEST_F(BinderFlow, EachProgressLineReachesTheTerminalAsItIsWritten) {
  make_required_files();
  EXPECT_EQ(run("n"), "ended");
  for (std::size_t i = 0; i < KUTEST::REQUIRED_FILES.size(); ++i) {
    const std::string& name = KUTEST::REQUIRED_FILES[i];
    const int y = 10 + static_cast<int>(i);
    const bool shown_alone = std::any_of(backend.presented.begin(), backend.presented.end(), [&](const tk::Screen& s) {
      // File i belongs on row 10 + i. A screen counts only if that row holds the finished line and
      // the row below does not yet say "found". The name appears twice because the file lies in
      // the working directory.
      return row(s, y).find(name + " found...." + name) != std::string::npos && row(s, y + 1).find("found") == std::string::npos;
    });
    EXPECT_TRUE(shown_alone) << name << " was not shown before the next line was written";
  }
}

// A refusal is a normal return from MAIN, not an exit with a code. Enter takes the default N, and
// "y" acts at once, without an Enter after it.
TEST_F(BinderFlow, OnlyYesAtTheConfirmationGoesOn) {
  make_required_files();
  for (const char* answer : {"Enter", "n", "Esc"}) EXPECT_EQ(run(answer), "ended") << answer;
  // The width is one leading blank, the path, and the 16 characters of ", Continue? [N] ". Index 0
  // belongs to the first of the three runs.
  EXPECT_EQ(text_at(screen_at(0), 10, 5, 1 + static_cast<int>(dir.path().string().size()) + 16),
            " " + dir.path().string() + ", Continue? [N] ");
  EXPECT_EQ(run("y"), "waiting");
  EXPECT_NE(row(last_screen(), 5).find("Enter a number[1..9]4"), std::string::npos);
}

// CP437 has É and é but no euro sign, so the euro sign is shown as ■. The directory is entered
// before the required files are made, because they are looked for in the working directory.
TEST_F(BinderFlow, TheWorkingDirectoryIsShownInCp437) {
  fs::create_directory(dir.path() / "€ Été");
  fs::current_path(dir.path() / "€ Été");
  make_required_files();
  EXPECT_EQ(run("Enter"), "ended");
  EXPECT_NE(row(screen_at(0), 5).find(" " + dir.path().string() + "/■ Été, Continue? [N] "), std::string::npos);
}

// The long middle part gives way to "..." and the last directory name stays. The text takes 1 + 9
// + 16 = 26 of the 51 columns checked, and the remaining 25 must be blank, so nothing of the
// longer path is left behind.
TEST_F(BinderFlow, ALongWorkingDirectoryIsShortenedSoThatTheQuestionShowsWhole) {
  const fs::path deep = dir.path() / std::string(40, 'd') / "week1";
  fs::create_directories(deep);
  fs::current_path(deep);
  make_required_files();
  EXPECT_EQ(run("n"), "ended");
  EXPECT_EQ(text_at(screen_at(0), 10, 5, 51), " .../week1, Continue? [N] " + std::string(25, ' '));
}

// Four answers are turned down: 0, a letter, a blank and an empty field. The count is asked at key
// 1, and each refused answer costs two keys, so it is asked again at keys 3, 5, 7 and 9. The last
// answer, 9, replaces the offered 4 and is accepted.
TEST_F(BinderFlow, TheCountIsAskedAgainWithFourUntilItIsOneToNine) {
  make_required_files();
  EXPECT_EQ(run("y 0 Enter a Enter Space Enter Bksp Enter 9 Enter"), "waiting");
  for (std::size_t key : {3u, 5u, 7u, 9u})
    EXPECT_NE(row(screen_at(key), 5).find("Enter a number[1..9]4"), std::string::npos) << key;
  EXPECT_NE(row(last_screen(), 5).find("File name for question number TESTRUN: TESTRUN9"), std::string::npos)
      << "no makefile TESTRUN9 anywhere";
}

// The makefile's name is TESTRUN followed by the count. Since TESTRUN3 is found through PATH, the
// next question is already the prototype of question 1, with PROTOTYP offered as its name.
TEST_F(BinderFlow, AMakefileAlongPathNeedsNoDialog) {
  make_required_files();
  std::ofstream(dir.path() / "bin" / "TESTRUN3") << "all:\n";
  EXPECT_EQ(run("y 3 Enter"), "waiting");
  EXPECT_NE(row(last_screen(), 5).find("File name for question number 1PROTOTYP"), std::string::npos);
}

// Adds the example kit to the working directory, so a run can get as far as make. COMSPEC names a
// script that stands in for the command shell and records how it was called, so no real make is
// started.
class BinderWithKit : public BinderFlow {
 protected:
  BinderWithKit() : comspec_("COMSPEC", (dir.path() / "bin" / "recorder.sh").string()) {
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), dir.path() / entry.path().filename());
    // printf repeats its format for each argument, so every argument ends in "|" and one holding
    // blanks can be told from two. The working directory follows on the same line. The temporary
    // stream is closed at the end of the statement, before anything tries to execute the script.
    std::ofstream(dir.path() / "bin" / "recorder.sh") << "#!/bin/sh\nprintf '%s|' \"$@\" > made.txt\npwd >> made.txt\n";
    fs::permissions(dir.path() / "bin" / "recorder.sh", fs::perms::owner_all);
  }
  // The fixture units hold a placeholder because the include file's full path differs with each
  // temporary directory. Only the first occurrence is replaced, and a fixture without the
  // placeholder makes replace throw std::out_of_range.
  std::string expected_unit(int n) const {
    std::string text = read_bytes(QB_KIT_FIXTURES "/sample_q" + std::to_string(n) + "ovr.pas");
    const std::string placeholder = "@IN1_PATH@";
    return text.replace(text.find(placeholder), placeholder.size(), (dir.path() / "SAMPLE.IN1").string());
  }

 private:
  ScopedEnv comspec_;
};

// After the count, each question takes two Enters, one for the prototype and one for the include
// file. Question 2's prototype is therefore asked at key 5, when question 1's "uses" line is
// already in the progress window.
TEST_F(BinderWithKit, WritesEachQuestionsUnitAndRunsMakeOnTheMakefileForTheCount) {
  // This empty line answers "Press <ENTER>...", which binder prints on the console after make.
  // Runs that get as far as make need one such line each.
  backend.add_console_line("");
  EXPECT_EQ(run("y 2 Enter Enter Enter Enter Enter"), "ended");
  EXPECT_EQ(read_bytes("Q1OVR.PAS"), expected_unit(1));
  EXPECT_EQ(read_bytes("Q2OVR.PAS"), expected_unit(2));
  // The shell gets two arguments, -c and the whole make command as one string, and it runs in the
  // directory binder was started from.
  EXPECT_EQ(read_bytes("made.txt"), "-c|make -fTESTRUN2|" + dir.path().string() + "\n");
  EXPECT_EQ(backend.console_output(), "Press <ENTER>...");
  const tk::Screen& second_prototype = screen_at(5);
  EXPECT_NE(row(second_prototype, 5).find("File name for question number 2PROTOTYP"), std::string::npos);
  EXPECT_EQ(text_at(second_prototype, 2, 10, 15 + static_cast<int>((dir.path() / "SAMPLE.IN1").string().size())),
            "Q1OVR.PAS uses " + (dir.path() / "SAMPLE.IN1").string());
}

// The .SAV file of question 1 goes because its unit is new. The one of question 2 stays because
// only one question is bound. No key is awaited after the removal, so its message is looked for
// among the presented screens.
TEST_F(BinderWithKit, ASavFileThatNoLongerFitsItsQuestionIsRemovedOnceTheUnitsAreInPlace) {
  testing_support::write_bytes("Q1.SAV", "7\n1.75\napples\n");
  testing_support::write_bytes("Q2.SAV", "of a question this test does not have\n");
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Enter"), "ended");
  EXPECT_FALSE(fs::exists("Q1.SAV"));
  EXPECT_TRUE(fs::exists("Q2.SAV"));
  const bool reported = std::any_of(backend.presented.begin(), backend.presented.end(), [](const tk::Screen& s) {
    return text_at(s, 2, 12, 32) == "Q1.SAV removed: Q1OVR.PAS is new" && row(s, 10).find("Q1OVR.PAS uses ") != std::string::npos &&
           text_at(s, 2, 11, 35) == "Checking question 1 (SAMPLE.IN1)...";
  });
  EXPECT_TRUE(reported) << "in the progress window, after the unit and its check";

  // Bound again with the same question, the values a student drew since are kept.
  testing_support::write_bytes("Q1.SAV", "7\n1.75\napples\n");
  // The time is set well after the include file's, so the outcome does not hang on how finely the
  // file system records times.
  fs::last_write_time("Q1.SAV", fs::last_write_time("SAMPLE.IN1") + std::chrono::seconds(5));
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Enter"), "ended");
  EXPECT_TRUE(fs::exists("Q1.SAV"));
}

// Neither a refusal at the start nor a failure late in the run may cost the student's saved
// values. A directory standing at Q2OVR.PAS makes the second unit impossible after question 1 has
// already been answered.
TEST_F(BinderWithKit, ARefusalOrAFailureRemovesNoSavFile) {
  testing_support::write_bytes("Q1.SAV", "7\n1.75\napples\n");
  EXPECT_EQ(run("n"), "ended");
  EXPECT_TRUE(fs::exists("Q1.SAV"));
  // Question 1's unit could be written, question 2's cannot be.
  fs::create_directory("Q2OVR.PAS");
  EXPECT_EQ(run("y 2 Enter Enter Enter Enter Enter x"), "exit 1");
  EXPECT_NE(row(last_screen(), 5).find("Failed to Create Q2OVR.PAS"), std::string::npos) << row(last_screen(), 5);
  EXPECT_FALSE(fs::exists("Q1OVR.PAS")) << "no unit is written unless all are";
  EXPECT_TRUE(fs::exists("Q1.SAV"));
}

// The file list shows café.IN1 before €uro.IN1, so question 1 needs Right to reach the second
// entry and question 2 takes the first. The units must hold the UTF-8 bytes of the names, while
// the screen shows ■ for the euro sign.
TEST_F(BinderWithKit, AnIncludeFileNamedInUtf8IsIncludedByItsBytesOnDiskAndShownInCp437) {
  fs::rename("SAMPLE.IN1", "€uro.IN1");
  fs::copy_file("€uro.IN1", "café.IN1");
  backend.add_console_line("");
  EXPECT_EQ(run("y 2 Enter Enter Enter Right Enter Enter Enter Enter"), "ended");
  const std::string unit = read_bytes("Q1OVR.PAS");
  EXPECT_NE(unit.find("\r\n{$I " + dir.path().string() + "/€uro.IN1}\r\n"), std::string::npos) << unit;
  EXPECT_TRUE(shown_with(12, " café.IN1  ■uro.IN1 "));
  EXPECT_TRUE(shown_with(10, "Q1OVR.PAS uses " + dir.path().string() + "/■uro.IN1"));
  EXPECT_NE(read_bytes("Q2OVR.PAS").find("{$I " + dir.path().string() + "/café.IN1}"), std::string::npos);
}

// Rewriting the script keeps its execute permission. Make's status 2 appears in the message, but
// binder itself ends with 1. The unit stays, since it was put in place before make ran.
TEST_F(BinderWithKit, AFailedMakeIsReportedAndEndsTheProgramWithOne) {
  std::ofstream(dir.path() / "bin" / "recorder.sh") << "#!/bin/sh\nexit 2\n";
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Enter x"), "exit 1");
  EXPECT_NE(row(last_screen(), 5).find("make failed, exit status 2. Press any key..."), std::string::npos)
      << row(last_screen(), 5);
  EXPECT_TRUE(fs::exists("Q1OVR.PAS"));
}

// A path with a blank or an apostrophe is written between apostrophes in the include directive,
// and an apostrophe within it is doubled, so Tom's becomes Tom''s. The kit is copied again because
// binder looks for its files in the new working directory.
TEST_F(BinderWithKit, AnIncludeFileOnAPathWithABlankOrAnApostropheIsIncludedQuoted) {
  const fs::path odd = dir.path() / "My Tests" / "Tom's";
  fs::create_directories(odd);
  for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), odd / entry.path().filename());
  fs::current_path(odd);
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Enter"), "ended");
  EXPECT_NE(read_bytes("Q1OVR.PAS").find("\r\n{$I '" + dir.path().string() + "/My Tests/Tom''s/SAMPLE.IN1'}\r\n"),
            std::string::npos)
      << read_bytes("Q1OVR.PAS");
}

TEST_F(BinderWithKit, AnIncludeFileWhoseNameHoldsABraceIsRefusedAndAskedForAgain) {
  fs::copy_file("SAMPLE.IN1", "B.IN1");
  for (const char* folder : {"w}", "w{"}) {
    SCOPED_TRACE(folder);
    fs::current_path(dir.path());
    const fs::path odd = dir.path() / folder;
    fs::create_directory(odd);
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT)) fs::copy(entry.path(), odd / entry.path().filename());
    fs::current_path(odd);
    backend.add_console_line("");
    // The screens of the first folder's run are still in the list, so the second run's indexes
    // count from here. Five keys lead to the refusal at start + 5, "x" dismisses it, and the
    // question returns at start + 6.
    const std::size_t start = backend.at_key().size();
    // The five Bksp clear the offered "*.IN1". The extension need not be typed: B is taken as
    // B.IN1.
    EXPECT_EQ(run("y 1 Enter Enter Enter x Bksp Bksp Bksp Bksp Bksp ../B Enter"), "ended");
    const tk::Screen& refused = screen_at(start + 5);
    EXPECT_NE(row(refused, 5).find("Cannot include "), std::string::npos) << row(refused, 5);
    EXPECT_NE(row(refused, 5).find(std::string(folder) + "/SAMPLE.IN1: its name holds " + folder[1]), std::string::npos)
        << row(refused, 5);
    EXPECT_NE(row(screen_at(start + 6), 5).find("To be used instead of INITQUES.IN1: *.IN1"), std::string::npos);
    EXPECT_NE(read_bytes("Q1OVR.PAS").find("\r\n{$I " + (dir.path() / "B.IN1").string() + "}\r\n"), std::string::npos)
        << read_bytes("Q1OVR.PAS");
  }
}

// The two prototypes fail for different reasons, and the status in the message tells them apart.
// LARGE.PAS has 300 lines of 251 bytes, 75,300 in all, and is too large. LOCKED.PAS is small but
// has no read permission.
TEST_F(BinderWithKit, APrototypeThatCannotBeReadEndsTheProgramWithItsStatus) {
  std::string too_large;
  for (int i = 0; i < 300; ++i) too_large += std::string(250, 'x') + '\n';
  testing_support::write_bytes("LARGE.PAS", too_large);
  testing_support::write_bytes("LOCKED.PAS", "unit PROTOovr;\r\n");
  fs::permissions("LOCKED.PAS", fs::perms::none);
  // The eight Bksp clear the offered name PROTOTYP before the other name is typed.
  const struct {
    const char* keys;
    const char* status;
  } cases[] = {{"y 1 Enter Bksp Bksp Bksp Bksp Bksp Bksp Bksp Bksp LARGE Enter x", "2002"},
               {"y 1 Enter Bksp Bksp Bksp Bksp Bksp Bksp Bksp Bksp LOCKED Enter x", "5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // Makes the permission bits count even when the tests run as root, who could otherwise read
    // LOCKED.PAS.
    const testing_support::PermissionsBind permissions;
    EXPECT_EQ(run(c.keys), "exit 1");
    EXPECT_NE(row(last_screen(), 5).find(std::string("Failed to Create StringArray, Status = ") + c.status),
              std::string::npos)
        << row(last_screen(), 5);
    EXPECT_NE(text_at(last_screen(), 1, 4, 61).find(" Catastrophic Error "), std::string::npos);
  }
}

TEST_F(BinderWithKit, APrototypeThatIsNoRegularFileEndsTheProgramWithoutWaitingOnIt) {
  fs::remove("PROTOTYP.PAS");
  testing_support::IrregularFiles special(dir.path(), "PROTOTYP.PAS");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    // In a child with an alarm clock, so that a read that waits on the file fails the test.
    EXPECT_TRUE(testing_support::returns_in_time([&] {
      return run("y 1 Enter Enter x") == "exit 1" &&
             row(last_screen(), 5).find("Failed to Create StringArray, Status = 5") != std::string::npos;
    }));
  }
}

// The refusal is not final: "x" dismisses the message, the question comes back with its offered
// pattern, and SAMPLE is accepted in the same run.
TEST_F(BinderWithKit, AnIncludeFileThatIsNoRegularFileIsRefusedAndAskedForAgain) {
  testing_support::IrregularFiles special(dir.path(), "F.IN1");
  for (std::size_t i = 0; i < testing_support::IrregularFiles::kinds().size(); ++i) {
    SCOPED_TRACE(testing_support::IrregularFiles::kinds()[i]);
    special.make(i);
    // Removed in each round so that the unit compared at the end was written by this round's run.
    fs::remove("Q1OVR.PAS");
    backend.add_console_line("");
    const std::string clear = " Bksp Bksp Bksp Bksp Bksp ";
    EXPECT_EQ(run("y 1 Enter Enter" + clear + "F Enter x" + clear + "SAMPLE Enter"), "ended");
    bool refused = false;
    for (const tk::Screen& s : backend.at_key())
      refused = refused || row(s, 5).find("F.IN1: Not a regular file") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(read_bytes("Q1OVR.PAS"), expected_unit(1));
  }
}

// Whatever stands in the unit's place must still be there afterwards, with the same type and, for
// a regular file, the same contents.
TEST_F(BinderWithKit, AUnitThatCannotBeCreatedEndsTheProgramAndAnEarlierUnitStays) {
  enum class Unit { old_file, protected_file, directory, fifo };
  const struct {
    const char* name;
    Unit unit;         // what stands at Q1OVR.PAS
    bool root_rights;  // root keeps its right to write any file
    bool locked;       // the working directory takes no new file
  } cases[] = {{"a directory in the unit's place", Unit::directory, false, false},
               {"a FIFO in the unit's place", Unit::fifo, false, false},
               {"a write-protected unit", Unit::protected_file, false, false},
               // The mode bits decide, whatever rights root has.
               {"a write-protected unit, root keeping its rights", Unit::protected_file, true, false},
               {"a directory without write permission", Unit::old_file, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before may have left a directory or a FIFO here, so the place is cleared whatever
    // its type.
    fs::remove_all("Q1OVR.PAS");
    if (c.unit == Unit::directory)
      fs::create_directory("Q1OVR.PAS");
    else if (c.unit == Unit::fifo)
      ASSERT_EQ(::mkfifo("Q1OVR.PAS", 0666), 0);
    else
      testing_support::write_bytes("Q1OVR.PAS", "earlier unit\r\n");
    if (c.unit == Unit::protected_file) fs::permissions("Q1OVR.PAS", fs::perms::owner_read | fs::perms::group_read);
    // Looks at the type without opening the file, which matters for the FIFO: opening one to read
    // would wait for a writer.
    const fs::file_type before = fs::symlink_status("Q1OVR.PAS").type();
    std::string outcome;
    {
      std::optional<testing_support::PermissionsBind> permissions;
      if (!c.root_rights) permissions.emplace();
      // Files in the directory can still be listed and reached, but none can be created, renamed
      // or removed. The permission is given back right after the run, since the next round must
      // clear and refill the directory.
      if (c.locked) fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
      outcome = run("y 1 Enter Enter x");
      fs::permissions(dir.path(), fs::perms::owner_all);
    }
    EXPECT_EQ(outcome, "exit 1");
    EXPECT_NE(row(last_screen(), 5).find("Failed to Create Q1OVR.PAS"), std::string::npos);
    EXPECT_EQ(fs::symlink_status("Q1OVR.PAS").type(), before);
    if (before == fs::file_type::regular) {
      EXPECT_EQ(read_bytes("Q1OVR.PAS"), "earlier unit\r\n");
    }
  }
}

// The limit of 100 bytes lets the unit be created but not written in full. The exit code 27 is the
// system's error number for "File too large" on Linux. Comparing the directory's names before and
// after shows that the partly written file is gone.
TEST_F(BinderWithKit, AUnitThatCannotBeWrittenIsARunTimeErrorNamingTheFileAndTheEarlierUnitStays) {
  testing_support::write_bytes("Q1OVR.PAS", "earlier unit\r\n");
  const std::set<std::string> before = testing_support::names_in(dir.path());
  std::string outcome;
  {
    // Held in a block of its own so that the limit is lifted before the results are checked and
    // reported.
    testing_support::FileSizeLimit limit(100);
    outcome = run("y 1 Enter Enter Enter");
  }
  EXPECT_EQ(outcome, "exit 27");
  EXPECT_NE(exit_line.find("Q1OVR.PAS"), std::string::npos) << exit_line;
  EXPECT_NE(exit_line.find("File too large"), std::string::npos) << exit_line;
  EXPECT_EQ(read_bytes("Q1OVR.PAS"), "earlier unit\r\n");
  EXPECT_EQ(testing_support::names_in(dir.path()), before) << "no temporary file is left";
}

// The progress window's rows from the one that begins with `from`, joined by blanks: its lines as
// they read before they were broken to fit the window.
std::string window_text_from(const tk::Screen& s, const std::string& from) {
  // Stays empty when no row begins with `from`. The caller's `from` has to fit in one row, since
  // it is compared with single rows before they are joined.
  std::string text;
  bool found = false;
  for (int y = 10; y <= 24; ++y) {
    std::string line = text_at(s, 2, y, 59);
    // On a row of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
    // is erased and counts as empty.
    line.erase(line.find_last_not_of(' ') + 1);
    found = found || line.starts_with(from);
    if (!found) continue;
    const auto first = line.find_first_not_of(' ');
    if (first != std::string::npos) text += (text.empty() ? "" : " ") + line.substr(first);
  }
  return text;
}

// Adds a faulty include file, an earlier unit and a .SAV file for question 1. The tests can then
// tell from the files whether a bind went through or left everything as it was.
class BinderCheck : public BinderWithKit {
 protected:
  BinderCheck() {
    testing_support::write_bytes("BAD.IN1", testing_support::sample_dividing_by_zero());
    testing_support::write_bytes("Q1OVR.PAS", "earlier unit\r\n");
    testing_support::write_bytes("Q1.SAV", "7\n1.75\napples\n");
  }
  // Binds one question, BAD.IN1, up to the question whether to bind it anyway, then `answer`.
  std::string bind_bad(const std::string& answer) {
    return run("y 1 Enter Enter Bksp Bksp Bksp Bksp Bksp BAD Enter " + answer);
  }
  // The screen that asked.
  const tk::Screen* asked() const {
    // Finds the first such screen over all runs of the test, or null if the question never came
    // up. The pointer leads into backend's own list, so fetch it again after another run, which
    // adds screens to that list.
    for (const tk::Screen& s : backend.at_key())
      if (row(s, 5).find("Bind anyway? [N]") != std::string::npos) return &s;
    return nullptr;
  }
};

// Refusing here ends with exit 1, unlike refusing the first confirmation, because problems were
// found. The check draws random values, so the expected text leaves the number of failing draws,
// the first of them and the seed open.
TEST_F(BinderCheck, AQuestionWithProblemsIsShownAndOnlyYesBindsIt) {
  const std::set<std::string> before = testing_support::names_in(dir.path());
  for (const char* answer : {"Enter", "n", "Esc"}) {
    SCOPED_TRACE(answer);
    EXPECT_EQ(bind_bad(answer), "exit 1");
    const tk::Screen* s = asked();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(text_at(*s, 1, 4, 61).find(" Question 1 has problems "), std::string::npos) << text_at(*s, 1, 4, 61);
    const std::string shown = window_text_from(*s, "Checking question 1 (BAD.IN1)...");
    EXPECT_TRUE(std::regex_search(
        shown, std::regex("^Checking question 1 \\(BAD\\.IN1\\)\\.\\.\\. BAD\\.IN1: line 38 \\(R_TOTAL := "
                          "I_APPLES\\*0\\.25 \\+ 1/\\(I_APPLE\\.\\.\\.\\): run-time error \"Floating point division by "
                          "zero\" in [0-9]+ of 1000 draws \\(first in draw [0-9]+, seed [0-9]+\\) BAD\\.IN1: line 73 "
                          "\\(true_answer := R_TOTAL;\\): warning: the answer has more than two decimals .*$")))
        << shown;
    EXPECT_EQ(exit_line, "question 1 has problems; no unit was replaced");
    EXPECT_EQ(read_bytes("Q1OVR.PAS"), "earlier unit\r\n");
    EXPECT_EQ(testing_support::names_in(dir.path()), before) << "no unit is left beside its place, no .SAV removed";
    EXPECT_FALSE(fs::exists("made.txt")) << "make did not run";
  }
  // Needed only for "y": the refused runs end before make and its "Press <ENTER>..." prompt.
  backend.add_console_line("");
  EXPECT_EQ(bind_bad("y"), "ended");
  EXPECT_NE(read_bytes("Q1OVR.PAS").find("{$I " + (dir.path() / "BAD.IN1").string() + "}"), std::string::npos);
  EXPECT_TRUE(fs::exists("made.txt"));
}

// Question 1 faulty, question 2's include file written before its library file last changed:
// both are checked and reported before the teacher is asked about them together.
TEST_F(BinderCheck, EveryQuestionIsCheckedAndReportedBeforeTheTeacherIsAsked) {
  std::string library = read_bytes("SAMPLE.LIB");
  const std::string total = "I_APPLES*0.25";
  // The library's formula is changed and the include file is then dated ten seconds before it, so
  // SAMPLE.IN1 is out of date in both content and time.
  testing_support::write_bytes("SAMPLE.LIB", library.replace(library.find(total), total.size(), "I_APPLES*0.35"));
  fs::last_write_time("SAMPLE.IN1", fs::last_write_time("SAMPLE.LIB") - std::chrono::seconds(10));
  // The last Enter answers "Bind anyway?" with its default N. There is one such key for both
  // questions, so asking about each separately would not fit this script.
  EXPECT_EQ(run("y 2 Enter Enter Bksp Bksp Bksp Bksp Bksp BAD Enter Enter Bksp Bksp Bksp Bksp Bksp SAMPLE Enter Enter"),
            "exit 1");
  const tk::Screen* s = asked();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(text_at(*s, 1, 4, 61).find(" Questions 1 and 2 have problems "), std::string::npos)
      << text_at(*s, 1, 4, 61);
  EXPECT_EQ(window_text_from(*s, "Checking question 2 (SAMPLE.IN1)..."),
            "Checking question 2 (SAMPLE.IN1)... SAMPLE.IN1 is older than SAMPLE.LIB: Write it again in quill");
  EXPECT_TRUE(window_text_from(*s, "Checking question 1 (BAD.IN1)...")
                  .starts_with("Checking question 1 (BAD.IN1)... BAD.IN1: line 38"));
  EXPECT_EQ(exit_line, "questions 1 and 2 have problems; no unit was replaced");
  EXPECT_EQ(read_bytes("Q1OVR.PAS"), "earlier unit\r\n");
}

// With the check switched off, the same faulty file that otherwise raises the question goes
// straight through to make.
TEST_F(BinderCheck, WithoutTheCheckAQuestionWithProblemsIsBoundWithoutAsking) {
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Bksp Bksp Bksp Bksp Bksp BAD Enter", false), "ended");
  EXPECT_EQ(asked(), nullptr);
  EXPECT_NE(read_bytes("Q1OVR.PAS").find("BAD.IN1}"), std::string::npos);
  EXPECT_TRUE(fs::exists("made.txt"));
}

// Removing the assignment leaves a question that runs but has no answer. That earns a warning, and
// a warning alone neither asks nor stops the bind.
TEST_F(BinderCheck, WarningsAreShownAndDoNotAsk) {
  std::string text = read_bytes("SAMPLE.IN1");
  const std::string answer = "true_answer := R_TOTAL;";
  testing_support::write_bytes("NOANSWER.IN1", text.replace(text.find(answer), answer.size(), ""));
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Bksp Bksp Bksp Bksp Bksp NOANSWER Enter"), "ended");
  EXPECT_EQ(asked(), nullptr);
  const bool shown = std::any_of(backend.presented.begin(), backend.presented.end(), [](const tk::Screen& s) {
    return window_text_from(s, "Checking question 1 (NOANSWER.IN1)...")
        .starts_with("Checking question 1 (NOANSWER.IN1)... NOANSWER.IN1: warning: there is no answer: the test cannot "
                     "tell a right reply");
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(fs::exists("made.txt"));
}

TEST_F(BinderCheck, WithoutFreePascalTheCheckIsSkippedWithALineSayingWhy) {
  // Narrows PATH to the test's own bin directory, where there is no fpc, until the test ends. The
  // recorder script still works, as it names /bin/sh in full and uses only commands built into the
  // shell.
  const ScopedEnv no_compiler("PATH", (dir.path() / "bin").string());
  backend.add_console_line("");
  EXPECT_EQ(run("y 1 Enter Enter Bksp Bksp Bksp Bksp Bksp BAD Enter"), "ended");
  EXPECT_EQ(asked(), nullptr);
  const bool shown = std::any_of(backend.presented.begin(), backend.presented.end(), [](const tk::Screen& s) {
    return window_text_from(s, "Checking question 1 (BAD.IN1)...") ==
           "Checking question 1 (BAD.IN1)... Questions not checked: Free Pascal (fpc) is not installed; install it "
           "with: sudo apt-get install fp-compiler fp-units-rtl";
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(fs::exists("made.txt"));
}

// Question 1's unit could be written in each case, yet its earlier version must survive, because
// units are replaced together or not at all.
TEST_F(BinderCheck, ASecondUnitThatCannotBeWrittenLeavesTheFirstAsItWas) {
  // Question 2's prototype is long, so that a file size limit lets question 1's unit through.
  std::string big = read_bytes("PROTOTYP.PAS");
  while (big.size() < 8192) big += "{ a line that makes the prototype long }\r\n";
  testing_support::write_bytes("BIG.PAS", big);
  enum class Second { directory, write_protected, full_disk };
  const struct {
    const char* name;
    Second second;
    std::string exit;
    std::string said;
  } cases[] = {
      {"a directory in its place", Second::directory, "exit 1", "Q2OVR.PAS: Is a directory; no unit was replaced"},
      {"a write-protected unit in its place", Second::write_protected, "exit 1",
       "Q2OVR.PAS: Permission denied; no unit was replaced"},
      {"a full disk", Second::full_disk, "exit 27", "Runtime error 27: Q2OVR.PAS: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("Q2OVR.PAS");
    if (c.second == Second::directory) fs::create_directory("Q2OVR.PAS");
    if (c.second == Second::write_protected) {
      testing_support::write_bytes("Q2OVR.PAS", "earlier unit 2\r\n");
      fs::permissions("Q2OVR.PAS", fs::perms::owner_read);
    }
    const std::set<std::string> before = testing_support::names_in(dir.path());
    std::string outcome;
    {
      const testing_support::PermissionsBind permissions;
      std::optional<testing_support::FileSizeLimit> limit;
      // Set only after BIG.PAS has been written, which is larger than the limit. The 4096 bytes
      // lie between the size of question 1's unit and the 8192 or more of question 2's prototype,
      // so it is the second unit that fails.
      if (c.second == Second::full_disk) limit.emplace(4096);
      // A unit that cannot be made at all is refused before its include file is asked for.
      outcome = run("y 2 Enter Enter Bksp Bksp Bksp Bksp Bksp SAMPLE Enter Bksp Bksp Bksp Bksp Bksp Bksp Bksp Bksp BIG "
                    "Enter " +
                    std::string(c.second == Second::full_disk ? "Bksp Bksp Bksp Bksp Bksp SAMPLE Enter" : "x"));
    }
    EXPECT_EQ(outcome, c.exit);
    EXPECT_EQ(exit_line, c.said);
    EXPECT_EQ(read_bytes("Q1OVR.PAS"), "earlier unit\r\n");
    EXPECT_EQ(testing_support::names_in(dir.path()), before) << "no unit is left beside its place";
    if (c.second == Second::write_protected) {
      EXPECT_EQ(read_bytes("Q2OVR.PAS"), "earlier unit 2\r\n");
      fs::permissions("Q2OVR.PAS", fs::perms::owner_all);
    }
  }
}

}  // namespace
