#pragma once
// The check harness run for every draw of a question, under limits: memory, file size, CPU time
// for the whole run, and a time per draw that the harness keeps with its own timer. A draw that
// ends the harness (a limit, Halt, a signal) is a failed draw, and the harness is started again
// from the next draw with the same seeds, so that every draw asked for is made; after a few draws
// over their time the rest are not run.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "check/draw_limits.h"
#include "check/harness_records.h"

namespace check {

struct HarnessRunSettings {
  // The harness program, built, and the private directory it runs in.
  std::string program;
  std::string directory;
  std::size_t draws = 1;
  std::uint32_t seed = 0;
  std::chrono::milliseconds draw_time = kDefaultDrawTime;
  // A file in the directory with a line for each draw, the bytes of the .SAV file it starts with
  // in hexadecimal; empty: every draw starts without one and makes new values.
  std::string saved_files;
  // Asked now and then while the harness runs; true stops the draws where they are.
  std::function<bool()> should_stop;
};

struct HarnessRuns {
  // The draws made, from draw 1, in order; a draw that ran into a limit is failed with its
  // reason in words and no error class.
  std::vector<HarnessDraw> draws;
  // The draws not run after too many time-outs.
  std::size_t not_run = 0;
  // should_stop said so.
  bool stopped = false;
  // The ending signal that came (tk::ending_signals); the draws stopped there.
  int interrupted = 0;
  // Why the harness could not make the draws.
  std::optional<std::string> failure;
  // The harness left processes behind, which were ended with it (where the system does not let
  // it refuse them): in which draw they were started is not known, and where a copy of the harness
  // wrote among its records the draws stop before that run's.
  bool left_processes = false;
};

HarnessRuns run_harness(const HarnessRunSettings& settings);

}  // namespace check
