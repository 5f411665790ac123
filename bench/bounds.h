#pragma once
// The bounds a run of the benchmarks must keep: a counter of a benchmark, at most a limit. The
// benchmark program checks them at the end of the run and fails when one is missed.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

struct Bound {
  std::string benchmark;  // the name it was registered under, without arguments
  std::string counter;
  double limit;
  std::string what;  // the bound in words, for the summary
};

// Registers a bound; returns true, so that it can initialise a static next to its benchmark.
bool require(Bound bound);

// Prints each bound with the figure of the run and says whether it was kept; true when every
// bound whose benchmark ran was kept. A bound whose benchmark was filtered out is listed as such.
bool check_bounds(const std::vector<benchmark::BenchmarkReporter::Run>& runs, std::ostream& out);

}  // namespace bench
