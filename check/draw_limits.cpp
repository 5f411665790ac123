/*
 * Words the draw failures whose text depends on a value, so that limits and counts appear in the
 * message as numbers; the toolkit phrases times and signals.
 */
#include "check/draw_limits.h"

#include "toolkit/system/command_line.h"

namespace check {

std::string does_not_finish_within(std::chrono::milliseconds time) {
  return "does not finish within " + tk::seconds_text(time) + " s";
}

std::string ended_by_signal(int signal) { return "is " + tk::signal_ending(signal); }

std::string draws_not_run(std::size_t not_run, std::size_t draws) {
  return std::to_string(not_run) + " of " + std::to_string(draws) + " draws not run after " +
         std::to_string(kTimeOutsBeforeGivingUp) + " time-outs";
}

}  // namespace check
