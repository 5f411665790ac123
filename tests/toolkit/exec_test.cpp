// Running a program through the command processor.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/proc_files.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"
#include "toolkit/exec.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace fs = std::filesystem;

namespace {

// Runs real child processes through tk::EXECDOS and checks its result, DOSEXITCODE and the order
// of the actions it reports. COMSPEC chooses the command processor, so the fixture puts the
// caller's value back after each test, and relative file names land in the temporary directory.
// Tests that end the process or need a controlling terminal run inside EXPECT_EXIT, in a process
// of their own, and report through its exit code: 0 for success, a number from 90 up for the check
// that failed.
class ExecTest : public ::testing::Test {
 protected:
  ExecTest() {
    const char* c = std::getenv("COMSPEC");
    // Unset and empty are different states for COMSPEC, so a flag is kept beside the value; the
    // destructor unsets the variable instead of leaving it as an empty string.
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
      // The count is taken inside the callback because the terminal may be handed back by the time
      // EXECDOS returns.
      if (a == tk::EXECPAUSEAFTERRUN) suspended_at_pause = backend.suspensions();
    });
  }

  testing_support::TempDir dir;
  tk::HeadlessBackend backend;
  // Holds a reference to the backend, so it has to be declared after it and is destroyed before
  // it.
  tk::Crt crt{backend};
  std::vector<tk::ACTIONCODETYPE> actions;
  // Stays -1 when no pause was reported, which no real count of suspensions can equal.
  int suspended_at_pause = -1;

 private:
  bool had_comspec_ = false;
  std::string comspec_;
};

TEST_F(ExecTest, TheProcessorGetsDashCAndTheLineInTheCurrentDirectory) {
  const fs::path recorder = dir.path() / "recorder.sh";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before it is run. It prints one argument per line, which shows how the command line was
  // divided.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\nexit 3\n";
  fs::permissions(recorder, fs::perms::owner_all);
  ::setenv("COMSPEC", recorder.c_str(), 1);
  EXPECT_EQ(run("make -fTESTRUN3"), 0) << "the processor's own exit status is not the result";
  EXPECT_EQ(tk::DOSEXITCODE(), 3);
  std::ifstream args("args.txt"), cwd("cwd.txt");
  std::stringstream a, c;
  a << args.rdbuf();
  c << cwd.rdbuf();
  // Two lines mean two arguments: the whole command went over as one string. Split at the blank,
  // it would have given three lines.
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
  // The shell expands $$ to its own process id, so it ends itself by the signal. It was started
  // all the same, hence the result 0; the status becomes 128 + 15 = 143.
  EXPECT_EQ(run("kill -TERM $$"), 0);
  EXPECT_EQ(tk::DOSEXITCODE(), 128 + SIGTERM);
  // A second, successful run shows that the earlier status is replaced and does not linger.
  EXPECT_EQ(run("true"), 0);
  EXPECT_EQ(tk::DOSEXITCODE(), 0);
}

TEST_F(ExecTest, AProcessorThatCannotBeStartedGivesItsDosErrorNumberAfterThePause) {
  // A newly created file has no execute permission, so it exists but cannot be started: error 5,
  // against 2 for the name that is not there.
  std::ofstream(dir.path() / "not-runnable") << "#!/bin/sh\n";
  const struct {
    const char* processor;
    int error;
  } cases[] = {{"no-such-shell", 2}, {"not-runnable", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.processor);
    // The callback only appends, so without this the second case would see the actions of both.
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
    // $PPID is the process waiting in EXECDOS. The short sleep keeps the child running while the
    // signals arrive; if they had their default action here, this process would die by signal and
    // not reach the exit below.
    run("grep SigIgn /proc/$$/status > ignored.txt; kill -INT $PPID; kill -QUIT $PPID; sleep 0.2");
    // Passing a null new action only reads the current one.
    struct sigaction after {};
    ::sigaction(SIGINT, nullptr, &after);
    std::ifstream in("ignored.txt");
    std::string label;
    std::string mask;
    in >> label >> mask;
    // Signal n is bit n - 1 of the hexadecimal mask: SIGINT (2) is 0x2 and SIGQUIT (3) is 0x4, so
    // either bit in 0x6 counts as a failure.
    const unsigned long ignored = std::stoul(mask, nullptr, 16);
    bool ok = true;
    // fprintf returns the number of characters written, so negating it both prints the message and
    // clears ok.
    if (ignored & ((1ul << (SIGINT - 1)) | (1ul << (SIGQUIT - 1))))
      ok = !std::fprintf(stderr, "the child started with Ctrl-C or Ctrl-\\ ignored\n");
    if (after.sa_handler != SIG_DFL) ok = !std::fprintf(stderr, "Ctrl-C did not get its action back\n");
    std::_Exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(interrupted_run(), ::testing::ExitedWithCode(0), "");
}

// A back end with a terminal to hand over: a pseudo terminal that this process has made its
// controlling terminal, in a session of its own.
class TerminalBackend : public tk::HeadlessBackend {
 public:
  TerminalBackend() {
    // Only a session leader without a controlling terminal can take one, so the new session has to
    // come first. Each early return leaves slave_ at -1.
    if (::setsid() < 0) return;
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::open(::ptsname(master_), O_RDWR);
    if (slave_ >= 0) ::ioctl(slave_, TIOCSCTTY, 0);
  }
  int terminal_descriptor() const override { return slave_; }

 private:
  int master_ = -1, slave_ = -1;
};

// Runs `check` in a process of its own with a controlling terminal and the shell as the command
// processor, and ends that process with `check`'s result as its exit code.
void with_a_terminal(const std::function<int(TerminalBackend&)>& check) {
  ::unsetenv("COMSPEC");
  TerminalBackend backend;
  // The process must start as the terminal's foreground group, or the later checks would prove
  // nothing; 90 marks a failed set-up.
  if (backend.terminal_descriptor() < 0 || ::tcgetpgrp(backend.terminal_descriptor()) != ::getpgrp()) std::_Exit(90);
  tk::Crt crt{backend};
  int code = 0;
  try {
    code = check(backend);
  } catch (const tk::ProgramExit& e) {
    code = e.code();
  }
  std::_Exit(code);
}

// The processor's process, process group and the terminal's foreground group, as it saw them.
const char* const kRecordGroups = "set -- $(cat /proc/$$/stat); echo $1 $5 $8 > groups.txt";

TEST(ExecWithATerminal, TheProcessorRunsAsItsForegroundJobAndTheTerminalComesBack) {
  testing_support::TempDir dir;
  const auto run_as_job = [](TerminalBackend& backend) {
    std::vector<tk::ACTIONCODETYPE> actions;
    const int rc = tk::EXECDOS(kRecordGroups, [&](tk::ACTIONCODETYPE a, std::uint16_t) { actions.push_back(a); });
    // If the file is missing the reads leave these untouched, so a pid of 0 means the command
    // recorded nothing.
    long pid = 0, group = 0, foreground = 0;
    std::ifstream("groups.txt") >> pid >> group >> foreground;
    if (rc != 0 || pid == 0) return 91;
    // Group equal to pid means the processor leads a group of its own; the foreground group equal
    // to it means that the terminal was its own during the run.
    if (group != pid || foreground != pid) return 92;
    if (::tcgetpgrp(backend.terminal_descriptor()) != ::getpgrp()) return 93;
    // Unlike the runs on the plain headless backend, this one also reports EXECBEFORERUN.
    if (actions != std::vector<tk::ACTIONCODETYPE>{tk::EXECSAVESCREEN, tk::EXECBEFORERUN, tk::EXECPAUSEAFTERRUN,
                                                    tk::EXECRESTORESCREEN})
      return 94;
    return 0;
  };
  EXPECT_EXIT(with_a_terminal(run_as_job), ::testing::ExitedWithCode(0), "");
}

TEST(ExecWithATerminal, ARequestToEndDuringTheRunGoesToTheJobAndEndsTheProgramOnceTheJobHasEnded) {
  testing_support::TempDir dir;
  const auto ended = [](TerminalBackend&) {
    bool paused = false;
    try {
      // The shell leaves a long sleep in the background, signals the waiting program and then
      // waits itself. Unless the signal is passed on to the job, the run lasts the full 60
      // seconds.
      tk::EXECDOS("sleep 60 & echo $! > sleep.txt; kill -TERM $PPID; wait",
                  [&](tk::ACTIONCODETYPE a, std::uint16_t) { paused = paused || a == tk::EXECPAUSEAFTERRUN; });
    } catch (const tk::ProgramExit& e) {
      long sleeper = 0;
      std::ifstream("sleep.txt") >> sleeper;
      if (paused) return 95;
      // The job's other process got the signal too: it ends (and waits to be reaped) or is gone.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      // A sleeper of 0 means its pid was never recorded; the loop then runs to the deadline and
      // gives 96.
      while (sleeper == 0 || testing_support::process_alive(static_cast<pid_t>(sleeper))) {
        if (std::chrono::steady_clock::now() > until) return 96;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return e.code();
    }
    // Reached only if EXECDOS returned normally instead of throwing ProgramExit.
    return 97;
  };
  EXPECT_EXIT(with_a_terminal(ended), ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
