// The programs in a real terminal when things happen around them: signals to end, Ctrl-C and
// Ctrl-Z, and pasted text that holds what no field may take.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/proc_files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::read_bytes;
using testing_support::eventually;
using testing_support::process_state;
using testing_support::read_proc_file;
using testing_support::name_the_question;
using testing_support::TmuxSession;

// The tests run quill or binder in a tmux session, directly or below a shell, bring it to a known
// screen and then disturb it: with a signal, a stop, a FIFO, a paste, a resize or redirected
// input. The exit status, rows of the screen, the terminal settings and the bytes of the kept file
// then tell how it came through. Tests that need something to lose call make_unsaved_question
// first, and a kept file is compared with kCountItem, the bytes of that same question. Waiting for
// text on a row before the next key or signal makes sure it arrives in the state meant.
const std::string kCountItem = std::string("\xE8\x03\x00\x00I\x07I_count\x01" "5", 15) + std::string("\x00\x00\xFF\xFF", 4);

// The first child of a process; -1 when it has none within the time limit.
pid_t first_child(pid_t pid) {
  // An empty children file leaves the stream without a number and child untouched, so -1 survives
  // until a child appears. Callers check for a result above 0, since kill with -1 would signal
  // every process it may.
  pid_t child = -1;
  eventually([&] {
    std::istringstream in(read_proc_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    return static_cast<bool>(in >> child);
  });
  return child;
}

// The terminal is back in the mode a shell expects: lines edited by the terminal and echoed.
::testing::AssertionResult restored(const TmuxSession& t) {
  const std::string settings = t.terminal_settings();
  // A search for icanon also finds -icanon, the form for switched off, so that one is ruled out
  // separately. The blanks around echo keep -echo, echoe and echok from counting as echo.
  if (settings.find("icanon") != std::string::npos && settings.find("-icanon") == std::string::npos &&
      settings.find(" echo ") != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "terminal settings: " << settings;
}

// Names the question Q1, leaves the first menu cycle and creates the integer variable I_count.
void make_unsaved_question(TmuxSession& quill) {
  // A fatal failure inside the helper ends only the helper, so it is passed on here before keys go
  // to a program that is not at its menu.
  ASSERT_NO_FATAL_FAILURE(name_the_question(quill, "Q1"));
  quill.keys("Escape c");
  ASSERT_TRUE(quill.wait_for(5, "(I)nt, (R)eal")) << quill.dump();
  quill.keys("i Enter");
  ASSERT_TRUE(quill.wait_for(5, "variable name")) << quill.dump();
  // The name is typed without its prefix: the item is kept as I_count, while the formula prompt
  // still shows [count].
  quill.type("count");
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(5, "Formula for [count]")) << quill.dump();
  quill.keys("5 Enter");
  // The menu's help line is back only when Create has finished, so a signal sent after this finds
  // the variable in the question.
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
}

// Both rounds share one directory, so their order matters: SIGTERM leaves Q1.LIB.save, and SIGHUP
// then finds that name taken and must keep its question in Q1.LIB.1.save without overwriting the
// first.
TEST(QuillInATerminal, ASignalToEndKeepsTheUnsavedQuestionBesideItsFileAndRestoresTheTerminal) {
  testing_support::TempDir dir;
  const struct {
    int signal;
    const char* kept_in;
  } cases[] = {{SIGTERM, "Q1.LIB.save"}, {SIGHUP, "Q1.LIB.1.save"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept_in);
    TmuxSession quill(QUILL_PROGRAM, dir.path());
    make_unsaved_question(quill);
    ASSERT_EQ(::kill(quill.pid(), c.signal), 0);
    // The status follows the shell's convention for a death by signal: 128 + 15 = 143 for SIGTERM,
    // 128 + 1 = 129 for SIGHUP.
    EXPECT_EQ(quill.wait_for_exit(), 128 + c.signal) << quill.dump();
    EXPECT_EQ(read_bytes(dir.path() / c.kept_in), kCountItem);
    const std::string said = "quill: ended by signal " + std::to_string(c.signal) + " (" + ::strsignal(c.signal) + ")";
    EXPECT_TRUE(quill.wait_for(1, said)) << quill.dump();
    EXPECT_TRUE(quill.wait_for_anywhere(c.kept_in)) << quill.dump();
    EXPECT_TRUE(restored(quill));
  }
}

TEST(QuillInATerminal, AHangupInTheComposerKeepsTheTextComposedSoFarAsTheQuestionsLastItem) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  make_unsaved_question(quill);
  quill.keys("c");
  ASSERT_TRUE(quill.wait_for(5, "(I)nt, (R)eal")) << quill.dump();
  quill.keys("q Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ Variable  Text  End │")) << quill.dump();
  quill.keys("t");
  ASSERT_TRUE(quill.wait_for(5, "TEXT:")) << quill.dump();
  quill.type("How many?");
  quill.keys("Enter");
  // The quoted line, with a blank added at either end, shows that the composer has taken the text.
  // A signal before that could find nothing composed.
  ASSERT_TRUE(quill.wait_for(21, "' How many? '")) << quill.dump();
  ASSERT_EQ(::kill(quill.pid(), SIGHUP), 0);
  EXPECT_EQ(quill.wait_for_exit(), 128 + SIGHUP) << quill.dump();
  // 20 bytes: four of type and version, the kind Q, the length 0D = 13, the 13 characters with
  // their quotes and blanks, and a zero length for the empty second string.
  const std::string question_item = std::string("\xE8\x03\x00\x00Q\x0D' How many? '\x00", 20);
  // The first 15 bytes of kCountItem are the variable and the rest is the end marker, so the
  // composed question has to stand between them, as the last item.
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), kCountItem.substr(0, 15) + question_item + kCountItem.substr(15));
}

// Gives a program that waits on the FIFO what it waits for, an empty question, so that a test
// that finds it hung leaves no process behind.
void release_fifo(const fs::path& fifo) {
  // Without O_NONBLOCK this open would itself hang when nobody reads the FIFO. With it the open
  // fails at once, and there is nobody to release.
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  // The same four bytes that end kCountItem, here with no item before them.
  const char end_marker[] = {0x00, 0x00, static_cast<char>(0xFF), static_cast<char>(0xFF)};
  (void)!::write(fd, end_marker, sizeof end_marker);
  ::close(fd);
}

TEST(QuillInATerminal, LoadingAFifoNamedLikeALibraryFileFailsAtOnceAndKeepsTheQuestion) {
  testing_support::TempDir dir;
  const fs::path fifo = dir.path() / "F.LIB";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  make_unsaved_question(quill);
  quill.keys("f l");
  ASSERT_TRUE(quill.wait_for(5, "What file will you use*.LIB")) << quill.dump();
  quill.keys("Enter");  // F.LIB is the only match and is taken at once
  // The outcome is held in a variable because a failing ASSERT leaves the test at once, and the
  // FIFO must be released before that.
  const bool refused = quill.wait_for(5, "Failed to Load. Press any key...");
  if (!refused) release_fifo(fifo);
  ASSERT_TRUE(refused) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  // Keys and signals are still taken, and the question is the one made before the Load.
  ASSERT_EQ(::kill(quill.pid(), SIGTERM), 0);
  EXPECT_EQ(quill.wait_for_exit(), 128 + SIGTERM) << quill.dump();
  // Had the Load emptied or replaced the question in memory, the file kept at the signal would
  // differ from the item made before it.
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), kCountItem);
}

// Every other signal whose default would end the program, leaving the terminal as it was.
const int kOtherEndingSignals[] = {SIGQUIT, SIGPIPE, SIGUSR1,   SIGUSR2,
                                   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN + 3};

// For example, quill and SIGQUIT give "quill: ended by signal 3 (Quit)".
std::string ended_by(const char* program, int signal) {
  return std::string(program) + ": ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
}

TEST(QuillInATerminal, EveryOtherSignalThatWouldEndItKeepsTheQuestionAndRestoresTheTerminal) {
  testing_support::TempDir dir;
  for (const int signal : kOtherEndingSignals) {
    SCOPED_TRACE(::strsignal(signal));
    TmuxSession quill(QUILL_PROGRAM, dir.path());
    make_unsaved_question(quill);
    ASSERT_EQ(::kill(quill.pid(), signal), 0);
    EXPECT_EQ(quill.wait_for_exit(), 128 + signal) << quill.dump();
    // The text stops before the file name, because the rounds share a directory and the name kept
    // in changes from one to the next.
    EXPECT_TRUE(quill.wait_for(1, ended_by("quill", signal) + "; the unsaved question is in")) << quill.dump();
    EXPECT_TRUE(restored(quill));
  }
}

TEST(BinderInATerminal, ASignalToEndRestoresTheTerminal) {
  testing_support::TempDir dir;
  TmuxSession binder(BINDER_PROGRAM, dir.path());
  // The directory is empty, so binder reports the missing TPC.EXE. Seeing that text shows it is
  // running in its own screen before the signal is sent.
  ASSERT_TRUE(binder.wait_for_anywhere("Could not find TPC.EXE aborting")) << binder.dump();
  ASSERT_EQ(::kill(binder.pid(), SIGTERM), 0);
  EXPECT_EQ(binder.wait_for_exit(), 128 + SIGTERM) << binder.dump();
  // The erased screen may reach tmux a moment after the exit, so the first row is polled and not
  // read once.
  EXPECT_TRUE(eventually([&] { return binder.screen().empty() || binder.screen()[0].empty(); })) << binder.dump();
  EXPECT_TRUE(restored(binder));
}

TEST(BinderInATerminal, EveryOtherSignalThatWouldEndItRestoresTheTerminal) {
  testing_support::TempDir dir;
  for (const int signal : kOtherEndingSignals) {
    SCOPED_TRACE(::strsignal(signal));
    TmuxSession binder(BINDER_PROGRAM, dir.path());
    ASSERT_TRUE(binder.wait_for_anywhere("Could not find TPC.EXE aborting")) << binder.dump();
    ASSERT_EQ(::kill(binder.pid(), signal), 0);
    EXPECT_EQ(binder.wait_for_exit(), 128 + signal) << binder.dump();
    EXPECT_TRUE(eventually([&] { return binder.screen().empty() || binder.screen()[0].empty(); })) << binder.dump();
    EXPECT_TRUE(restored(binder));
  }
}

TEST(QuillInATerminal, CtrlCIsNoWayOutAndCtrlZStopsWithTheTerminalRestoredAndRedrawsOnReturn) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.keys("Q C-c 1");
  // The blank after Q1 shows that Ctrl-C between the two letters neither ended the program nor
  // left a character in the field.
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q1 ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("C-c f");
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();

  quill.keys("C-z");
  const pid_t pid = quill.pid();
  // T is the state of a stopped process in /proc. The screen and the settings are judged only
  // after it, when quill can no longer change them.
  ASSERT_TRUE(eventually([&] { return process_state(pid) == 'T'; })) << quill.dump();
  EXPECT_TRUE(eventually([&] { return quill.screen().empty() || quill.screen()[1].empty(); })) << quill.dump();
  EXPECT_TRUE(restored(quill));
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  // The File menu was open at the stop, so its return shows that the screen is redrawn and the
  // place in the menus kept.
  ASSERT_TRUE(quill.wait_for(4, "│Load  New   Save")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();

  quill.keys("q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, CtrlZStopsTheWholeJobAsUnderMakeAndContinuingItBringsTheScreenBack) {
  testing_support::TempDir tools;
  testing_support::TempDir dir;
  // A job of a shell that waits for quill, as make waits for it under make run.
  const fs::path job = tools.path() / "quill-job";
  // The script runs quill without exec, so the shell stays as its parent and in the same process
  // group. The temporary stream is closed at the end of this statement, before the script is run.
  // The quotes allow a blank in the path.
  std::ofstream(job) << "#!/bin/sh\n'" << QUILL_PROGRAM << "'\necho \"quill ended: $?\"\n";
  fs::permissions(job, fs::perms::owner_all);
  TmuxSession session(job.string(), dir.path());
  ASSERT_NO_FATAL_FAILURE(name_the_question(session, "Q1"));
  const pid_t shell = session.pid();
  // The session's process is the script's shell, so quill has to be looked up as its child.
  const pid_t quill = first_child(shell);
  ASSERT_GT(quill, 0);

  session.keys("C-z");
  // Stopping quill alone would leave the shell waiting and the terminal held, so both have to
  // reach T.
  EXPECT_TRUE(eventually([&] { return process_state(quill) == 'T' && process_state(shell) == 'T'; }))
      << "quill " << process_state(quill) << ", the shell above it " << process_state(shell);
  EXPECT_TRUE(restored(session));
  // As fg continues a job: the whole process group.
  ASSERT_EQ(::kill(-shell, SIGCONT), 0);
  ASSERT_TRUE(session.wait_for(2, "│ File  Create")) << session.dump();
  ASSERT_TRUE(session.wait_for(24, "Manipulation of disk based items.")) << session.dump();
  EXPECT_TRUE(eventually([&] { return process_state(shell) != 'T'; }));

  session.keys("f q");
  ASSERT_TRUE(session.wait_for(5, "Quit Anyway (Y/N)N")) << session.dump();
  session.keys("y Enter");
  // The shell ends with the status of its echo, so quill's own status can be read only from this
  // line.
  EXPECT_TRUE(session.wait_for_anywhere("quill ended: 0")) << session.dump();
  EXPECT_EQ(session.wait_for_exit(), 0) << session.dump();
}

TEST(QuillInATerminal, KillOfAStoppedQuillEndsItWithItsQuestionKeptAndTheTerminalLeftToTheShell) {
  testing_support::TempDir dir;
  // An interactive bash has job control, which gives the stop, the Stopped notice and %1. No
  // start-up files and a fixed PS1 make the prompt the same on any machine.
  TmuxSession shell("bash", dir.path(), {"PS1=$ ", "HISTFILE=/dev/null"}, {"--norc", "--noprofile", "-i"});
  ASSERT_TRUE(shell.wait_for(1, "$")) << shell.dump();
  shell.type("'" + std::string(QUILL_PROGRAM) + "'");
  shell.keys("Enter");
  make_unsaved_question(shell);
  // Looked up only after the question is made, when quill is certain to be running as the shell's
  // child.
  const pid_t quill = first_child(shell.pid());
  ASSERT_GT(quill, 0);
  shell.keys("C-z");
  ASSERT_TRUE(shell.wait_for_anywhere("Stopped")) << shell.dump();
  ASSERT_TRUE(eventually([&] { return process_state(quill) == 'T'; }));

  // kill signals the job and continues it, in the background: quill ends there at once.
  shell.type("kill %1");
  shell.keys("Enter");
  EXPECT_TRUE(eventually([&] { return process_state(quill) == '?'; })) << "quill " << process_state(quill);
  // The default action of SIGTERM would have left no file, so this shows that quill handled the
  // signal after it was continued.
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), kCountItem);
  EXPECT_TRUE(shell.wait_for_anywhere(ended_by("quill", SIGTERM) + "; the unsaved question is in")) << shell.dump();
  // The shell kept the terminal.
  shell.type("echo $((6 * 7))");
  shell.keys("Enter");
  // The typed line holds 6 * 7 but not 42, so 42 can come only from the shell having read and run
  // it.
  EXPECT_TRUE(shell.wait_for_anywhere("42")) << shell.dump();
}

TEST(QuillInATerminal, PastedTextGivesAFieldOnlyItsCharactersThatHaveACodePage437Form) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  // Invalid UTF-8, a euro sign, a line end, Ctrl-C and an e acute among the letters.
  quill.paste("Q\xff" "1\xe2\x82\xac\r\n" "2\x03\xc3\xa9");
  // Of the paste only Q, 1, 2 and the e acute remain. The line end did not act as Enter, since the
  // field is still open, and Ctrl-C did not act either.
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q12é ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  // Change with its directory left as it is leaves the first menu cycle, in which commands are
  // still protected.
  quill.keys("f c");
  ASSERT_TRUE(quill.wait_for(5, "Enter new Directory and Path")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("f a");
  // The prompt shows the name as quill holds it, so the accented letter has survived beyond the
  // field it was pasted into.
  ASSERT_TRUE(quill.wait_for(4, "Saving, old name =Q12é")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(5, "OK to save=> ")) << quill.dump();
  quill.keys("n");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("f q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, ATerminalTooSmallAsksToBeMadeLargerAndTakesNoKeyUntilItIs) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type("Q");
  quill.resize(60, 20);
  ASSERT_TRUE(quill.wait_for(9, "This terminal is 60 x 20.")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(10, "Make it at least 80 x 24 to go on.")) << quill.dump();
  // Typed while the notice stands, this x must be lost: the field comes back below as Q and a
  // blank, not as Qx.
  quill.type("x");
  quill.resize(80, 25);
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q ")) << quill.dump();
  quill.type("1");
  // The next letter lands right after the Q, so the field takes keys again where it was left.
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?Q1 ")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("f q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(QuillInATerminal, CtrlCAtTheNoticeEndsWithOneKeepingTheUnsavedQuestionAndRestoresTheTerminal) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path());
  make_unsaved_question(quill);
  quill.resize(70, 20);
  ASSERT_TRUE(quill.wait_for(11, "q or Ctrl-C ends the program.")) << quill.dump();
  quill.keys("C-c");
  // Ctrl-C is a key here and not a signal, so the status is 1 and not 128 + 2 = 130.
  EXPECT_EQ(quill.wait_for_exit(), 1) << quill.dump();
  EXPECT_EQ(read_bytes(dir.path() / "Q1.LIB.save"), kCountItem);
  EXPECT_TRUE(quill.wait_for_anywhere("quill: ended in a terminal of 70 x 20, smaller than 80 x 24")) << quill.dump();
  EXPECT_TRUE(restored(quill));
}

TEST(BinderInATerminal, QAtTheNoticeEndsWithOneAndRestoresTheTerminal) {
  testing_support::TempDir dir;
  // The terminal is too small from the start, so the notice has to come before any screen of
  // binder's own.
  TmuxSession binder(BINDER_PROGRAM, dir.path(), {}, {}, {60, 20});
  ASSERT_TRUE(binder.wait_for(10, "Make it at least 80 x 24 to go on.")) << binder.dump();
  binder.keys("q");
  EXPECT_EQ(binder.wait_for_exit(), 1) << binder.dump();
  EXPECT_TRUE(restored(binder));
}

TEST(QuillInATerminal, KeysFromAFileInsteadOfTheTerminalAreRefusedAtTheStart) {
  testing_support::TempDir tools;
  testing_support::TempDir dir;
  const fs::path from_file = tools.path() / "quill-from-file";
  // With exec quill replaces the shell, so the status the session reports is quill's own. Only the
  // input is redirected; the output is still the terminal.
  std::ofstream(from_file) << "#!/bin/sh\nexec '" << QUILL_PROGRAM << "' < /dev/null\n";
  fs::permissions(from_file, fs::perms::owner_all);
  TmuxSession quill(from_file.string(), dir.path());
  EXPECT_EQ(quill.wait_for_exit(), 1) << quill.dump();
  EXPECT_TRUE(quill.wait_for_anywhere("quill: standard input and output must be a terminal")) << quill.dump();
}

}  // namespace
