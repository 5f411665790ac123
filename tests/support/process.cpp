/*
 * Starts a program with posix_spawnp and collects its exit status and output. The constructor sets
 * up files for the standard streams, the environment and a session of its own for the child;
 * wait() then reaps it, reads back the files and removes them. Files the caller named are left in
 * place and not read, which an empty member path stands for. A Process that goes without having
 * been waited for kills its child's process group first, so a test that fails early leaves neither
 * the child nor its files behind.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tests/support/files.h"

extern char** environ;

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// A name of its own for each file a process keeps, also for processes started at once.
fs::path kept_file(const char* what) {
  // The process id keeps test programs that run side by side apart, the counter the processes
  // within one of them.
  static std::atomic<unsigned> started{0};
  return fs::temp_directory_path() /
         ("qb-process-" + std::to_string(::getpid()) + "-" + std::to_string(started++) + "." + what);
}

// A make started by the child would take its options and level from these, as if it were part of
// the make that runs the tests.
bool from_make(const std::string& entry) {
  return entry.starts_with("MAKEFLAGS=") || entry.starts_with("MAKELEVEL=") || entry.starts_with("MFLAGS=");
}

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This process's environment less make's, with `changes` in the place of entries of their names.
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool changed = from_make(entry);
    for (const std::string& change : changes) changed = changed || name_of(change) == name_of(entry);
    if (!changed) env.push_back(entry);
  }
  // Added after the filter, so a change replaces the inherited entry instead of standing beside
  // it, and a make variable that the caller asks for does get through.
  env.insert(env.end(), changes.begin(), changes.end());
  return env;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged; the null at the
// end is the terminator that argv and envp need.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void remove_if_named(const fs::path& file) {
  std::error_code ignored;
  if (!file.empty()) fs::remove(file, ignored);
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const ProcessOptions& options) {
  if (argv.empty()) throw std::invalid_argument("no program to start");
  // Files, not pipes: a program that writes much to both could never block on either.
  if (options.output_file.empty()) out_file_ = kept_file("out");
  if (options.error_file.empty() && !options.errors_to_output) err_file_ = kept_file("err");
  const fs::path out = options.output_file.empty() ? out_file_ : fs::absolute(options.output_file);
  const fs::path err = options.error_file.empty() ? err_file_ : fs::absolute(options.error_file);
  if (!options.input.empty()) {
    input_file_ = kept_file("in");
    write_bytes(input_file_, options.input);
  }
  // Without input the child reads end of file at once, instead of waiting on the terminal of the
  // test run.
  const std::string in = input_file_.empty() ? "/dev/null" : input_file_.string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_NOCTTY: a terminal opened here never becomes the program's controlling terminal.
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY | O_NOCTTY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  // File actions run in the order they were added: descriptor 1 is open by now, and the duplicate
  // shares its file offset, so output and errors follow each other in one file without
  // overwriting.
  if (options.errors_to_output)
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
  if (!options.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
  // posix_spawnp takes pointers to non-const characters, hence copies that live until the call is
  // done.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(options.environment);
  const std::vector<char*> cargv = pointers_to(args), cenv = pointers_to(env);
  // setsid: the program has no controlling terminal, as under cron or in CI.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // The error number is the return value, not errno, and goes to strerror below.
  const int rc = ::posix_spawnp(&pid_, cargv[0], &actions, &attributes, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    // A constructor that throws gets no destructor call, so the files made so far have to be
    // removed here.
    for (const fs::path& file : {input_file_, out_file_, err_file_}) remove_if_named(file);
    throw std::runtime_error(argv[0] + ": " + std::strerror(rc));
  }
}

Process::~Process() {
  // Once reaped, the process id may be given to another process, so nothing is killed after
  // wait(). Before that, the new session makes the child the leader of a group with its own id,
  // and the negative id reaches the descendants still in that group too.
  if (!waited_) {
    ::kill(-pid_, SIGKILL);
    wait();
  }
}

// Reaches the child alone, not its group as the destructor does, and must come before wait().
void Process::signal(int signal) const { ::kill(pid_, signal); }

// To be called once: it reaps the child and removes the files that the result is read from.
ProcessResult Process::wait() {
  int status = 0;
  // A signal handled in this process can interrupt the wait, which is then taken up again.
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  waited_ = true;
  ProcessResult result;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // Follows the shell's convention for a death by signal: SIGKILL, 9, gives 137.
  result.exit_status = result.signal != 0 ? 128 + result.signal : WEXITSTATUS(status);
  if (!out_file_.empty()) result.out = read_bytes(out_file_);
  if (!err_file_.empty()) result.err = read_bytes(err_file_);
  for (const fs::path& file : {input_file_, out_file_, err_file_}) remove_if_named(file);
  return result;
}

ProcessResult run_process(const std::vector<std::string>& argv, const ProcessOptions& options) {
  // The temporary lives until wait() has returned, so its destructor finds nothing left to kill.
  return Process(argv, options).wait();
}

ProcessResult run_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  ProcessOptions options;
  options.environment = environment;
  return run_process(argv, options);
}

}  // namespace testing_support
