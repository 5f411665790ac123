// A paper test of nine questions in 100 versions as quill --export pdf makes it, everything
// included (reading its command line and the nine library files, drawing each as the export
// draws it, typesetting the paper and its answer key, writing the PDF), against the check of the
// same nine questions with 100 draws each, as nine runs of quill --check would make it. And a
// paper whose title is one word of 100,000 letters, against one whose title is as long in words.

#include <benchmark/benchmark.h>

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

// A paper of one version of one question under `title`.
paper::Paper titled(std::string title) {
  paper::Paper printed;
  printed.title = std::move(title);
  printed.tolerance = "0.005";
  printed.versions = {{{{"What do 8 apples at 0.25 each cost?", "2", {{"8", "That is the number of apples"}}}}}};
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
  bench::side_by_side(
      state, bench::nothing, [&] { made = paper::typeset_paper(unbroken).problem.empty() && made; }, bench::nothing,
      [&] { made = paper::typeset_paper(in_words).problem.empty() && made; });
  if (!made) state.SkipWithError("the paper could not be typeset");
}
BENCHMARK(unbroken_title)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);
const bool title_bound = bench::require(
    {"unbroken_title", "ratio", 2.0, "Paper titled one word of 100,000 letters: at most 2 x one of as many in words"});

}  // namespace
