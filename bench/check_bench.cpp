// The check of the worked apples question with 1,000 draws, everything included (include text,
// private directory, compiling, drawing, reading the records, the report), as a check after the
// first runs it, with the harness in the cache: against compiling and running the bare harness
// with a question that does nothing for the same number of draws, and against Free Pascal
// compiling and linking a one-line program. And the 1,000 draws alone, the harness built.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bounds.h"
#include "check/check_harness.h"
#include "check/check_report.h"
#include "check/harness_build.h"
#include "check/harness_runs.h"
#include "check/question_drawing.h"
#include "question/include_text.h"
#include "side_by_side.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDraws = 1000;

question::ItemList apples() {
  question::ItemList items;
  for (const question::OPLINES& item : {question::OPLINES{'I', "I_APPLES", "Random(10)+2"},
                                        {'R', "R_TOTAL", "I_APPLES*0.25"},
                                        {'S', "FRUIT", "'apples'"},
                                        {'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
                                        {'E', "I_APPLES", "That is the number of apples"},
                                        {'A', "R_TOTAL", ""}})
    items.APPEND(item);
  return items;
}

// The check as quill --check and F9 make it; false when it did not run through clean.
bool check(const question::ItemList& items) {
  check::DrawSettings settings;
  settings.draws = kDraws;
  settings.seed = 1;
  const auto outcome = check::draw_question(items, settings);
  return outcome.status == check::DrawStatus::ran && outcome.instances.size() == kDraws &&
         check::check_report("Q1.LIB", items, outcome).problems == 0;
}

// The harness as it stands, around a question without a statement: copied, compiled and linked
// by Free Pascal in one run as the check compiled it before it kept the harness, and run for the
// draws.
bool bare_harness(const std::string& fpc, const check::HarnessFiles& files) {
  const tk::PrivateDir dir("quill-bench-");
  std::error_code ec;
  for (const char* name : check::kHarnessSources) fs::copy_file(files.check_dir + "/" + name, dir.file(name), ec);
  fs::copy_file(files.testkit_dir + "/" + check::kTestkitSource, dir.file(check::kTestkitSource), ec);
  std::ofstream(dir.file(check::kQuestionInclude), std::ios::binary) << "PROCEDURE Init_Question;\r\nBEGIN\r\nEND;\r\n";
  tk::ChildOptions options;
  options.directory = dir.path();
  return !ec && tk::run_child(fpc, check::harness_compile_arguments(fpc), options).succeeded() &&
         tk::run_child(dir.file(check::kHarnessProgram), {std::to_string(kDraws), "1", "RECORDS", "1", "2000"}, options)
             .succeeded() &&
         fs::file_size(dir.file("RECORDS"), ec) > 0;
}

// Free Pascal compiling and linking "begin end.".
bool one_line_program(const std::string& fpc) {
  const tk::PrivateDir dir("quill-bench-");
  std::ofstream(dir.file("ONE.PAS")) << "begin end.\n";
  tk::ChildOptions options;
  options.directory = dir.path();
  return tk::run_child(fpc, {"-l-", "-ve", "ONE.PAS"}, options).succeeded() && fs::is_regular_file(dir.file("ONE"));
}

// Runs `plain` beside the check, the cache built by a check before.
template <class Plain>
void check_against(benchmark::State& state, Plain&& plain) {
  const auto fpc = tk::find_on_path("fpc");
  std::string missing;
  const auto files = check::find_harness_files(missing);
  if (!fpc || !files) return state.SkipWithError("Free Pascal or the check's sources are missing");
  const question::ItemList items = apples();
  bool clean = check(items), plain_ran = true;
  bench::side_by_side(
      state, bench::nothing, [&] { clean = check(items) && clean; }, bench::nothing,
      [&] { plain_ran = plain(*fpc, *files) && plain_ran; });
  if (!clean || !plain_ran) state.SkipWithError("the check or the plain way did not run through");
}

void question_check(benchmark::State& state) { check_against(state, bare_harness); }
BENCHMARK(question_check)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
const bool question_check_bound = bench::require(
    {"question_check", "ratio", 2.0, "Check of the apples question, 1,000 draws: at most 2 x the bare harness"});

void question_check_one_line(benchmark::State& state) {
  check_against(state, [](const std::string& fpc, const check::HarnessFiles&) { return one_line_program(fpc); });
}
BENCHMARK(question_check_one_line)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
const bool question_check_one_line_bound = bench::require(
    {"question_check_one_line", "ratio", 3.0, "The same check: at most 3 x fpc on a one-line program"});

// The harness built around the apples question once; each iteration times its 1,000 draws as the
// check runs them, the records read included.
void harness_draws(benchmark::State& state) {
  const auto fpc = tk::find_on_path("fpc");
  std::string missing;
  const auto files = check::find_harness_files(missing);
  if (!fpc || !files) return state.SkipWithError("Free Pascal or the check's sources are missing");
  const tk::PrivateDir dir("quill-bench-");
  if (!check::build_harness(*fpc, *files, question::include_text(apples(), question::default_widths()), dir).built())
    return state.SkipWithError("the harness could not be built");
  check::HarnessRunSettings settings;
  settings.program = dir.file(check::kHarnessProgram);
  settings.directory = dir.path();
  settings.draws = kDraws;
  settings.seed = 1;
  std::vector<double> times;
  bool all = true;
  for (auto _ : state) {
    std::size_t made = 0;
    times.push_back(bench::seconds([&] { made = check::run_harness(settings).draws.size(); }));
    state.SetIterationTime(times.back());
    all = all && made == kDraws;
  }
  state.counters["median_ms"] = bench::median(times) * 1e3;
  if (!all) state.SkipWithError("the harness did not make every draw");
}
BENCHMARK(harness_draws)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
const bool harness_draws_bound =
    bench::require({"harness_draws", "median_ms", 20.0, "1,000 draws of the apples question alone: under 20 ms"});

}  // namespace
