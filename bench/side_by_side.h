#pragma once
// Two measurements taken side by side in one run: the program doing something and the plain way
// of doing the same. Each iteration times one of each, taking turns at going first, so that a
// machine that slows down or speeds up while the benchmark runs slows both alike; the figures
// are medians, which a stray slow iteration does not move.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace bench {

template <class F>
double seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values);

// Sets the counters ours_ms and plain_ms (medians) and ratio (ours over plain).
void report_side_by_side(benchmark::State& state, const std::vector<double>& ours, const std::vector<double>& plain);

// Times `ours` and `plain` once each per iteration, each after its `prepare`, which is not
// timed. The iteration's time is that of ours.
template <class PrepareOurs, class Ours, class PreparePlain, class Plain>
void side_by_side(benchmark::State& state, PrepareOurs&& prepare_ours, Ours&& ours, PreparePlain&& prepare_plain,
                  Plain&& plain) {
  std::vector<double> ours_times, plain_times;
  bool ours_first = true;
  for (auto _ : state) {
    const auto time_ours = [&] {
      prepare_ours();
      ours_times.push_back(seconds(ours));
    };
    const auto time_plain = [&] {
      prepare_plain();
      plain_times.push_back(seconds(plain));
    };
    if (ours_first) {
      time_ours();
      time_plain();
    } else {
      time_plain();
      time_ours();
    }
    ours_first = !ours_first;
    state.SetIterationTime(ours_times.back());
  }
  report_side_by_side(state, ours_times, plain_times);
}

// What needs no preparation.
inline void nothing() {}

}  // namespace bench
