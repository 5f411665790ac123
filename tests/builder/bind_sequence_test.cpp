// binder's bind sequence, driven through a front end that records what it is asked and told and
// that can end the bind at any of its steps, as the dialogs' and the lines' front ends each end it
// at some of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "builder/bind_sequence.h"
#include "builder/required_files.h"
#include "tests/support/files.h"
#include "tests/support/kit_sample.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::names_in;
using testing_support::read_bytes;
using testing_support::write_bytes;

// What the recording front end throws where it ends the bind.
struct Ended {
  // The name of the front end's call, without its detail; the tests compare it with the step they
  // expect.
  std::string step;
};

// Stands in for a user interface: the calls that are not const log themselves in `calls` through
// step() or end() and then give the answer set in the public fields. Those declared noreturn throw
// Ended after logging. shown_name and check_name are const and log nothing, so a test sees them
// only by their effect on the text of other calls.
class RecordingFrontEnd : public KUTEST::BindFrontEnd {
 public:
  // Where the bind ends: the step and which of its calls (from 1).
  std::string end_at;
  // Counts only calls of the step named in `end_at`: with "end_if_interrupted" and 3, the first
  // two return and the third throws.
  int end_at_call = 1;
  // The answers.
  bool confirm = true;
  // `includes` needs an entry for each question up to this number.
  int questions = 2;
  std::string prototype_file = "PROTO.PAS";
  // Question k's include files, one for each line of its unit that names the default question file.
  std::map<int, std::vector<std::string>> includes;
  // Where the file dialogs leave the current directory, as one that lists another may.
  fs::path dialogs_leave_in;

  // One entry a call: the step's name, then a blank and its detail if it has one. The tests
  // compare these strings whole, so a change to a detail's wording changes what they must expect.
  std::vector<std::string> calls;
  // The programs make writes in the working directory.
  std::vector<std::string> make_writes;
  // As make found the working directory: its path and the names in it.
  std::optional<fs::path> make_ran_in;
  std::set<std::string> names_at_make;

  std::string working_directory() override {
    step("working_directory");
    return fs::current_path().string();
  }
  void show_progress() override { step("show_progress"); }
  void hide_progress() override { step("hide_progress"); }
  void report(const std::string& line) override { step("report", line); }
  // The angle brackets show in the expected reports which names went through this call and which
  // were written as they are.
  std::string shown_name(const std::string& name) const override { return "<" + name + ">"; }
  [[noreturn]] void required_file_missing(const std::string& message) override {
    end("required_file_missing", message);
  }
  bool confirmed(const std::string& directory) override {
    step("confirmed", directory);
    return confirm;
  }
  int number_of_questions() override {
    step("number_of_questions");
    return questions;
  }
  void find_makefile(const std::string& name) override { step("find_makefile", name); }
  void before_units() override { step("before_units"); }
  void end_if_interrupted() override { step("end_if_interrupted"); }
  std::string prototype(int question) override {
    step("prototype", std::to_string(question));
    leave_directory();
    // The path is built on `dir_`, not on the current directory, which leave_directory may just
    // have changed.
    return (dir_ / prototype_file).string();
  }
  [[noreturn]] void prototype_unreadable(const std::string& message) override { end("prototype_unreadable", message); }
  std::string include_file(int question) override {
    step("include_file", std::to_string(question));
    leave_directory();
    // Each call uses up one name, so the list must hold as many names as the question's unit has
    // lines to fill; front() on an empty list is undefined. A question with no entry makes at()
    // throw.
    std::vector<std::string>& left = includes.at(question);
    const std::string name = (dir_ / left.front()).string();
    left.erase(left.begin());
    return name;
  }
  [[noreturn]] void unit_not_made(const std::string& OVR_PATH, const std::error_code& error) override {
    end("unit_not_made", OVR_PATH + ": " + error.message());
  }
  [[noreturn]] void unit_not_written(const std::string& OVR_PATH, const std::error_code& error) override {
    end("unit_not_written", OVR_PATH + ": " + error.message());
  }
  // Only the file's name, so that the expected "Checking question" lines do not depend on where
  // the test directory is.
  std::string check_name(const std::string& path) const override { return fs::path(path).filename().string(); }
  void begin_checks() override { step("begin_checks"); }
  void not_checked(std::optional<int> question, const std::string& why) override {
    step("not_checked", (question ? std::to_string(*question) : "all") + ": " + why);
  }
  void findings(const KUTEST::QuestionFile& file, const KUTEST::QuestionCheck& check) override {
    step("findings", file.name + (check.problems != 0 ? " with problems" : " sound"));
  }
  [[noreturn]] void checks_interrupted(int signal) override { end("checks_interrupted", std::to_string(signal)); }
  void checks_done(const std::vector<int>& with_problems) override {
    // Questions 1 and 3 would be logged as "checks_done 1,3"; with no problems the entry is the
    // bare name.
    std::string questions;
    for (const int q : with_problems) questions += (questions.empty() ? "" : ",") + std::to_string(q);
    step("checks_done", questions);
  }
  void run_make(const std::string& A_NUMBER_OF_QUESTIONS) override {
    step("run_make", A_NUMBER_OF_QUESTIONS);
    make_ran_in = fs::current_path();
    // Noted before the writes below, so the set shows what the bind left for make and not what
    // make added.
    names_at_make = names_in(fs::current_path());
    // The names are relative, so the files land in whatever directory is current when make is run.
    for (const std::string& name : make_writes) {
      write_bytes(name, "#!/bin/sh\n");
      // Without the execute permission the file would be one that cannot be run, which is not to
      // be named as the test.
      fs::permissions(name, fs::perms::owner_exec, fs::perm_options::add);
    }
  }
  void test_ready(const std::string& program) override { step("test_ready", program); }

 private:
  void step(const std::string& name, const std::string& detail = "") {
    calls.push_back(detail.empty() ? name : name + " " + detail);
    // The call is logged first, so the step that ends the bind is the last entry in `calls`. The
    // name is compared before the count goes up, so other steps are not counted, and an empty
    // `end_at` matches no step.
    if (name == end_at && ++seen_[name] == end_at_call) throw Ended{name};
  }
  // Throws whatever `end_at` says, because the calls that use it must not return to the bind.
  [[noreturn]] void end(const std::string& name, const std::string& detail) {
    calls.push_back(name + " " + detail);
    throw Ended{name};
  }
  void leave_directory() {
    if (!dialogs_leave_in.empty()) fs::current_path(dialogs_leave_in);
  }

  // Taken when the front end is made, so one must be made while the test directory is current.
  // Later changes of directory do not touch it.
  fs::path dir_ = fs::current_path();
  std::map<std::string, int> seen_;
};

// A test directory with stand-ins for the required files, a prototype, two sound questions and a
// faulty one, an earlier unit for question 1 and the values its students drew.
class BindSequence : public ::testing::Test {
 protected:
  // Questions 1 and 2 get the same sample under two names, which lets a test tell by the path
  // which file went into which unit. The earlier Q1OVR.PAS has text that no bind here would write,
  // so an untouched unit can be told from a replaced one.
  BindSequence() {
    for (const std::string& name : KUTEST::REQUIRED_FILES) write_bytes(name, "stand-in\n");
    write_bytes("PROTO.PAS", "unit PROTOovr;\r\n{$I INITQUES.IN1}\r\n");
    write_bytes("A.IN1", read_bytes(QB_TESTKIT "/SAMPLE.IN1"));
    write_bytes("B.IN1", read_bytes(QB_TESTKIT "/SAMPLE.IN1"));
    write_bytes("BAD.IN1", testing_support::sample_dividing_by_zero());
    write_bytes("Q1OVR.PAS", "earlier unit\r\n");
    write_bytes("Q1.SAV", "7\n1.75\napples\n");
    fs::create_directory("elsewhere");
    front.includes = {{1, {"A.IN1"}}, {2, {"B.IN1"}}};
  }

  // Binds; the step that ended the bind, none when it returned.
  std::optional<std::string> bind(bool check_questions) {
    // Only Ended is caught; another exception fails the test. No value means that bind_test
    // returned, which it also does when the directory is not confirmed, so a test that cares
    // whether make ran looks at `make_ran_in`.
    try {
      KUTEST::bind_test(front, check_questions);
    } catch (const Ended& e) {
      return e.step;
    }
    return std::nullopt;
  }

  // Must stay above `front`: members are made in the order they are declared, and the front end
  // takes the current directory as its own when it is made.
  testing_support::TempDir dir;
  RecordingFrontEnd front;
};

TEST_F(BindSequence, AskThenWriteThenPutInPlaceThenRemoveStaleValuesThenMakeInTheWorkingDirectory) {
  // The dialogs leave another directory current: units and make are still the working directory's.
  front.dialogs_leave_in = dir.path() / "elsewhere";
  ASSERT_EQ(bind(false), std::nullopt);
  const std::string d = dir.path().string();
  std::vector<std::string> expected = {"working_directory", "show_progress"};
  for (const std::string& name : KUTEST::REQUIRED_FILES)
    expected.push_back("report " + name + " found....<" + name + ">");
  // end_if_interrupted comes before each question and once more after the last unit, ahead of the
  // removal of Q1.SAV. Question 2 has no .SAV file and so no such line. With the checks turned
  // off, no checking step appears.
  const std::vector<std::string> rest = {
      "hide_progress",
      "confirmed " + d,
      "number_of_questions",
      "find_makefile TESTRUN2",
      "before_units",
      "show_progress",
      "end_if_interrupted",
      "prototype 1",
      "include_file 1",
      "report Q1OVR.PAS uses <" + d + "/A.IN1>",
      "end_if_interrupted",
      "prototype 2",
      "include_file 2",
      "report Q2OVR.PAS uses <" + d + "/B.IN1>",
      "end_if_interrupted",
      "report Q1.SAV removed: Q1OVR.PAS includes another file",
      "hide_progress",
      "run_make 2",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(front.calls, expected);
  EXPECT_EQ(front.make_ran_in, dir.path());
  // Both places of the prototype are filled in: the unit's name gets the question's number, and
  // the default question file gives way to the full path the front end returned.
  EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "unit q1ovr;\r\n{$I " + d + "/A.IN1}\r\n");
  EXPECT_EQ(read_bytes(dir.path() / "Q2OVR.PAS"), "unit q2ovr;\r\n{$I " + d + "/B.IN1}\r\n");
  EXPECT_EQ(front.names_at_make.count("Q1.SAV"), 0u);
  // Nothing was written to the directory the dialogs had left current.
  EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
}

TEST_F(BindSequence, WhereverTheBindEndsBeforeMakeTheTestIsLeftAsItWas) {
  // A row ends the bind in one of two ways: `end_at` makes the front end throw at that call, or
  // `prepare` changes the files or answers so that the bind ends by itself. With two questions,
  // the third end_if_interrupted is the one after the last unit, with the checks on or off.
  const struct {
    const char* what;
    std::string end_at;
    int end_at_call;
    bool check_questions;
    std::function<void(RecordingFrontEnd&)> prepare;
    std::string ended;  // the step that ended it; empty: the bind returned
  } cases[] = {
      {"a required file missing", "", 1, false, [](RecordingFrontEnd&) { fs::remove("CALCX.TPU"); },
       "required_file_missing"},
      {"the directory not confirmed", "", 1, false, [](RecordingFrontEnd& f) { f.confirm = false; }, ""},
      {"no makefile", "find_makefile", 1, false, [](RecordingFrontEnd&) {}, "find_makefile"},
      {"a given file refused", "before_units", 1, false, [](RecordingFrontEnd&) {}, "before_units"},
      {"a prototype that cannot be read", "", 1, false, [](RecordingFrontEnd& f) { f.prototype_file = "NONE.PAS"; },
       "prototype_unreadable"},
      {"a signal before question 2's unit", "end_if_interrupted", 2, false, [](RecordingFrontEnd&) {},
       "end_if_interrupted"},
      {"a signal while question 2's include file is asked for", "include_file", 2, false, [](RecordingFrontEnd&) {},
       "include_file"},
      {"question 2's unit cannot be made", "", 1, false, [](RecordingFrontEnd&) { fs::create_directory("Q2OVR.PAS"); },
       "unit_not_made"},
      {"a signal once every unit is written", "end_if_interrupted", 3, false, [](RecordingFrontEnd&) {},
       "end_if_interrupted"},
      {"a question with problems refused once all are checked", "checks_done", 1, true,
       [](RecordingFrontEnd& f) { f.includes[2] = {"BAD.IN1"}; }, "checks_done"},
      {"a signal once the checks are done", "end_if_interrupted", 3, true, [](RecordingFrontEnd&) {},
       "end_if_interrupted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh front end for each row: the old one has used up its include names and still holds
    // its calls and counts.
    front = RecordingFrontEnd{};
    front.includes = {{1, {"A.IN1"}}, {2, {"B.IN1"}}};
    front.end_at = c.end_at;
    front.end_at_call = c.end_at_call;
    c.prepare(front);
    // Noted after `prepare`, so a required file it removed or a directory it made counts as the
    // state to be kept.
    const std::set<std::string> before = names_in(dir.path());
    // A bind that returned gives an empty string here, which matches the empty `ended` of the row
    // that is not confirmed.
    EXPECT_EQ(bind(c.check_questions).value_or(""), c.ended) << ::testing::PrintToString(front.calls);
    EXPECT_FALSE(front.make_ran_in);
    // Holds for the rows that end after question 1's unit was written too: the new units may
    // replace the old ones only once nothing can end the bind any more.
    EXPECT_EQ(read_bytes(dir.path() / "Q1OVR.PAS"), "earlier unit\r\n");
    EXPECT_EQ(names_in(dir.path()), before) << "no unit is left beside its place, no .SAV file removed";
    // Puts back what a row changed, for the next one: the directory that stood in the way of
    // question 2's unit, and the required file that was removed. Removing a name that is not there
    // is no error.
    fs::remove("Q2OVR.PAS");
    for (const std::string& name : KUTEST::REQUIRED_FILES) write_bytes(name, "stand-in\n");
  }
}

TEST_F(BindSequence, EveryFileIsCheckedAndEachQuestionWithProblemsNamedOnceWhenTheChecksAreDone) {
  // Question 1's unit includes two files, both faulty; question 2's is sound.
  write_bytes("PROTO.PAS", "unit PROTOovr;\r\n{$I INITQUES.IN1}\r\n{$I INITQUES.IN1}\r\n");
  write_bytes("BAD2.IN1", testing_support::sample_dividing_by_zero());
  // Two names for each question, as the prototype above names the default question file twice.
  // Question 2 gives the same file both times.
  front.includes = {{1, {"BAD.IN1", "BAD2.IN1"}}, {2, {"A.IN1", "A.IN1"}}};
  // The recorder does not throw at checks_done, so the bind goes on in spite of the problems:
  // whether they stop it is for the front end to decide.
  ASSERT_EQ(bind(true), std::nullopt);
  // Cuts out the calls from begin_checks to checks_done. If there is no begin_checks, the second
  // search starts at the end and finds nothing, and the assertion stops the test before the range
  // is used.
  const auto begin = std::find(front.calls.begin(), front.calls.end(), "begin_checks");
  const auto done =
      std::find_if(begin, front.calls.end(), [](const std::string& c) { return c.starts_with("checks_done"); });
  ASSERT_NE(done, front.calls.end());
  // A.IN1 is checked once although question 2 includes it twice, and question 1 is named once
  // although both its files have problems.
  EXPECT_EQ(std::vector<std::string>(begin, done + 1),
            (std::vector<std::string>{
                "begin_checks",
                "report Checking question 1 (BAD.IN1)...",
                "findings BAD.IN1 with problems",
                "report Checking question 1 (BAD2.IN1)...",
                "findings BAD2.IN1 with problems",
                "report Checking question 2 (A.IN1)...",
                "findings A.IN1 sound",
                "checks_done 1"}));
  EXPECT_NE(read_bytes(dir.path() / "Q1OVR.PAS").find("BAD2.IN1}"), std::string::npos)
      << "bound, as the front end let it";
  EXPECT_TRUE(front.make_ran_in);
}

// The program make wrote is the test program, not one that was there before and stays as it was,
// nor a file that cannot be run.
TEST_F(BindSequence, TheProgramMakeWroteIsNamedAsTheTestToStart) {
  // A program that can be run and that make does not touch; it must not be named in any row.
  write_bytes("TPC.EXE", "#!/bin/sh\n");
  fs::permissions("TPC.EXE", fs::perms::owner_exec, fs::perm_options::add);
  const struct {
    const char* what;
    std::vector<std::string> make_writes;
    std::vector<std::string> told;
  } cases[] = {
      {"a new program", {"STUDENT"}, {"test_ready " + (dir.path() / "STUDENT").string()}},
      {"the same program written again", {"STUDENT"}, {"test_ready " + (dir.path() / "STUDENT").string()}},
      {"nothing written", {}, {}},
  };
  // The rows build on each other and must keep this order: the second writes again the STUDENT
  // that the first left, and the third finds it there, able to run but not written by make.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    front = RecordingFrontEnd{};
    front.includes = {{1, {"A.IN1"}}, {2, {"B.IN1"}}};
    front.make_writes = c.make_writes;
    // Moves the earlier program's time back five seconds, so that writing it again gives a clearly
    // later time even where file times are coarse. In the first row there is no such file yet.
    if (fs::exists("STUDENT")) fs::last_write_time("STUDENT", fs::last_write_time("STUDENT") - std::chrono::seconds(5));
    ASSERT_EQ(bind(false), std::nullopt);
    const auto make = std::find(front.calls.begin(), front.calls.end(), "run_make 2");
    ASSERT_NE(make, front.calls.end());
    // Takes everything logged after run_make, so an empty `told` also says that no other call
    // followed.
    EXPECT_EQ(std::vector<std::string>(make + 1, front.calls.end()), c.told);
  }
}

}  // namespace
