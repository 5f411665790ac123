// binder's make run in a real terminal: the screen make leaves, a failed build, and make as the
// terminal's foreground job (Ctrl-C, Ctrl-\, Ctrl-Z and fg in a shell, SIGTERM, SIGHUP and the other
// ending signals to binder).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/eventually.h"
#include "tests/support/proc_files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::eventually;
using testing_support::process_ids;
using testing_support::read_proc_file;
using testing_support::stat_fields;
using testing_support::TmuxSession;

// The fields of /proc/<pid>/stat (state, ppid, pgrp, session, tty_nr, tpgid ...) of each process
// in a process group.
std::vector<std::vector<std::string>> group_members(pid_t group) {
  std::vector<std::vector<std::string>> members;
  for (const pid_t pid : process_ids()) {
    std::vector<std::string> fields = stat_fields(pid);
    if (fields.size() > 5 && fields[2] == std::to_string(group)) members.push_back(std::move(fields));
  }
  return members;
}

// The state letters of the processes in a process group.
std::string group_states(pid_t group) {
  std::string states;
  for (const auto& fields : group_members(group)) states += fields[0];
  return states;
}

// Whether the terminal of the group's processes has that group as its foreground: a key typed
// now reaches the group, not binder.
bool owns_terminal(pid_t group) {
  const auto members = group_members(group);
  return !members.empty() && members.front()[5] == std::to_string(group);
}

// Whether a signal waits to be taken by a process.
bool signal_pending(pid_t pid, int signal) {
  std::istringstream in(read_proc_file("/proc/" + std::to_string(pid) + "/status"));
  const unsigned long long bit = 1ULL << (signal - 1);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:"))
      if (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & bit) return true;
  return false;
}

// A copy of the example kit whose makefile for one question is `makefile`; its recipes run in
// make's process group and may write that group's number to pgid.txt.
class BinderMake : public ::testing::Test {
 protected:
  void kit_with_makefile(const std::string& makefile) {
    for (const auto& entry : fs::directory_iterator(QB_TESTKIT))
      fs::copy(entry.path(), dir.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(dir.path() / "TESTRUN1") << makefile;
  }
  static std::string recording_makefile(const std::string& then) {
    return "all:\n\t@set -- $$(cat /proc/$$$$/stat); echo $$5 > pgid.txt; " + then + "\n";
  }
  pid_t make_group() const {
    pid_t group = -1;
    eventually([&] { return static_cast<bool>(std::ifstream(dir.path() / "pgid.txt") >> group); });
    return group;
  }
  // Answers binder's questions up to the make run, for one question.
  static void bind_one_question(TmuxSession& t) {
    ASSERT_TRUE(t.wait_for(5, ", Continue? [N]")) << t.dump();
    t.keys("y");
    ASSERT_TRUE(t.wait_for(5, "Enter a number[1..9]4")) << t.dump();
    t.keys("1 Enter");
    ASSERT_TRUE(t.wait_for(5, "File name for question number 1PROTOTYP")) << t.dump();
    t.keys("Enter");
    ASSERT_TRUE(t.wait_for(5, "To be used instead of INITQUES.IN1: *.IN1")) << t.dump();
    t.keys("Enter");
  }
  // binder typed at the shell's prompt and one question bound: make runs, in the process group
  // `group`, as the terminal's job.
  void bind_from_the_shell(TmuxSession& terminal, pid_t& group) const {
    ASSERT_TRUE(terminal.wait_for(1, "$")) << terminal.dump();
    terminal.type("'" + std::string(BINDER_PROGRAM) + "'");
    terminal.keys("Enter");
    bind_one_question(terminal);
    group = make_group();
    ASSERT_GT(group, 0);
    ASSERT_TRUE(terminal.wait_for(2, "Ctrl-C stops the build.")) << terminal.dump();
  }
  // An interactive shell with job control, as a teacher's terminal has; binder is typed into it.
  std::string shell() const {
    const fs::path script = tools.path() / "shell";
    std::ofstream(script) << "#!/bin/sh\nexec bash --norc --noprofile -i\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
  }

  testing_support::TempDir tools;
  testing_support::TempDir dir;
};

TEST_F(BinderMake, AfterMakeTheScreenComesBackAndTheShellGoesOnBelowMakesOutput) {
  const struct {
    const char* recipe;
    int status;
    const char* popup;
    const char* make_says;  // make's own line about the failure
  } cases[] = {{"@echo first line of make; echo last line of make", 0, nullptr, nullptr},
               {"@echo first line of make; echo last line of make; exit 2", 1, "make failed, exit status 2",
                "make: *** [TESTRUN1:2: all] Error 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    kit_with_makefile(std::string("all:\n\t") + c.recipe + "\n");
    const fs::path after = tools.path() / "then-a-prompt";
    // A teacher's shell, not a make of its own: the tests may run under make, whose make would
    // then also say which directory it enters.
    std::ofstream(after) << "#!/bin/sh\nunset MAKELEVEL MAKEFLAGS MFLAGS\n'" << BINDER_PROGRAM
                         << "'\nstatus=$?\necho 'prompt$'\nexit $status\n";
    fs::permissions(after, fs::perms::owner_all);
    TmuxSession binder(after.string(), dir.path());
    bind_one_question(binder);
    ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
    binder.keys("Enter");
    if (c.popup) {
      ASSERT_TRUE(binder.wait_for(5, std::string(c.popup) + ". Press any key...")) << binder.dump();
      binder.keys("x");
    }
    EXPECT_EQ(binder.wait_for_exit(), c.status) << binder.dump();
    std::vector<std::string> expected = {"Ctrl-C stops the build.", "first line of make", "last line of make"};
    if (c.make_says) expected.emplace_back(c.make_says);
    expected.emplace_back("Press <ENTER>...");
    expected.emplace_back("prompt$");
    const auto screen = binder.screen();
    ASSERT_GE(screen.size(), expected.size()) << binder.dump();
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(screen[i], expected[i]) << binder.dump();
  }
}

TEST_F(BinderMake, AResizeAtPressEnterIsNoAnswerBinderWaitsForEnter) {
  kit_with_makefile("all:\n\t@echo built; exit 2\n");
  TmuxSession binder(BINDER_PROGRAM, dir.path());
  bind_one_question(binder);
  ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
  const pid_t pid = binder.pid();
  binder.resize(100, 30);
  // The resize has reached binder: the terminal has its new size, and the signal that tells of
  // it has been taken, which breaks off the read binder waits in.
  ASSERT_TRUE(eventually([&] {
    return binder.terminal_settings().find("rows 30; columns 100") != std::string::npos && !signal_pending(pid, SIGWINCH);
  })) << binder.terminal_settings();
  // Still at the pause: the terminal shows what is typed after it, and only Enter goes on.
  binder.type("x");
  ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...x")) << binder.dump();
  binder.keys("Enter");
  ASSERT_TRUE(binder.wait_for_anywhere("make failed, exit status 2. Press any key...")) << binder.dump();
  binder.keys("y");
  EXPECT_EQ(binder.wait_for_exit(), 1) << binder.dump();
}

TEST_F(BinderMake, ASignalToEndAtPressEnterEndsBinder) {
  kit_with_makefile("all:\n\t@echo built; exit 2\n");
  for (const int sig : {SIGTERM, SIGUSR1}) {
    SCOPED_TRACE(sig);
    TmuxSession binder(BINDER_PROGRAM, dir.path());
    bind_one_question(binder);
    ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
    ASSERT_EQ(::kill(binder.pid(), sig), 0);
    EXPECT_EQ(binder.wait_for_exit(), 128 + sig) << binder.dump();
  }
}

TEST_F(BinderMake, CtrlCAndCtrlBackslashEndMakesWholeGroupAndBinderReportsTheFailure) {
  const struct {
    const char* key;
    int signal;
    const char* recipe;
  } cases[] = {{"C-c", SIGINT, "sleep 60"},
               {"C-\\", SIGQUIT, "sleep 60"},
               // A process of the job that ignores Ctrl-C ends with make's shell all the same.
               {"C-c", SIGINT, "(trap '' INT; exec sleep 60) & sleep 60"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.recipe);
    fs::remove(dir.path() / "pgid.txt");
    kit_with_makefile(recording_makefile(c.recipe));
    TmuxSession binder(BINDER_PROGRAM, dir.path());
    bind_one_question(binder);
    const pid_t group = make_group();
    ASSERT_GT(group, 0);
    ASSERT_TRUE(eventually([&] { return group_states(group).size() >= 3; })) << "sh, make and the recipe's shell";
    ASSERT_TRUE(eventually([&] { return owns_terminal(group); })) << "make's group is the terminal's foreground";
    binder.keys(c.key);
    EXPECT_TRUE(eventually([&] { return group_states(group).empty(); })) << "left running: " << group_states(group);
    ASSERT_TRUE(binder.wait_for_anywhere("Press <ENTER>...")) << binder.dump();
    binder.keys("Enter");
    ASSERT_TRUE(binder.wait_for(5, "make failed, exit status " + std::to_string(128 + c.signal))) << binder.dump();
    binder.keys("x");
    EXPECT_EQ(binder.wait_for_exit(), 1) << binder.dump();
  }
}

TEST_F(BinderMake, CtrlZStopsMakeAndBinderInTheShellAndFgGoesOn) {
  kit_with_makefile(recording_makefile("read answer; echo make read $$answer"));
  TmuxSession terminal(shell(), dir.path(), {"PS1=$ ", "HISTFILE=/dev/null"});
  pid_t group = -1;
  ASSERT_NO_FATAL_FAILURE(bind_from_the_shell(terminal, group));
  ASSERT_TRUE(eventually([&] { return owns_terminal(group); })) << "make's group is the terminal's foreground";

  terminal.keys("C-z");
  ASSERT_TRUE(terminal.wait_for_anywhere("Stopped")) << terminal.dump();
  EXPECT_TRUE(eventually([&] { return group_states(group).find_first_not_of('T') == std::string::npos; }))
      << "make's group is stopped: " << group_states(group);
  terminal.type("fg");
  terminal.keys("Enter");
  ASSERT_TRUE(eventually([&] { return group_states(group).find('T') == std::string::npos; })) << group_states(group);
  // make reads from the terminal: it has the terminal again.
  terminal.type("fine");
  terminal.keys("Enter");
  ASSERT_TRUE(terminal.wait_for_anywhere("make read fine")) << terminal.dump();
  ASSERT_TRUE(terminal.wait_for_anywhere("Press <ENTER>...")) << terminal.dump();
  terminal.keys("Enter");
  // The shell's prompt comes below make's output.
  ASSERT_TRUE(eventually([&] {
    const auto rows = terminal.screen();
    const auto pause = std::find(rows.begin(), rows.end(), "Press <ENTER>...");
    return pause != rows.end() && pause + 1 != rows.end() && pause[1] == "$";
  })) << terminal.dump();
  terminal.type("echo binder ended with $?");
  terminal.keys("Enter");
  ASSERT_TRUE(terminal.wait_for_anywhere("binder ended with 0")) << terminal.dump();
  EXPECT_TRUE(group_states(group).empty()) << group_states(group);
}

TEST_F(BinderMake, KillOfBinderStoppedWithMakeEndsBothAndLeavesTheTerminalToTheShell) {
  kit_with_makefile(recording_makefile("sleep 60"));
  TmuxSession terminal(shell(), dir.path(), {"PS1=$ ", "HISTFILE=/dev/null"});
  pid_t group = -1;
  ASSERT_NO_FATAL_FAILURE(bind_from_the_shell(terminal, group));
  terminal.keys("C-z");
  ASSERT_TRUE(terminal.wait_for_anywhere("Stopped")) << terminal.dump();

  terminal.type("kill %1");
  terminal.keys("Enter");
  EXPECT_TRUE(eventually([&] { return group_states(group).empty(); })) << "left running: " << group_states(group);
  // The shell still has the terminal, and tells of binder's end at the first prompt after it:
  // binder may end after the prompt that follows the echo, so an empty line asks for another.
  terminal.type("echo $((6 * 7))");
  terminal.keys("Enter");
  EXPECT_TRUE(terminal.wait_for_anywhere("42")) << terminal.dump();
  int polls = 0;
  const auto told = [&] {
    for (const std::string& r : terminal.screen())
      if (r.find("Exit 143") != std::string::npos) return true;
    if (++polls % 25 == 0) terminal.keys("Enter");
    return false;
  };
  EXPECT_TRUE(eventually(told)) << terminal.dump();
}

TEST_F(BinderMake, ASignalToEndWhileMakeRunsEndsMakesGroupAndBinderWithTheTerminalRestored) {
  // SIGTERM, SIGHUP and every other signal that would end binder, as SIGTERM.
  for (const int sig : {SIGTERM, SIGHUP, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(sig);
    fs::remove(dir.path() / "pgid.txt");
    kit_with_makefile(recording_makefile("sleep 60"));
    TmuxSession binder(BINDER_PROGRAM, dir.path());
    bind_one_question(binder);
    const pid_t group = make_group();
    ASSERT_GT(group, 0);
    ASSERT_TRUE(eventually([&] { return group_states(group).size() >= 3; })) << group_states(group);
    ASSERT_EQ(::kill(binder.pid(), sig), 0);
    EXPECT_EQ(binder.wait_for_exit(), 128 + sig) << binder.dump();
    EXPECT_TRUE(eventually([&] { return group_states(group).empty(); })) << "left running: " << group_states(group);
    const std::string settings = binder.terminal_settings();
    EXPECT_TRUE(settings.find("-icanon") == std::string::npos && settings.find(" echo ") != std::string::npos)
        << settings;
  }
}

}  // namespace
