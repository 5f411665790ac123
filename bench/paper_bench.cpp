// A paper test of nine questions in 100 versions as quill --export pdf makes it, everything
// included (reading its command line and the nine library files, drawing each as the export
// draws it, typesetting the paper and its answer key, writing the PDF), against the check of the
// same nine questions with 100 draws each, as nine runs of quill --check would make it. And the
// most the export of such a paper holds resident, for a class of 1,000 against one of 30: the
// paper is typeset and written page by page, so that only what is drawn grows with the class.
// And a paper whose title is one word of 100,000 letters, against one whose title is as long in words.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bounds.h"
#include "check/question_drawing.h"
#include "editor/command_line.h"
#include "editor/export_command.h"
#include "paper/paper_typesetting.h"
#include "questions.h"
#include "side_by_side.h"
#include "work_dir.h"

namespace {

constexpr std::size_t kVersions = 100;

void paper_of_nine_questions(benchmark::State& state) {
  const bench::WorkDir dir;
  const std::vector<std::string> files = bench::store_nine_apples_questions();
  if (files.empty()) return state.SkipWithError("the questions could not be written");
  std::vector<std::string> words = {"quill", "--export", "pdf"};
  words.insert(words.end(), files.begin(), files.end());
  for (const std::string& word : {std::string("--draws"), std::to_string(kVersions), std::string("--seed"),
                                  std::string("1"), std::string("-o"), std::string("TEST.pdf")})
    words.push_back(word);
  bool made = true, checked = true;
  std::string why;
  bench::side_by_side(
      state, bench::nothing,
      [&] {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const KUPROCS::QuillCommand command = KUPROCS::read_quill_command_line(static_cast<int>(words.size()), argv.data());
        std::ostringstream out, err;
        made =
            KUPROCS::export_question(command.exporting, check::draw_question, out, err) == exporting::kExportComplete &&
            made;
        if (!made && why.empty()) why = err.str();
      },
      bench::nothing,
      [&] {
        check::DrawSettings drawing;
        drawing.draws = kVersions;
        checked = bench::check_each_file(files, drawing, why) && checked;
      });
  if (!made || !checked) state.SkipWithError(("the paper or the check did not run through: " + why).c_str());
}
BENCHMARK(paper_of_nine_questions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
const bool paper_bound = bench::require(
    {"paper_of_nine_questions", "ratio", 2.0,
     "Paper of nine questions in 100 versions: at most 2 x their check with 100 draws each"});

// The export of the nine questions in `versions` versions, in a process of its own
// (paper_memory_probe), so that nothing of the benchmarks is counted: the most it held resident,
// in bytes; 0 when it did not make the paper.
double peak_resident(const std::vector<std::string>& files, std::size_t versions) {
  std::string command = PAPER_MEMORY_PROBE " --export pdf";
  for (const std::string& file : files) command += " " + file;
  command += " --draws " + std::to_string(versions) + " --seed 1 -o TEST.pdf";
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
  long kb = 0;
  int status = -1;
  if (out == nullptr || std::fscanf(out.get(), "%ld %d", &kb, &status) != 2 || status != exporting::kExportComplete)
    return 0;
  return static_cast<double>(kb) * 1024;
}

constexpr std::size_t kSmallClass = 30;
constexpr std::size_t kLargeClass = 1000;

void paper_memory(benchmark::State& state) {
  const bench::WorkDir dir;
  const std::vector<std::string> files = bench::store_nine_apples_questions();
  if (files.empty()) return state.SkipWithError("the questions could not be written");
  double small = 0, large = 0;
  for (auto _ : state) {
    small = peak_resident(files, kSmallClass);
    large = peak_resident(files, kLargeClass);
  }
  if (small == 0 || large == 0) return state.SkipWithError("the probe did not make the paper");
  state.counters["resident_30_mb"] = small / 1e6;
  state.counters["resident_1000_mb"] = large / 1e6;
  state.counters["kb_a_version"] = (large - small) / static_cast<double>(kLargeClass - kSmallClass) / 1e3;
  state.counters["ratio"] = large / small;
}
BENCHMARK(paper_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
const bool paper_memory_bound = bench::require(
    {"paper_memory", "ratio", 1.5, "Paper of nine questions, resident for 1,000 versions: at most 1.5 x for 30"});

// A paper of one version of one question under `title`.
paper::Paper titled(std::string title) {
  paper::Paper printed;
  printed.title = std::move(title);
  printed.tolerance = "0.005";
  printed.versions = {{{{"What do 8 apples at 0.25 each cost?", "2", {{"8", 1}}}}}};
  printed.questions = {{"Q1, seed 1", {"That is the number of apples"}}};
  return printed;
}

// Laid out in a time that grows with the title's length, a word of it as long as words of it:
// Pango alone takes the square of a word's length.
void unbroken_title(benchmark::State& state) {
  constexpr std::size_t kLetters = 100'000;
  const paper::Paper unbroken = titled(std::string(kLetters, 'x'));
  std::string words;
  while (words.size() < kLetters) words += "xxxxxxxxx ";
  const paper::Paper in_words = titled(words);
  bool made = true;
  const paper::PdfWriter discard = [](std::string_view) { return true; };
  bench::side_by_side(
      state, bench::nothing, [&] { made = paper::typeset_paper(unbroken, discard).empty() && made; }, bench::nothing,
      [&] { made = paper::typeset_paper(in_words, discard).empty() && made; });
  if (!made) state.SkipWithError("the paper could not be typeset");
}
BENCHMARK(unbroken_title)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
const bool title_bound = bench::require(
    {"unbroken_title", "ratio", 2.0, "Paper titled one word of 100,000 letters: at most 2 x one of as many in words"});

}  // namespace
