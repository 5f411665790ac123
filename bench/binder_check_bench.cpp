// binder's check of a test of nine apples questions with 1,000 draws each, as binder makes it
// before their units take their places (each .IN1 file read and drawn, several at once, and its
// report), against the check of the same nine questions with as many draws, as nine runs of
// quill --check make it, one after the other.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bounds.h"
#include "builder/question_checks.h"
#include "question/include_text.h"
#include "questions.h"
#include "side_by_side.h"
#include "toolkit/system/staged_file.h"
#include "work_dir.h"

namespace {

// Each question both as its library file and as the include file binder binds.
bool write_questions(std::vector<std::string>& libraries, std::vector<KUTEST::QuestionFile>& includes) {
  libraries = bench::store_nine_apples_questions();
  if (libraries.empty()) return false;
  const std::vector<question::ItemList> questions = bench::nine_apples_questions();
  for (std::size_t q = 0; q < questions.size(); ++q) {
    const std::string name = "Q" + std::to_string(q + 1);
    includes.push_back({static_cast<int>(q + 1), name + ".IN1", name + ".IN1"});
    tk::StagedFile file(includes.back().path);
    if (file.create() || file.write(question::include_text(questions[q], question::default_widths())) || file.commit())
      return false;
  }
  return true;
}

void binder_check_of_nine_questions(benchmark::State& state) {
  const bench::WorkDir dir;
  std::vector<std::string> libraries;
  std::vector<KUTEST::QuestionFile> includes;
  if (!write_questions(libraries, includes)) return state.SkipWithError("the questions could not be written");
  bool bound = true, checked = true;
  std::string why;
  bench::side_by_side(
      state, bench::nothing,
      [&] {
        KUTEST::QuestionChecks checks(includes);
        for (std::size_t i = 0; i < includes.size(); ++i) {
          const KUTEST::QuestionCheck check = checks.check(i);
          bound = bound && check.checked && check.problems == 0 && check.warnings == 0;
          if (!bound && why.empty()) why = check.findings + check.not_checked;
        }
      },
      bench::nothing,
      [&] { checked = bench::check_each_file(libraries, {}, why) && checked; });
  if (!bound || !checked) state.SkipWithError(("binder's check or quill's did not run through: " + why).c_str());
}
BENCHMARK(binder_check_of_nine_questions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
const bool binder_check_bound = bench::require(
    {"binder_check_of_nine_questions", "ratio", 1.5,
     "binder's check of nine questions, 1,000 draws each: at most 1.5 x nine checks of quill --check"});

}  // namespace
