// The Write command for a question of 10,000 number variables, every width prompt answered with
// Enter by the headless back end, against writing the same bytes through stdio.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bounds.h"
#include "editor/commands.h"
#include "question/question_document.h"
#include "questions.h"
#include "side_by_side.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/platform/key_script.h"
#include "work_dir.h"

namespace fs = std::filesystem;

namespace {

struct IncludeFixture {
  IncludeFixture() {
    backend.keep_screens(false);
    items = bench::number_variables(bench::kManyVariables);
    std::string script;
    for (std::size_t n = 0; n < bench::kManyVariables; ++n) script += " Enter";
    widths = tk::parse_key_script(script);
  }
  // The question Q, its name kept with Enter and a file already there replaced; then Enter at
  // every width.
  void prepare() {
    document = question::QuestionDocument::new_question("Q", dir.path().string() + "/", items);
    backend.type(fs::exists(file) ? "Enter Y" : "Enter");
    for (const tk::KeyEvent& k : widths) backend.push(k);
  }
  bool write() {
    KUPROCS::WRITE_NONOVERLAY(document);
    return backend.keys_left() == 0 && fs::exists(file);
  }

  bench::WorkDir dir;
  const fs::path file = dir.path() / "Q.IN1";
  const fs::path plain_file = dir.path() / "plain.in1";
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::ItemList items;
  question::QuestionDocument document;
  std::vector<tk::KeyEvent> widths;
};

void include_write(benchmark::State& state) {
  IncludeFixture f;
  f.prepare();
  if (!f.write()) return state.SkipWithError("Write did not use its keys or write the file");
  const std::string bytes = bench::file_bytes(f.file);
  bool written = true;
  bench::side_by_side(
      state, [&] { f.prepare(); }, [&] { written = f.write() && written; }, bench::nothing,
      [&] { bench::write_plainly(f.plain_file, bytes); });
  if (!written || bench::file_bytes(f.file) != bytes || bench::file_bytes(f.plain_file) != bytes)
    state.SkipWithError("the two sides wrote other bytes");
  state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(include_write)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
const bool include_write_bound =
    bench::require({"include_write", "ratio", 3.0, "Write .IN1 of 10,000 variables: at most 3 x plain stdio"});

}  // namespace
