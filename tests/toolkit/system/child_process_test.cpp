// Running a program directly: its arguments as given, its output kept up to a bound, limits, a
// time limit, everything it started ended with it (where the kernel gives it a namespace and where
// it refuses one), the search along PATH, an interrupt while it runs, a job that gets the signals.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/eventually.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/namespaces_refused.h"
#include "tests/support/proc_files.h"
#include "tests/support/process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/signal_when.h"
#include "tests/support/temp_dir.h"
#include "toolkit/system/child_process.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testing_support::process_alive;
using testing_support::read_bytes;
using testing_support::write_bytes;

class ChildProcess : public ::testing::Test {
 protected:
  // Every run gets a time limit, ten seconds unless the test names another, so that a child that
  // hangs fails its test and does not block the whole suite.
  static tk::ChildOptions in(const std::string& directory, std::chrono::milliseconds limit = 10s) {
    tk::ChildOptions options;
    options.directory = directory;
    options.time_limit = limit;
    return options;
  }
  // Relative names in the tests below land in this directory, which is also why "." serves as the
  // child's directory.
  testing_support::TempDir dir;
};

// The process whose number the file holds, once it is there; 0 when it never is.
pid_t pid_in(const std::string& file) {
  // A failed read leaves no positive number here, so a file that is missing or still empty counts
  // as not yet there. Each try opens the file afresh.
  long pid = 0;
  testing_support::eventually([&] { return (std::ifstream(file) >> pid) && pid > 0; });
  return static_cast<pid_t>(pid);
}

// Sends this program `signal` once `file` is there.
testing_support::SignalWhen signal_once_there(const std::string& file, int signal) {
  return {[file] { return fs::exists(file); }, signal};
}

TEST_F(ChildProcess, ArgumentsReachTheProgramAsGivenWithItsOutputKeptAndItsStatus) {
  fs::create_directory("work");
  // After the script, "sh" becomes $0 and the next argument $1. If a second shell took part on the
  // way, $(touch X) would be run and the star expanded. read meets the end of the empty input at
  // once and fails, which leads to exit 3.
  const auto r = tk::run_child("/bin/sh", {"-c", "pwd; echo \"$1\"; echo err >&2; read x || exit 3", "sh", "$(touch X) *"},
                               in((dir.path() / "work").string()));
  EXPECT_FALSE(r.start_error);
  EXPECT_EQ(r.exit_status, 3) << "standard input is empty";
  EXPECT_FALSE(r.succeeded());
  // Standard output and standard error arrive in one string, in the order in which they were
  // written.
  EXPECT_EQ(r.output, (dir.path() / "work").string() + "\n$(touch X) *\nerr\n");
  // X is looked for in both directories, since a command run by mistake could have run in this
  // program's directory or in the child's.
  EXPECT_FALSE(fs::exists("X"));
  EXPECT_FALSE(fs::exists("work/X"));
  EXPECT_TRUE(tk::run_child("/bin/true", {}, in(".")).succeeded());
}

TEST_F(ChildProcess, AProgramThatCannotStartOrRunsTooLongIsReported) {
  const auto missing = tk::run_child((dir.path() / "none").string(), {}, in("."));
  EXPECT_EQ(missing.start_error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(missing.exit_status);
  // The sleep is far longer than the limit of 50 ms, so only the limit can end this run early.
  const auto slow = tk::run_child("/bin/sleep", {"30"}, in(".", 50ms));
  EXPECT_TRUE(slow.timed_out);
  EXPECT_FALSE(slow.succeeded());
  // $$ is the shell's own number, so the child dies by a signal and has no exit status of its own.
  // shell_status() then gives what a shell would report, 128 + 9 = 137.
  const auto killed = tk::run_child("/bin/sh", {"-c", "kill -KILL $$"}, in("."));
  EXPECT_EQ(killed.signal, SIGKILL);
  EXPECT_EQ(killed.shell_status(), 128 + SIGKILL);
}

TEST_F(ChildProcess, AnInterruptWhileTheChildRunsEndsTheChildNotThisProgram) {
  const tk::DeferredInterrupts interrupts;
  tk::ChildResult r;
  {
    const auto sender = signal_once_there("running", SIGTERM);
    r = tk::run_child("/bin/sh", {"-c", "touch running; sleep 30"}, in(".", 60s));
  }
  EXPECT_EQ(r.interrupted, SIGTERM);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(interrupts.signal(), SIGTERM);
  const auto after = tk::run_child("/bin/sh", {"-c", "touch STARTED"}, in(dir.path().string()));
  EXPECT_EQ(after.interrupted, SIGTERM) << "nothing more is started once the program is to end";
  EXPECT_FALSE(fs::exists("STARTED"));
}

// The containment is shown where the kernel gives a namespace, as it does here, and again in a
// copy of this program that the kernel refuses one, as kernels and containers may.
enum class Namespaces { as_given, refused };

constexpr const char* kRefusedCopy = "QB_NAMESPACES_REFUSED";

class Containment : public ChildProcess, public ::testing::WithParamInterface<Namespaces> {
 protected:
  // True when the test goes on here; false when it ran in a copy of this program where namespaces
  // are refused, whose outcome is checked, or cannot run so.
  bool goes_on_here() {
    if (GetParam() == Namespaces::as_given) return true;
    if (std::getenv(kRefusedCopy)) {
      EXPECT_FALSE(in_a_namespace()) << "the copy runs without namespaces";
      return true;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto command = testing_support::with_namespaces_refused(
        {self, std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()});
    // A system that refuses even the namespace the copy is made in (a chroot, a container) refuses
    // the runner's too: the test as given has run without them already.
    if (!command) {
      EXPECT_FALSE(in_a_namespace()) << "namespaces are given here, but no copy can be made without them";
      [] { GTEST_SKIP() << "namespaces are refused here: the test as given runs without them"; }();
      return false;
    }
    testing_support::ProcessOptions options;
    options.environment = {std::string(kRefusedCopy) + "=1"};
    const auto copy = testing_support::run_process(*command, options);
    EXPECT_EQ(copy.exit_status, 0) << copy.out << copy.err;
    EXPECT_EQ(copy.out.find("[  SKIPPED ]"), std::string::npos) << copy.out;
    return false;
  }

  // Whether a contained child runs in a PID namespace of its own.
  bool in_a_namespace() {
    const auto r = tk::run_child("/bin/sh", {"-c", "grep NSpid /proc/self/status"}, in("."));
    std::istringstream fields(r.output);
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
    return words.size() > 2;
  }
};

// A process the child starts, which writes its number as this program knows it (in a namespace
// the shell's $! is the namespace's) and sleeps; the child then waits until it is there.
const std::string kGrandchild = "sh grandchild.sh";
constexpr const char* kGrandchildScript =
    "read pid rest < /proc/self/stat; echo $pid > grandchild.new; mv grandchild.new grandchild; exec sleep 60\n";
const std::string kUntilThere = "\nuntil [ -e grandchild ]; do sleep 0.01; done";

struct Ending {
  const char* name;
  std::string script;
  std::function<void(tk::ChildOptions&)> set;
  // Whether the child leaves what it started for others to end.
  bool leaves;
};

std::vector<Ending> endings() {
  const auto none = [](tk::ChildOptions&) {};
  return {
      {"time limit", kGrandchild + " &" + kUntilThere + "; wait", [](tk::ChildOptions& o) { o.time_limit = 2s; },
       false},
      {"stopped", kGrandchild + " & wait",
       [](tk::ChildOptions& o) {
         o.poll_every = 10ms;
         o.should_stop = [] { return fs::exists("grandchild"); };
       },
       false},
      {"interrupt", kGrandchild + " &" + kUntilThere + "; touch interrupt; wait", none, false},
      {"ended first", kGrandchild + " &" + kUntilThere, none, true},
      {"left its session", "setsid " + kGrandchild + " &" + kUntilThere, none, true},
      {"left through a process that ended", "sh -c 'setsid " + kGrandchild + " &'" + kUntilThere, none, true},
      {"ignores every signal but KILL",
       "sh -c 'trap \"\" HUP INT QUIT TERM; exec setsid " + kGrandchild + "' &" + kUntilThere, none, true},
      {"stopped itself", "setsid " + kGrandchild + " &" + kUntilThere + "; kill -STOP $!", none, true},
      {"killed its keeper", "setsid " + kGrandchild + " &" + kUntilThere + "; kill -KILL $PPID", none, true},
      {"stopped its keeper", "setsid " + kGrandchild + " &" + kUntilThere + "; kill -STOP $PPID", none, true},
  };
}

TEST_P(Containment, WhatEndsTheChildEndsEverythingItStartedBeforeTheRunReturns) {
  if (!goes_on_here()) return;
  write_bytes("grandchild.sh", kGrandchildScript);
  for (const Ending& c : endings()) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"grandchild", "interrupt"}) fs::remove(file);
    tk::ChildOptions options = in(".", 60s);
    c.set(options);
    const tk::DeferredInterrupts interrupts;
    tk::ChildResult r;
    {
      const auto sender = signal_once_there("interrupt", SIGINT);
      r = tk::run_child("/bin/sh", {"-c", c.script}, options);
    }
    const pid_t grandchild = pid_in("grandchild");
    ASSERT_NE(grandchild, 0);
    EXPECT_FALSE(process_alive(grandchild)) << "still there when the run returned";
    if (c.leaves) {
      EXPECT_TRUE(r.left_processes);
    }
  }
}

TEST_P(Containment, AChildThatWaitsForWhatItStartedLeavesNothing) {
  if (!goes_on_here()) return;
  for (const char* script : {"exit 0", "sleep 0.01 & wait", "sh -c 'sleep 0.01 & wait' | cat"}) {
    SCOPED_TRACE(script);
    const auto r = tk::run_child("/bin/sh", {"-c", script}, in("."));
    EXPECT_TRUE(r.succeeded()) << tk::failure_message(r, "sh") << r.output;
    EXPECT_FALSE(r.left_processes);
  }
}

TEST_P(Containment, AContainedChildHasASessionNoDescriptorAndNoEnvironmentOfThisProgram) {
  if (!goes_on_here()) return;
  const int open_here = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(open_here, 3);
  const testing_support::ScopedEnv secret("QB_SECRET", "kept here");
  const testing_support::ScopedEnv time_locale("LC_TIME", "C");
  fs::create_directory("work");
  const std::string work = (dir.path() / "work").string();
  const auto r = tk::run_child(
      "/bin/sh",
      // /proc/self, never /proc/$$: in a PID namespace $$ is the namespace's number, which /proc
      // (this system's) gives to another process.
      {"-c", "[ -e /proc/self/fd/" + std::to_string(open_here) + " ] && echo open; cut -d' ' -f6 /proc/self/stat; env"},
      in(work));
  ::close(open_here);
  std::istringstream lines(r.output);
  std::string session;
  std::getline(lines, session);
  ASSERT_TRUE(!session.empty() && session.find_first_not_of("0123456789") == std::string::npos) << r.output;
  EXPECT_NE(session, std::to_string(::getsid(0))) << r.output;
  std::set<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    names.insert(line.substr(0, line.find('=')));
    if (line.starts_with("TMPDIR=") || line.starts_with("LC_TIME=")) {
      EXPECT_TRUE(line == "TMPDIR=" + work || line == "LC_TIME=C") << line;
    }
  }
  // The shell adds PWD of its own.
  names.erase("PWD");
  for (const std::string& name : names)
    EXPECT_TRUE(name == "PATH" || name == "HOME" || name == "TMPDIR" || name == "LANG" || name.starts_with("LC_"))
        << name << " in\n" << r.output;
  EXPECT_TRUE(names.contains("PATH") && names.contains("TMPDIR") && names.contains("LC_TIME")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Namespaces, Containment, ::testing::Values(Namespaces::as_given, Namespaces::refused),
                         [](const ::testing::TestParamInfo<Namespaces>& info) {
                           return info.param == Namespaces::as_given ? "AsTheSystemGivesThem" : "Refused";
                         });

TEST_F(ChildProcess, OutputIsKeptUpToItsBoundAndTheRestIsReadAndDropped) {
  tk::ChildOptions options = in(".", 60s);
  options.output_limit = 1000;
  // Far more than a pipe holds: a child that waited on a full pipe would never end.
  const auto r = tk::run_child("/bin/sh", {"-c", "yes 0123456789 | head -c 5000000; echo done > finished"}, options);
  EXPECT_TRUE(r.succeeded());
  // Of 5000000 bytes the first 1000 are kept. The file "finished" is written only after head has
  // got rid of all its output, so its presence shows that the rest was read too.
  EXPECT_EQ(r.output.size(), 1000u);
  EXPECT_EQ(r.output.substr(0, 11), "0123456789\n");
  EXPECT_TRUE(r.output_cut);
  EXPECT_TRUE(fs::exists("finished"));
}

TEST_F(ChildProcess, LimitsAreSetOnTheChildBeforeItRuns) {
  tk::ChildOptions options = in(".");
  // The shell reports these in its own units: 4096 bytes are 8 blocks of 512, 512 MiB are 524288
  // KiB, and the processor time stays 7 seconds. The 10000 bytes for "big" then go past the first
  // limit.
  options.limits.file_size_bytes = 4096;
  options.limits.address_space_bytes = 512ull << 20;
  options.limits.cpu_seconds = 7;
  const auto r = tk::run_child("/bin/sh", {"-c", "ulimit -f; ulimit -v; ulimit -t; head -c 10000 /dev/zero > big"}, options);
  // The nested searches find the end of the third line. Only those three are compared, because a
  // message about the failed write may follow them.
  EXPECT_EQ(r.output.substr(0, r.output.find("\n", r.output.find("\n", r.output.find('\n') + 1) + 1) + 1),
            "8\n524288\n7\n") << r.output;
  EXPECT_FALSE(r.succeeded()) << "a file over the limit cannot be written";
  EXPECT_LE(fs::file_size("big"), 4096u);
  // A limit this program has already, lower than the one asked for, stays: the child still runs.
  const testing_support::FileSizeLimit lower(2048);
  // The child inherits the 2048 bytes, which are 4 blocks of 512, although the options still ask
  // for 4096.
  const auto under = tk::run_child("/bin/sh", {"-c", "ulimit -f"}, options);
  EXPECT_TRUE(under.succeeded()) << tk::failure_message(under, "sh");
  EXPECT_EQ(under.output, "4\n");
}

TEST_F(ChildProcess, AJobGetsTheEndingSignalsAndIsWaitedFor) {
  tk::ChildOptions job = in(".", 60s);
  job.on_ending_signal = tk::OnEndingSignal::pass_on;
  // The loop sleeps in short steps because a shell runs a trap only once its foreground command
  // has ended; one long sleep would hold the trap back.
  const auto r = tk::run_child("/bin/sh", {"-c", "trap 'echo got TERM; exit 7' TERM; kill -TERM $PPID; while :; do sleep 0.01; done"}, job);
  EXPECT_EQ(r.interrupted, SIGTERM);
  EXPECT_EQ(r.exit_status, 7) << "the job ended the way its trap ends it";
  // The shell may also say that the signal ended its sleep.
  EXPECT_NE(r.output.find("got TERM\n"), std::string::npos) << r.output;
}

TEST_F(ChildProcess, AJobsProcessesThatOutliveItsFirstAreWaitedFor) {
  // The outer shell sets no trap, so a TERM sent to the whole job ends it at once. Its sleep of
  // 0.1 seconds before the signal gives the background shell time to set its own trap.
  tk::ChildOptions job = in(".", 60s);
  job.on_ending_signal = tk::OnEndingSignal::pass_on;
  // As make runs: its output is this program's own, which is waited on for no one.
  job.capture_output = false;
  // The first process ends at the signal at once; the one it started cleans up first, as make
  // does when its command processor is gone.
  const auto r = tk::run_child(
      "/bin/sh",
      {"-c", "sh -c 'trap \"sleep 0.3; touch cleaned; exit 3\" TERM; while :; do :; done' & sleep 0.1; kill -TERM $PPID; wait"},
      job);
  EXPECT_EQ(r.interrupted, SIGTERM);
  // The background shell makes this file 0.3 seconds after the signal, so it is there now only if
  // run_child waited for that shell as well.
  EXPECT_TRUE(fs::exists("cleaned")) << "the job ended before this program went on";
}

// Runs in threads of their own at once, each of `script` with its number as $1.
std::vector<tk::ChildResult> runs_at_once(std::size_t count, const std::string& script, const tk::ChildOptions& options) {
  // The vector has its full size before a thread starts. Each thread writes its own element, and
  // nothing moves the elements meanwhile, so no lock is needed.
  std::vector<tk::ChildResult> results(count);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it; the rest may be captured
  // by reference since the threads are joined before this function returns.
  for (std::size_t i = 0; i < count; ++i)
    threads.emplace_back([&, i] { results[i] = tk::run_child("/bin/sh", {"-c", script, "sh", std::to_string(i)}, options); });
  for (std::thread& t : threads) t.join();
  return results;
}

bool same_handler(int sig, const struct sigaction& before) {
  // A null new action makes sigaction only report the handler in force.
  struct sigaction now {};
  ::sigaction(sig, nullptr, &now);
  return now.sa_handler == before.sa_handler;
}

TEST_F(ChildProcess, RunsAtOnceEachEndWhenTheirOwnChildDoesAndLeaveTheSignalsAsTheyWere) {
  // Taken before the first run, to be compared once all the threads are done.
  struct sigaction child_before {}, term_before {};
  ::sigaction(SIGCHLD, nullptr, &child_before);
  ::sigaction(SIGTERM, nullptr, &term_before);
  // A run that missed its child's end would wait for its time limit.
  for (int round = 0; round < 5; ++round) {
    // The number sets both the length of the sleep and the exit status: run 3 sleeps 0.03 seconds
    // and exits with 3. A status handed to the wrong run would therefore show.
    const auto results = runs_at_once(12, "sleep 0.0$1; exit $1", in(".", 120s));
    for (std::size_t i = 0; i < results.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(results[i].timed_out);
      EXPECT_EQ(results[i].exit_status, static_cast<int>(i));
    }
  }
  EXPECT_TRUE(same_handler(SIGCHLD, child_before));
  EXPECT_TRUE(same_handler(SIGTERM, term_before));
}

TEST_F(ChildProcess, AnInterruptEndsEveryRunAtOnce) {
  // Made before any thread, so that the signal is caught whichever moment it arrives.
  const tk::DeferredInterrupts interrupts;
  std::thread interrupter([&] {
    // Once every child is there.
    testing_support::eventually([&] {
      std::size_t started = 0;
      for (const auto& entry : fs::directory_iterator(dir.path()))
        started += entry.path().filename().string().starts_with("started-");
      // One file for each of the six runs below; the two counts must be changed together, or the
      // signal is never sent in time.
      return started == 6;
    });
    ::kill(::getpid(), SIGTERM);
  });
  // The sleep outlasts the time limit, so a run that the signal did not reach would come back as
  // timed out.
  const auto results = runs_at_once(6, "touch started-$1; sleep 300", in(dir.path().string(), 120s));
  interrupter.join();
  for (const tk::ChildResult& r : results) {
    EXPECT_EQ(r.interrupted, SIGTERM);
    EXPECT_FALSE(r.timed_out);
  }
  EXPECT_EQ(interrupts.signal(), SIGTERM);
}

TEST(ChildFailure, EachWayOfFailingHasItsMessage) {
  // Starts from a default result and sets a single field, so each message is shown to depend on
  // that field alone.
  const auto with = [](auto set) {
    tk::ChildResult r;
    set(r);
    return tk::failure_message(r, "make");
  };
  EXPECT_EQ(with([](tk::ChildResult& r) { r.start_error = std::make_error_code(std::errc::no_such_file_or_directory); }),
            "cannot start make: No such file or directory");
  EXPECT_EQ(with([](tk::ChildResult& r) { r.interrupted = SIGINT; }), "make was interrupted by signal 2");
  EXPECT_EQ(with([](tk::ChildResult& r) { r.timed_out = true; }), "make did not finish in time");
  EXPECT_EQ(with([](tk::ChildResult& r) { r.stopped = true; }), "make was stopped");
  EXPECT_EQ(with([](tk::ChildResult& r) { r.exit_status = 2; }), "make failed, exit status 2");
  // No exit status is set here, so the message gives the shell's form of the signal, 128 + 15 =
  // 143.
  EXPECT_EQ(with([](tk::ChildResult& r) { r.signal = SIGTERM; }), "make failed, exit status 143");
}

TEST_F(ChildProcess, OnlyAbsoluteDirectoriesOfPathAreSearched) {
  fs::create_directories("bin");
  write_bytes("bin/tool", "#!/bin/sh\n");
  write_bytes("tool", "#!/bin/sh\n");
  // Stands in the directory that is searched but has no right to be executed, so it must not be
  // found.
  write_bytes("bin/plain", "not executable");
  fs::permissions("bin/tool", fs::perms::owner_all);
  fs::permissions("tool", fs::perms::owner_all);
  const std::string bin = (dir.path() / "bin").string();
  {
    // The first three entries, ".", an empty one and "bin", would each lead to an executable tool
    // if relative entries counted. The last one ends in a slash, and the path found must still
    // have only one before the name.
    const testing_support::ScopedEnv path("PATH", ".::bin:" + bin + "/");
    EXPECT_EQ(tk::find_on_path("tool"), bin + "/tool");
    EXPECT_FALSE(tk::find_on_path("plain"));
  }
  // The same tool can be reached through each of these entries, yet none is absolute, so there is
  // no answer.
  const testing_support::ScopedEnv path("PATH", ".:bin:");
  EXPECT_FALSE(tk::find_on_path("tool"));
}

}  // namespace
