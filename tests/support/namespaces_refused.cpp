/*
 * Puts a prefix before a command line: a shell in a new user namespace that sets the limit there
 * and then execs the command, handed out only once a probe has shown that this works here.
 */
#include "tests/support/namespaces_refused.h"

#include "tests/support/process.h"

namespace testing_support {
namespace {

// Runs what follows it, the user namespaces' limit set to 0 first.
const std::vector<std::string> kRefusing = {"unshare", "--map-root-user", "sh", "-c",
                                            "echo 0 > /proc/sys/user/max_user_namespaces && exec \"$@\"", "sh"};

// The prefix's last "sh" becomes $0, so `argv` starts at $1 and "$@" passes it on word for word.
std::vector<std::string> refusing(const std::vector<std::string>& argv) {
  std::vector<std::string> command = kRefusing;
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

}  // namespace

std::optional<std::vector<std::string>> with_namespaces_refused(const std::vector<std::string>& argv) {
  // Probed once and kept; the `!` makes exit 0 mean that the inner unshare was refused.
  static const bool possible =
      run_process(refusing({"sh", "-c", "! unshare --user true 2>/dev/null"})).exit_status == 0;
  if (!possible) return std::nullopt;
  return refusing(argv);
}

}  // namespace testing_support
