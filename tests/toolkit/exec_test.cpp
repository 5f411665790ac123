// Running a program through the command processor.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/exec.h"
#include "toolkit/headless_backend.h"

namespace fs = std::filesystem;

namespace {

class ExecTest : public ::testing::Test {
 protected:
  ExecTest() {
    const char* c = std::getenv("COMSPEC");
    had_comspec_ = c != nullptr;
    if (c) comspec_ = c;
  }
  ~ExecTest() override {
    if (had_comspec_)
      ::setenv("COMSPEC", comspec_.c_str(), 1);
    else
      ::unsetenv("COMSPEC");
  }
  int run(const std::string& line) {
    return tk::EXECDOS(line, [this](tk::ACTIONCODETYPE a, std::uint16_t) {
      actions.push_back(a);
      if (a == tk::EXECPAUSEAFTERRUN) suspended_at_pause = backend.suspensions();
    });
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  std::vector<tk::ACTIONCODETYPE> actions;
  int suspended_at_pause = -1;

 private:
  bool had_comspec_ = false;
  std::string comspec_;
};

TEST_F(ExecTest, TheProcessorGetsDashCAndTheLineInTheCurrentDirectory) {
  const fs::path recorder = dir.path() / "recorder.sh";
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\nexit 3\n";
  fs::permissions(recorder, fs::perms::owner_all);
  ::setenv("COMSPEC", recorder.c_str(), 1);
  EXPECT_EQ(run("make -fTESTRUN3"), 0) << "the processor's own exit status is not the result";
  EXPECT_EQ(tk::DOSEXITCODE(), 3);
  std::ifstream args("args.txt"), cwd("cwd.txt");
  std::stringstream a, c;
  a << args.rdbuf();
  c << cwd.rdbuf();
  EXPECT_EQ(a.str(), "-c\nmake -fTESTRUN3\n");
  EXPECT_EQ(c.str(), dir.path().string() + "\n");
  EXPECT_EQ(actions, (std::vector<tk::ACTIONCODETYPE>{tk::EXECSAVESCREEN, tk::EXECPAUSEAFTERRUN, tk::EXECRESTORESCREEN}));
  EXPECT_EQ(suspended_at_pause, 1) << "the pause comes while the terminal is handed over";
}

TEST_F(ExecTest, WithoutComspecTheShellRunsTheLine) {
  ::unsetenv("COMSPEC");
  EXPECT_EQ(run("echo built > out.txt"), 0);
  std::ifstream out("out.txt");
  std::string word;
  out >> word;
  EXPECT_EQ(word, "built");
}

TEST_F(ExecTest, AProcessorEndedByASignalHasTheStatusAShellGivesIt) {
  ::unsetenv("COMSPEC");
  EXPECT_EQ(run("kill -TERM $$"), 0);
  EXPECT_EQ(tk::DOSEXITCODE(), 128 + SIGTERM);
  EXPECT_EQ(run("true"), 0);
  EXPECT_EQ(tk::DOSEXITCODE(), 0);
}

TEST_F(ExecTest, AProcessorThatCannotBeStartedGivesItsDosErrorNumberAfterThePause) {
  std::ofstream(dir.path() / "not-runnable") << "#!/bin/sh\n";
  const struct {
    const char* processor;
    int error;
  } cases[] = {{"no-such-shell", 2}, {"not-runnable", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.processor);
    actions.clear();
    ::setenv("COMSPEC", (dir.path() / c.processor).c_str(), 1);
    EXPECT_EQ(run("make -fTESTRUN1"), c.error);
    EXPECT_EQ(actions, (std::vector<tk::ACTIONCODETYPE>{tk::EXECSAVESCREEN, tk::EXECPAUSEAFTERRUN, tk::EXECRESTORESCREEN}));
  }
}

TEST_F(ExecTest, InterruptsFromTheTerminalWhileTheChildRunsAreTheChildsAlone) {
  // The child interrupts as Ctrl-C and Ctrl-\ in the terminal interrupt the whole foreground, this
  // program included, and writes down which signals it started with ignored.
  ::unsetenv("COMSPEC");
  const auto interrupted_run = [this] {
    run("grep SigIgn /proc/$$/status > ignored.txt; kill -INT $PPID; kill -QUIT $PPID; sleep 0.2");
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    std::ifstream in("ignored.txt");
    std::string label;
    std::string mask;
    in >> label >> mask;
    const unsigned long ignored = std::stoul(mask, nullptr, 16);
    bool ok = true;
    if (ignored & ((1ul << (SIGINT - 1)) | (1ul << (SIGQUIT - 1))))
      ok = !std::fprintf(stderr, "the child started with Ctrl-C or Ctrl-\\ ignored\n");
    if (after.sa_handler != SIG_DFL) ok = !std::fprintf(stderr, "Ctrl-C did not get its action back\n");
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(interrupted_run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
