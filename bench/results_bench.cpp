// What a class answered, as quill --results works it out: the nine apples questions and the logs
// of 1,000 students who each took all nine, in directories of their own (the files read, records
// matched, the wrong answers worked out by the harness, the explanations searched, the report and
// the CSV made). And how it grows with the students: 1,000 against 100, the wrong answers drawn
// once beforehand, so that what grows with the students is what is timed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bounds.h"
#include "check/question_drawing.h"
#include "questions.h"
#include "results/class_results.h"
#include "results/result_inputs.h"
#include "results/results_csv.h"
#include "results/results_report.h"
#include "side_by_side.h"
#include "work_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kClass = 1000;
constexpr std::size_t kSmallClass = 100;

// A real as Pascal's WriteLn writes it: " 1.5000000000000000E+000".
std::string pascal_real(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "% .16E", value);
  std::string real = text;
  const auto e = real.find('E');
  std::string exponent = real.substr(e + 2);
  while (exponent.size() < 3) exponent.insert(0, "0");
  return real.substr(0, e + 2) + exponent;
}

// A number as a student types it.
std::string typed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Student s's record of question q (from 0) of the nine, as the kit writes it. Of twenty students
// eight are right, four give the number of apples (foreseen), five ten times the price (no
// wrong answer foresaw it), two a number nothing explains and one none.
std::string record(std::size_t s, std::size_t q) {
  const int apples = static_cast<int>(2 + (s * 7 + q) % (10 + q + 1));
  const std::string price = "0." + std::to_string(10 + (q + 1) * 5);
  const double total = apples * std::stod(price);
  const std::string n = std::to_string(apples), real = pascal_real(total);
  std::string reply;
  const std::size_t kind = (s + q) % 20;
  if (kind < 8) reply = typed(total);
  else if (kind < 12) reply = n;
  else if (kind < 17) reply = typed(total * 10);
  else if (kind < 19) reply = std::to_string(100000 + s);
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", total);
  return "2027-01-04 10:15:02\n What do " + n + " apples at " + price + " each cost, in the market of the town? \n" +
         "I_APPLES = " + n + "\nR_TOTAL = " + real + "\nanswer = " + real + "\nquestion unit = Q" +
         std::to_string(q + 1) + "\nstudent name = Student " + std::to_string(s) + "\nsaved value = " + n +
         "\nsaved value = " + real + "\nstudent answer = " + reply + "\n" + (kind < 8 ? "right" : "wrong") +
         "\nI_APPLES = " + n + "\nR_TOTAL = " + shown + "\nR_TOTAL = " + shown + "\n";
}

// The nine questions and the directories of `students` students in the current directory: the
// files quill --results is given.
std::vector<std::string> class_files(std::size_t students) {
  std::vector<std::string> files = bench::store_nine_apples_questions();
  for (std::size_t s = 0; s < students; ++s) {
    const fs::path dir = "class" + std::to_string(students) + "/" + std::to_string(s);
    fs::create_directories(dir);
    std::ofstream log(dir / "STUDENT.LOG", std::ios::binary);
    for (std::size_t q = 0; q < 9; ++q) log << record(s, q);
    files.push_back(dir.string());
  }
  return files;
}

// The results, report and CSV made; false when they are not what the logs hold.
bool results_of(const std::vector<std::string>& files, std::size_t students, const results::DrawFunction& draw) {
  const results::ResultInputs inputs = results::read_result_inputs(files);
  const results::ClassResults results = results::class_results(inputs.questions, inputs.logs, draw);
  const std::string report = results::results_report(results, true), csv = results::results_csv(results);
  bool sound = inputs.problems.empty() && results.problems.empty() && results.questions.size() == 9 &&
               !report.empty() && !csv.empty();
  for (const results::QuestionResults& q : results.questions)
    // Ten times the price is the first group, whatever expression says it for the question's price.
    sound = sound && q.answers.size() == students && !q.groups.empty() &&
            q.groups.front().answers.size() == students / 4;
  return sound;
}

void results_of_a_class(benchmark::State& state) {
  const bench::WorkDir dir;
  const std::vector<std::string> files = class_files(kClass);
  bool sound = results_of(files, kClass, check::draw_question);
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(bench::seconds([&] { sound = results_of(files, kClass, check::draw_question) && sound; }));
    state.SetIterationTime(times.back());
  }
  state.counters["median_ms"] = bench::median(times) * 1e3;
  if (!sound) state.SkipWithError("the results are not what the logs hold");
}
BENCHMARK(results_of_a_class)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
const bool results_of_a_class_bound = bench::require(
    {"results_of_a_class", "median_ms", 3000.0, "Results of 1,000 students, nine questions: under 3 s"});

// Each question's wrong answers for the values of the class, drawn by the harness the first time
// they are asked for and kept.
class KeptDrawings {
 public:
  check::DrawOutcome operator()(const question::ItemList& items, const check::DrawSettings& settings) {
    std::string key;
    for (const question::OPLINES& item : items) key += item.LINE + '\n' + item.LINE_2 + '\n';
    for (const std::string& file : settings.saved_files) key += file + '\f';
    const auto found = kept_.find(key);
    if (found != kept_.end()) return found->second;
    return kept_.emplace(key, check::draw_question(items, settings)).first->second;
  }

 private:
  std::map<std::string, check::DrawOutcome> kept_;
};

void results_growth(benchmark::State& state) {
  const bench::WorkDir dir;
  const std::vector<std::string> large = class_files(kClass), small = class_files(kSmallClass);
  KeptDrawings kept;
  const results::DrawFunction draw = [&kept](const question::ItemList& items, const check::DrawSettings& settings) {
    return kept(items, settings);
  };
  bool sound = results_of(large, kClass, draw) && results_of(small, kSmallClass, draw);
  bench::side_by_side(
      state, bench::nothing, [&] { sound = results_of(large, kClass, draw) && sound; }, bench::nothing,
      [&] { sound = results_of(small, kSmallClass, draw) && sound; });
  if (!sound) state.SkipWithError("the results are not what the logs hold");
}
BENCHMARK(results_growth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
const bool results_growth_bound = bench::require(
    {"results_growth", "ratio", 12.0, "Results of 1,000 students: at most 12 x those of 100"});

}  // namespace
