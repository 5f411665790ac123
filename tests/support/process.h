#pragma once
// Running a program as a script would: no terminal, standard input from /dev/null, its
// output and errors kept apart.

#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exit_status = -1;  // 128 + n when signal n ended it
  std::string out;
  std::string err;
};

// Runs `argv` (the program first) in the current directory and waits for it; `environment`
// entries (NAME=value) are added to this process's environment, less what make puts there.
ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

}  // namespace testing_support
