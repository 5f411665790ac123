// The check of the worked apples question with 1,000 draws, everything included (include text,
// private directory, compiling, drawing, reading the records, the report), against compiling
// and running the bare harness with a question that does nothing for the same number of draws.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bounds.h"
#include "editor/check/check_harness.h"
#include "editor/check/check_report.h"
#include "editor/check/question_drawing.h"
#include "side_by_side.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDraws = 1000;

KUPROCS::ItemList apples() {
  KUPROCS::ItemList items;
  for (const KUPROCS::OPLINES& item : {KUPROCS::OPLINES{'I', "I_APPLES", "Random(10)+2"},
                                       {'R', "R_TOTAL", "I_APPLES*0.25"},
                                       {'S', "FRUIT", "'apples'"},
                                       {'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
                                       {'E', "I_APPLES", "That is the number of apples"},
                                       {'A', "R_TOTAL", ""}})
    items.APPEND(item);
  return items;
}

// The harness as it stands, around a question without a statement: copied, compiled as the check
// compiles it and run for the draws.
bool bare_harness(const std::string& fpc, const KUPROCS::HarnessFiles& files) {
  const tk::PrivateDir dir("quill-bench-");
  std::error_code ec;
  for (const char* name : KUPROCS::kHarnessSources) fs::copy_file(files.check_dir + "/" + name, dir.file(name), ec);
  fs::copy_file(files.testkit_dir + "/" + KUPROCS::kTestkitSource, dir.file(KUPROCS::kTestkitSource), ec);
  std::ofstream(dir.file(KUPROCS::kQuestionInclude), std::ios::binary) << "PROCEDURE Init_Question;\r\nBEGIN\r\nEND;\r\n";
  tk::ChildOptions options;
  options.directory = dir.path();
  return !ec && tk::run_child(fpc, KUPROCS::harness_compile_arguments(), options).succeeded() &&
         tk::run_child(dir.file(KUPROCS::kHarnessProgram), {std::to_string(kDraws), "1", "RECORDS", "1", "2000"}, options)
             .succeeded() &&
         fs::file_size(dir.file("RECORDS"), ec) > 0;
}

void question_check(benchmark::State& state) {
  const auto fpc = tk::find_on_path("fpc");
  const auto files = KUPROCS::find_harness_files();
  if (!fpc || !files) return state.SkipWithError("Free Pascal or the check's sources are missing");
  const KUPROCS::ItemList items = apples();
  bool clean = true, bare = true;
  bench::side_by_side(
      state, bench::nothing,
      [&] {
        KUPROCS::DrawSettings settings;
        settings.draws = kDraws;
        settings.seed = 1;
        const auto outcome = KUPROCS::draw_question(items, settings);
        clean = clean && outcome.status == KUPROCS::DrawStatus::ran && outcome.instances.size() == kDraws &&
                KUPROCS::check_report("Q1.LIB", items, outcome).problems == 0;
      },
      bench::nothing, [&] { bare = bare_harness(*fpc, *files) && bare; });
  if (!clean || !bare) state.SkipWithError("the check or the bare harness did not run through");
}
BENCHMARK(question_check)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
const bool question_check_bound = bench::require(
    {"question_check", "ratio", 2.0, "Check of the apples question, 1,000 draws: at most 2 x the bare harness"});

}  // namespace
