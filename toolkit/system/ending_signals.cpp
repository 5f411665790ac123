#include "toolkit/system/ending_signals.h"

#include <csignal>
#include <vector>

namespace tk {

std::span<const int> ending_signals() {
  static const std::vector<int> signals = [] {
    std::vector<int> all = {SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM,
                            SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR};
    // SIGRTMIN is what the C library leaves of the real-time signals for programs.
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
    return all;
  }();
  return signals;
}

}  // namespace tk
