#include "toolkit/system/job_stop.h"

#include <signal.h>
#include <unistd.h>

namespace tk {

bool stop_until_foreground(int terminal, const volatile std::sig_atomic_t& ending) {
  // The stops take their default actions, whatever the program was started with.
  struct sigaction dfl {}, previous_tstp {}, previous_ttin {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGTSTP, &dfl, &previous_tstp);
  ::sigaction(SIGTTIN, &dfl, &previous_ttin);
  ::kill(0, SIGTSTP);
  while (!ending && ::tcgetpgrp(terminal) != ::getpgrp()) ::kill(0, SIGTTIN);
  ::sigaction(SIGTTIN, &previous_ttin, nullptr);
  ::sigaction(SIGTSTP, &previous_tstp, nullptr);
  return ::tcgetpgrp(terminal) == ::getpgrp();
}

}  // namespace tk
