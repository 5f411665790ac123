/*
 * A thread of its own asks the condition through eventually(), and signals this process only if
 * the condition held and no stop was requested meanwhile.
 */
#include "tests/support/signal_when.h"

#include <signal.h>
#include <unistd.h>

#include "tests/support/eventually.h"

namespace testing_support {

SignalWhen::SignalWhen(std::function<bool()> holds, int signal)
    : thread_([holds = std::move(holds), signal](const std::stop_token& going) {
        bool held = false;
        eventually([&] { return going.stop_requested() || (held = holds()); });
        if (held && !going.stop_requested()) ::kill(::getpid(), signal);
      }) {}

}  // namespace testing_support
