// Saving and loading a question of 100,000 items with 255-character strings through the Save and
// Load commands, against writing and reading the same bytes field by field through stdio.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bounds.h"
#include "editor/commands.h"
#include "question/question_document.h"
#include "questions.h"
#include "side_by_side.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "work_dir.h"

namespace fs = std::filesystem;

namespace {

// The large question, with its file saved once by each side.
struct LibraryFixture {
  LibraryFixture() {
    backend.keep_screens(false);
    document = question::QuestionDocument::new_question("Q", dir.path().string() + "/",
                                                        bench::long_items(bench::kLargeQuestion));
    save();
    bench::write_items_plainly(plain_file, document.ZELLINES);
  }
  // Save, with the question whether to save and, when the file is there, whether to replace it.
  bool save() {
    backend.type(fs::exists("Q.LIB") ? "Enter Enter" : "Enter");
    return KUPROCS::SAVE_NEW_QUESTION(document) == KUPROCS::SaveOutcome::stored && backend.keys_left() == 0;
  }
  // Load, with the offered *.LIB, which Q.LIB alone matches.
  bool load() {
    backend.type("Enter");
    KUPROCS::READ_OLD_QUESTION(document);
    return document.ZELLINES.SIZE() == bench::kLargeQuestion && backend.keys_left() == 0;
  }
  bool same_bytes() const { return bench::file_bytes("Q.LIB") == bench::file_bytes(plain_file); }

  bench::WorkDir dir;
  const fs::path plain_file = dir.path() / "plain.bin";
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

void library_save(benchmark::State& state) {
  LibraryFixture f;
  if (!f.same_bytes()) return state.SkipWithError("the plain writer wrote other bytes than Save");
  bool saved = true;
  bench::side_by_side(
      state, bench::nothing, [&] { saved = f.save() && saved; }, bench::nothing,
      [&] { bench::write_items_plainly(f.plain_file, f.document.ZELLINES); });
  if (!saved) state.SkipWithError("Save did not save the question");
  state.counters["file_mb"] = static_cast<double>(fs::file_size("Q.LIB")) / 1e6;
}
BENCHMARK(library_save)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);
const bool library_save_bound =
    bench::require({"library_save", "ratio", 2.0, "Save of 100,000 items: at most 2 x plain stdio"});

void library_load(benchmark::State& state) {
  LibraryFixture f;
  std::vector<question::OPLINES> plain_items;
  bool loaded = true;
  // Both sides start from an empty question: what a discarded one costs to free is not reading.
  bench::side_by_side(
      state, [&] { f.document.CLEAN_UP(); }, [&] { loaded = f.load() && loaded; },
      [&] { std::vector<question::OPLINES>().swap(plain_items); },
      [&] { plain_items = bench::read_items_plainly(f.plain_file); });
  if (!loaded || plain_items.size() != bench::kLargeQuestion) state.SkipWithError("a side did not read every item");
}
BENCHMARK(library_load)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);
const bool library_load_bound =
    bench::require({"library_load", "ratio", 2.0, "Load of 100,000 items: at most 2 x plain stdio"});

}  // namespace
