/*
 * Collects bounds while the program's statics are initialised, then holds each against the kept
 * runs once the benchmarks are done.
 */
#include "bounds.h"

#include <iomanip>
#include <ostream>

namespace bench {
namespace {

// Built on the first call, so static initialisers in other source files can register in whatever
// order they run.
std::vector<Bound>& bounds() {
  static std::vector<Bound> all;
  return all;
}

}  // namespace

bool require(Bound bound) {
  bounds().push_back(std::move(bound));
  return true;
}

bool check_bounds(const std::vector<benchmark::BenchmarkReporter::Run>& runs, std::ostream& out) {
  bool kept = true;
  out << "\nBounds:\n";
  for (const Bound& b : bounds()) {
    const benchmark::BenchmarkReporter::Run* run = nullptr;
    // Without a break the last matching iteration run counts; aggregates such as a mean are passed
    // over.
    for (const auto& r : runs)
      if (r.run_name.function_name == b.benchmark && r.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration)
        run = &r;
    out << "  " << std::left << std::setw(58) << b.what << ' ';
    if (run == nullptr) {
      out << "not run\n";
      continue;
    }
    if (run->error_occurred) {
      out << "FAILED: " << run->error_message << '\n';
      kept = false;
      continue;
    }
    const auto c = run->counters.find(b.counter);
    if (c == run->counters.end()) {
      out << "MISSED: no " << b.counter << " reported\n";
      kept = false;
      continue;
    }
    const double value = c->second.value;
    // The limit itself is kept, while a NaN compares false and so misses.
    const bool ok = value <= b.limit;
    // Rounding is for print only: 2.0004 against 2 shows 2.000 >  2.000 and is missed.
    out << b.counter << ' ' << std::fixed << std::setprecision(3) << value << (ok ? " <= " : " >  ") << b.limit
        << (ok ? "  kept" : "  MISSED") << '\n';
    kept = kept && ok;
  }
  return kept;
}

}  // namespace bench
