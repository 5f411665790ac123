#pragma once
// What /proc tells of other processes, read as processes that may end at any moment: one that is
// gone while it is read reads as nothing, never as an error.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The numbers of the processes running now.
std::vector<pid_t> process_ids();

// The text of a file of /proc; empty when it cannot be read (its process has ended).
std::string read_proc_file(const std::string& path);

// The fields of /proc/<pid>/stat after the program's name: the state letter, then ppid, pgrp,
// session, tty_nr, tpgid ...; none when the process is gone.
std::vector<std::string> stat_fields(pid_t pid);

// The state letter of a process: R, S, T for stopped, Z ...; '?' when it is gone.
char process_state(pid_t pid);

// Whether a process runs: it exists and has not ended.
bool process_alive(pid_t pid);

// Where a link of /proc/<pid> leads ("cwd", "exe"); empty when the process is gone.
std::filesystem::path proc_link(pid_t pid, const char* name);

// The processes whose current directory is in `dir`, each as "PID in DIRECTORY": a harness left
// running.
std::vector<std::string> processes_in(const std::filesystem::path& dir);

}  // namespace testing_support
