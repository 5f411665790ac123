// Runs the benchmarks, then checks the bounds on their figures: the exit code is 1 when a bound
// was missed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iostream>
#include <vector>

#include "bounds.h"
#include "dialogs/settings.h"
#include "editor/dialog_settings.h"
#include "work_dir.h"

namespace {

// The console's report, with every run kept for the bounds.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  KeepingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& reports) override {
    runs.insert(runs.end(), reports.begin(), reports.end());
    ConsoleReporter::ReportRuns(reports);
  }
  std::vector<Run> runs;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  KUUTILS::use_settings(KUPROCS::kQuillDialogs);
  const bench::OwnCheckCache cache;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return bench::check_bounds(reporter.runs, std::cout) ? 0 : 1;
}
