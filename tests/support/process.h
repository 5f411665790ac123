#pragma once
// Starting programs as a script would: in a session of their own with no terminal, standard input
// from /dev/null, their output and errors kept apart. Tests start child processes only through
// here.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exit_status = -1;  // 128 + n when signal n ended it
  int signal = 0;        // the signal that ended it; 0 when it exited
  std::string out;
  std::string err;
};

struct ProcessOptions {
  // NAME=value entries, each in the place of this process's own of that name or added to them;
  // what make puts in the environment is left out, so that a make the tests run under never
  // reaches a make the program runs.
  std::vector<std::string> environment;
  // Where it runs, and where a program named with a '/' is looked up; empty: here.
  std::filesystem::path directory;
  // Its standard input; none: /dev/null.
  std::string input;
  // Where its standard output and standard error go: a file made anew, as a shell's > makes it
  // ("/dev/null" to drop them, "/dev/full" to refuse them); empty: kept in the result. A relative
  // name is taken from the current directory, not from `directory`.
  std::filesystem::path output_file;
  std::filesystem::path error_file;
  // Standard error goes where standard output goes, as with 2>&1: one stream in the order written.
  bool errors_to_output = false;
};

// A program started, in a session and process group of its own so that only a signal sent to it
// reaches it, and not yet waited for. One that is never waited for is ended, with everything in
// its process group, and waited for when this goes.
class Process {
 public:
  // `argv` has the program first, looked up in PATH when it holds no '/'.
  explicit Process(const std::vector<std::string>& argv, const ProcessOptions& options = {});
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }
  // Sends `signal` to the program alone.
  void signal(int signal) const;
  // Waits for the program to end: its exit status and what it wrote where it was kept.
  ProcessResult wait();

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
  // The files that keep its input, output and errors; empty for those it does not use.
  std::filesystem::path input_file_, out_file_, err_file_;
};

// Runs `argv` and waits for it.
ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options);
ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

}  // namespace testing_support
