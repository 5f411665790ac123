#pragma once
// Stopping this program as a shell's job is stopped, and going on only once it is the terminal's
// foreground job again.

#include <csignal>

namespace tk {

// Stops this program's process group, as Ctrl-Z stops a job. Continued in the background (bg,
// or kill, which continues the job it signals), it waits stopped for the terminal, as a read in
// the background would, unless `ending` is set meanwhile. Where the kernel ignores the stop (an
// orphaned group, which nobody would continue) it goes on at once. True when this program is the
// foreground of `terminal` afterwards; false when it is to end while the terminal is the shell's,
// and must then leave the terminal alone.
bool stop_until_foreground(int terminal, const volatile std::sig_atomic_t& ending);

}  // namespace tk
