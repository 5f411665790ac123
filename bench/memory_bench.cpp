// The resident size of quill's editor with the question of 100,000 items with 255-character
// strings loaded, against the size of its library file plus what the editor takes when empty;
// and with a question of a million of the smallest items, where what an item costs beyond its
// bytes in the file counts most.
// The editor runs in a process of its own (memory_probe), so that nothing of the benchmarks is
// counted.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bounds.h"
#include "question/items.h"
#include "questions.h"
#include "toolkit/system/idstream.h"
#include "work_dir.h"

namespace fs = std::filesystem;

namespace {

struct Probe {
  long empty_kb = -1, loaded_kb = -1;
  std::size_t items = 0;
};

Probe run_probe() {
  Probe p;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(::popen(MEMORY_PROBE, "r"), ::pclose);
  if (out == nullptr || std::fscanf(out.get(), "%ld %ld %zu", &p.empty_kb, &p.loaded_kb, &p.items) != 3) p.items = 0;
  return p;
}

// What loading a question costs: the question is written as Q.LIB, the probe loads it, and the
// counters tell the sizes. False (the benchmark then fails) when the probe did not load it.
struct Measured {
  double file_bytes = 0, empty = 0, loaded = 0;
};

bool measure(benchmark::State& state, const question::ItemList& items, Measured& m) {
  {
    tk::BUFIDSTREAM s("Q.LIB", tk::SCREATE, 64 * 1024);
    question::register_item_type(s);
    items.STORE(s);
  }
  m.file_bytes = static_cast<double>(fs::file_size("Q.LIB"));
  Probe p;
  for (auto _ : state) p = run_probe();
  if (p.items != items.SIZE()) {
    state.SkipWithError("the probe did not load the question");
    return false;
  }
  m.empty = static_cast<double>(p.empty_kb) * 1024;
  m.loaded = static_cast<double>(p.loaded_kb) * 1024;
  state.counters["empty_mb"] = m.empty / 1e6;
  state.counters["loaded_mb"] = m.loaded / 1e6;
  state.counters["file_mb"] = m.file_bytes / 1e6;
  return true;
}

void memory(benchmark::State& state) {
  bench::WorkDir dir;
  Measured m;
  if (!measure(state, bench::long_items(bench::kLargeQuestion), m)) return;
  // What the question adds to the empty editor, over the file's size.
  state.counters["ratio"] = (m.loaded - m.empty) / m.file_bytes;
}
BENCHMARK(memory)->Unit(benchmark::kMillisecond)->Iterations(1);
const bool memory_bound =
    bench::require({"memory", "ratio", 2.0, "Resident with 100,000 items: at most 2 x file + empty"});

constexpr std::size_t kTinyItems = 1'000'000;
// What an item may cost in memory beyond its bytes in the file.
constexpr double kItemOverhead = 96;

void memory_tiny_items(benchmark::State& state) {
  bench::WorkDir dir;
  question::ItemList items;
  // Records of 7 bytes: the code, the version, the kind and two empty strings.
  for (std::size_t i = 0; i < kTinyItems; ++i) items.APPEND({'S', "", ""});
  Measured m;
  if (!measure(state, items, m)) return;
  state.counters["bytes_per_item"] = (m.loaded - m.empty - m.file_bytes) / kTinyItems;
  state.counters["ratio"] = (m.loaded - m.empty) / (m.file_bytes + kItemOverhead * kTinyItems);
}
BENCHMARK(memory_tiny_items)->Unit(benchmark::kMillisecond)->Iterations(1);
const bool tiny_items_bound = bench::require(
    {"memory_tiny_items", "ratio", 1.0, "Resident with 1,000,000 tiny items: file + 96 B an item + empty"});

}  // namespace
