/*
 * Reads process facts straight from /proc, where a process can vanish between listing it and
 * reading it. Failures to open or read therefore become empty values, which the functions above
 * pass on: no text gives no fields, no fields give the state '?', and that counts as not alive.
 * Each call reads anew and nothing is cached, so an answer may be out of date as soon as it is
 * returned.
 */
#include "tests/support/proc_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace testing_support {

std::vector<pid_t> process_ids() {
  std::vector<pid_t> pids;
  // With an error code, a /proc that cannot be opened gives an empty loop instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    // Only the directories of processes have names made of digits alone; "self" or "meminfo" are
    // passed over.
    if (name.find_first_not_of("0123456789") == std::string::npos) pids.push_back(std::stoi(name));
  }
  return pids;
}

// read(2), which fails with ESRCH once the process has ended, where a stream would throw.
std::string read_proc_file(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  // A read that fails midway discards what came before, so callers never see half a file.
  if (n < 0) text.clear();
  return text;
}

std::vector<std::string> stat_fields(pid_t pid) {
  const std::string stat = read_proc_file("/proc/" + std::to_string(pid) + "/stat");
  // The program's name stands in parentheses and may hold blanks and parentheses itself.
  const auto close = stat.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  // Starting behind the last parenthesis, "7 (a) b) S 1" gives "S" and "1", whatever the name
  // holds.
  std::istringstream rest(stat.substr(close + 1));
  for (std::string f; rest >> f;) fields.push_back(f);
  return fields;
}

char process_state(pid_t pid) {
  const std::vector<std::string> fields = stat_fields(pid);
  return fields.empty() ? '?' : fields[0][0];
}

bool process_alive(pid_t pid) {
  const char state = process_state(pid);
  // Z has ended but is not yet reaped by its parent, so it still has an entry in /proc; X is dead.
  return state != '?' && state != 'Z' && state != 'X';
}

std::filesystem::path proc_link(pid_t pid, const char* name) {
  std::error_code ec;
  return std::filesystem::read_symlink(std::filesystem::path("/proc") / std::to_string(pid) / name, ec);
}

std::vector<std::string> processes_in(const std::filesystem::path& dir) {
  std::vector<std::string> found;
  for (const pid_t pid : process_ids()) {
    const std::filesystem::path cwd = proc_link(pid, "cwd");
    // The link is empty for a process that has gone or whose directory this user may not read;
    // such a process is left out.
    if (!cwd.empty() && cwd.string().starts_with(dir.string()))
      found.push_back(std::to_string(pid) + " in " + cwd.string());
  }
  return found;
}

}  // namespace testing_support
