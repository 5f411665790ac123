#include "tests/support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "tests/support/files.h"

extern char** environ;

namespace testing_support {

ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  namespace fs = std::filesystem;
  // Files, not pipes: a program that writes much to both could never block on either.
  const std::string stem = (fs::temp_directory_path() / ("qb-process-" + std::to_string(::getpid()))).string();
  const std::string out_file = stem + ".out", err_file = stem + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> env;
  // Run as from a shell: a make that the tests run under must not reach a make the program runs.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!entry.starts_with("MAKEFLAGS=") && !entry.starts_with("MAKELEVEL=") && !entry.starts_with("MFLAGS="))
      env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> cargv, cenv;
  std::vector<std::string> args = argv;
  for (std::string& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (std::string& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  // setsid: the program has no controlling terminal, as under cron or in CI.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int rc = ::posix_spawnp(&child, cargv[0], &actions, &attributes, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) throw std::runtime_error(argv[0] + ": " + std::strerror(rc));
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ProcessResult result;
  result.exit_status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  result.out = read_bytes(out_file);
  result.err = read_bytes(err_file);
  fs::remove(out_file);
  fs::remove(err_file);
  return result;
}

}  // namespace testing_support
