// Running make through the command processor, and a processor that cannot be started.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "builder/dialog_settings.h"
#include "builder/run_make.h"
#include "dialogs/settings.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

// Runs KUTEST::ZELEXECDOS with COMSPEC pointing at small shell scripts or at a missing program,
// and watches the result through a headless backend. The fixture notes the dialog settings and
// COMSPEC as they were, and its destructor puts both back, as they belong to the whole process.
// Each test sets COMSPEC and queues console lines or keys before the call. A run that fails ends
// in tk::ProgramExit, which the test catches to look at the popups shown.
class RunMake : public ::testing::Test {
 protected:
  RunMake() {
    KUUTILS::use_settings(KUTEST::kBinderDialogs);
    const char* c = std::getenv("COMSPEC");
    // An unset COMSPEC is told apart from an empty one, so that the destructor unsets it again
    // instead of leaving it empty.
    had_ = c != nullptr;
    // Copied, because a later setenv may invalidate the pointer that getenv returned.
    if (c) saved_ = c;
    tk::screen().write(1, 1, "the screen before the run", 0x1E);
  }
  ~RunMake() override {
    KUUTILS::use_settings(dialogs_before_);
    had_ ? (void)::setenv("COMSPEC", saved_.c_str(), 1) : (void)::unsetenv("COMSPEC");
  }

  // Member initialisers run before the constructor's body, so this holds the settings from before
  // use_settings there.
  const KUUTILS::DialogSettings dialogs_before_ = KUUTILS::settings();
  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  // Declared after backend, which it is built on, so it is also destroyed first.
  tk::Crt crt{backend};

 private:
  bool had_ = false;
  std::string saved_;
};

TEST_F(RunMake, TheProcessorRunsMakeOnTheMakefileForTheNumberOfQuestionsThenPausesAndRestores) {
  const fs::path recorder = dir.path() / "recorder.sh";
  // A bar follows each argument, so the expected text proves that the whole make command arrives
  // as one argument after -c.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s|' \"$@\" > args.txt\n";
  fs::permissions(recorder, fs::perms::owner_all);
  ::setenv("COMSPEC", recorder.c_str(), 1);
  backend.add_console_line("");
  KUTEST::ZELEXECDOS("3");
  std::stringstream args;
  args << std::ifstream("args.txt").rdbuf();
  EXPECT_EQ(args.str(), "-c|make -fTESTRUN3|");
  EXPECT_EQ(backend.console_output(), "Press <ENTER>...");
  EXPECT_EQ(testing_support::row(tk::screen(), 1), "the screen before the run");
  EXPECT_EQ(testing_support::row(backend.shown(), 1), "the screen before the run") << "and on the terminal at once";
  EXPECT_TRUE(backend.at_key().empty()) << "no dialog after a good build";
}

TEST_F(RunMake, AFailedMakeIsReportedOnTheRestoredScreenAndEndsTheProgramWithOne) {
  // A script ended by a signal is reported as 128 plus the signal's number: SIGINT is 2, hence
  // 130.
  const struct {
    const char* ending;
    const char* message;
  } cases[] = {{"exit 2", "make failed, exit status 2. Press any key..."},
               {"kill -INT $$", "make failed, exit status 130. Press any key..."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    const fs::path failing = dir.path() / "failing.sh";
    std::ofstream(failing) << "#!/bin/sh\n" << c.ending << "\n";
    fs::permissions(failing, fs::perms::owner_all);
    ::setenv("COMSPEC", failing.c_str(), 1);
    backend.add_console_line("");
    backend.type("x");
    // Both cases share one backend, so the popup is counted from here and not from zero.
    const std::size_t keys_before = backend.at_key().size();
    try {
      KUTEST::ZELEXECDOS("1");
      FAIL() << "the program should end";
    } catch (const tk::ProgramExit& e) {
      EXPECT_EQ(e.code(), 1);
    }
    ASSERT_EQ(backend.at_key().size(), keys_before + 1);
    const tk::Screen& report = backend.at_key().back();
    EXPECT_EQ(testing_support::row(report, 1), "the screen before the run") << "the popup comes on the screen put back";
    EXPECT_NE(testing_support::row(report, 5).find(c.message), std::string::npos) << testing_support::row(report, 5);
  }
}

TEST_F(RunMake, AProcessorThatCannotStartGivesDosErrorThenAbortingAndEndsTheProgram) {
  ::setenv("COMSPEC", (dir.path() / "missing-shell").c_str(), 1);
  backend.type("x x");
  try {
    KUTEST::ZELEXECDOS("1");
    FAIL() << "the program should end";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 1);
  }
  EXPECT_EQ(backend.console_output(), "Press <ENTER>...") << "the pause comes first";
  ASSERT_EQ(backend.at_key().size(), 2u);
  // 2 is "file not found", in DOS as in errno's ENOENT.
  EXPECT_NE(testing_support::row(backend.at_key()[0], 5).find("DOS ERROR 2. Press any key..."), std::string::npos);
  EXPECT_NE(testing_support::row(backend.at_key()[1], 5).find("ABORTING..."), std::string::npos);
}

}  // namespace
