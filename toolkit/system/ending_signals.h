#pragma once
// The signals that end a program unless it handles them: a program asked to end by any of them
// ends as SIGTERM ends it, once what it made is gone. Left out are the faults of the program
// itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT), which no handler could go
// on from, SIGXFSZ, which the programs ignore so that a file over the size limit is an ordinary
// error, and SIGKILL, which cannot be handled.

#include <span>

namespace tk {

// In increasing order; the real-time signals among them.
std::span<const int> ending_signals();

}  // namespace tk
