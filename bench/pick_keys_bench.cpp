// Keys in the item pick list of a question of 100,000 items: the processing of one key is the time
// from its delivery to the list asking for the next one, its drawing included. End, PgUp and a
// search letter, each pressed many times; the search letter is that of the one answer item, so
// every press looks through the whole list.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bounds.h"
#include "editor/pick_lists.h"
#include "questions.h"
#include "side_by_side.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/platform/key_script.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless back end, noting when each key is asked for.
class TimingBackend : public tk::HeadlessBackend {
 public:
  tk::Event read_event() override {
    asked.push_back(Clock::now());
    return HeadlessBackend::read_event();
  }
  std::vector<Clock::time_point> asked;
};

struct KeyTimes {
  double opening = 0;          // from making the list to its first key, in seconds
  std::vector<double> presses;  // the processing of each press, in seconds
};

// Runs the pick list on `before` (moves to a starting place, not counted), then `times` presses
// of `key` and Esc.
KeyTimes key_times(const question::ItemList& items, const std::string& before, const std::string& key, int times) {
  TimingBackend backend;
  backend.keep_screens(false);
  tk::Crt crt(backend);
  std::string script = before;
  for (int n = 0; n < times; ++n) script += " " + key;
  backend.type(script + " Esc");
  const std::size_t first = tk::parse_key_script(before).size();
  const auto opened = Clock::now();
  const auto list = KUPROCS::open_pick_list(items, "PICK SOMETHING TO EDIT");
  list->PROCESS();
  KeyTimes out;
  out.opening = std::chrono::duration<double>(backend.asked.front() - opened).count();
  for (std::size_t k = first; k + 1 < backend.asked.size(); ++k)
    out.presses.push_back(std::chrono::duration<double>(backend.asked[k + 1] - backend.asked[k]).count());
  return out;
}

void pick_key(benchmark::State& state, const std::string& before, const std::string& key) {
  static const question::ItemList large = bench::long_items(bench::kLargeQuestion);
  static const question::ItemList small = bench::long_items(100);
  KeyTimes times, small_times;
  for (auto _ : state) {
    times = key_times(large, before, key, 2000);
    small_times = key_times(small, before, key, 2000);
    state.SetIterationTime(bench::median(times.presses));
  }
  state.counters["median_ms"] = bench::median(times.presses) * 1e3;
  state.counters["max_ms"] = *std::max_element(times.presses.begin(), times.presses.end()) * 1e3;
  state.counters["100_items_ms"] = bench::median(small_times.presses) * 1e3;
  state.counters["opening_ms"] = times.opening * 1e3;
}

// End is pressed from the top each time, so that every press moves the whole list.
void pick_end(benchmark::State& state) { pick_key(state, "", "End Home"); }
BENCHMARK(pick_end)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
const bool pick_end_bound = bench::require({"pick_end", "median_ms", 1.0, "End/Home in 100,000 items: under 1 ms"});

void pick_pgup(benchmark::State& state) { pick_key(state, "End", "PgUp"); }
BENCHMARK(pick_pgup)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
const bool pick_pgup_bound = bench::require({"pick_pgup", "median_ms", 1.0, "PgUp in 100,000 items: under 1 ms"});

void pick_search(benchmark::State& state) { pick_key(state, "", "A"); }
BENCHMARK(pick_search)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);
const bool pick_search_bound =
    bench::require({"pick_search", "median_ms", 1.0, "Search letter in 100,000 items: under 1 ms"});

}  // namespace
