/*
 * Runs a question through Free Pascal and reports what its draws produced. draw_question makes the
 * include text, puts it with the harness's sources into a private directory, compiles them there,
 * runs the program and maps its records back to the items. The line map made with the include text
 * ties the steps together, since compiler errors and run-time errors both arrive as line numbers.
 * Each step that can fail hands back a finished outcome, which ends the work at once. A question
 * that does not compile is kept apart from a check that could not run.
 */
#include "editor/check/question_drawing.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "editor/check/check_harness.h"
#include "editor/check/compiler_messages.h"
#include "editor/check/harness_records.h"
#include "editor/question/include_text.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/private_dir.h"
#include "toolkit/system/string_helpers.h"

namespace KUPROCS {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* kRecords = "RECORDS";

// The compiler takes well under a second; the draws about a millisecond each at most.
constexpr milliseconds kCompileLimit{120'000};
// A minute plus one millisecond a draw: 1000 draws get 61 seconds, 100,000 get 160.
milliseconds run_limit(std::size_t draws) { return milliseconds{60'000} + milliseconds{draws}; }

// A file that cannot be opened reads as empty, which take_records then refuses because the number
// of draws does not match.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t fresh_seed() {
  std::random_device device;
  return static_cast<std::uint32_t>(device());
}

bool is_variable(const OPLINES& item) {
  const char k = tk::UPCASE(item.KIND);
  return k == 'I' || k == 'R' || k == 'S';
}

bool has_answer_item(const ItemList& items) {
  for (const OPLINES& item : items)
    if (tk::UPCASE(item.KIND) == 'A') return true;
  return false;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A real as the .SAV file holds it (" 1.7500000000000000E+000") in the form the teacher wrote it:
// fifteen significant digits, which every double holds, without trailing zeros.
std::string real_text(const std::string& saved) {
  const std::string text = trimmed(saved);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Text that is not a number to its end is shown as it stands. The empty case is tested
  // separately because strtod stops at the terminator there too.
  if (text.empty() || *end != '\0') return text;
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::vector<DrawnVariable> variables_of(const ItemList& items, const std::vector<std::string>& saved) {
  std::vector<DrawnVariable> variables;
  std::size_t line = 0;
  for (const OPLINES& item : items) {
    if (!is_variable(item) || line == saved.size()) continue;
    const std::string& value = saved[line++];
    switch (tk::UPCASE(item.KIND)) {
      case 'R': variables.push_back({item.LINE, real_text(value)}); break;
      case 'I': variables.push_back({item.LINE, trimmed(value)}); break;
      // A string is not trimmed, because its blanks are part of the value.
      default: variables.push_back({item.LINE, value}); break;
    }
  }
  return variables;
}

std::size_t item_of_line(const IncludeLineMap& map, std::size_t line) {
  return line >= 1 && line <= map.size() ? map[line - 1] : 0;
}

bool names_file(const std::string& path, const char* name) { return fs::path(path).filename() == name; }

// The column of a line's first token, from 1.
std::size_t first_token_column(const std::string& text, std::size_t line) {
  std::size_t start = 0;
  for (std::size_t l = 1; l < line && start != std::string::npos; ++l) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return 0;
  const auto token = text.find_first_not_of(' ', start);
  return token == std::string::npos ? 0 : token - start + 1;
}

// A missing ";" or ")" is found only at the next line's first token: the fault is the item
// written before it.
std::size_t item_of_error(const CompilerError& error, const std::string& text, const IncludeLineMap& map) {
  const std::size_t line = error.line;
  if (line > 1 && is_expected_but_found(error.message) && error.column == first_token_column(text, line)) {
    for (std::size_t before = line - 1; before >= 1; --before)
      if (const std::size_t item = item_of_line(map, before)) return item;
  }
  return item_of_line(map, line);
}

// Keeps what the outcome already holds, such as the seed and no_answer, and sets only status and
// message. Callers move their outcome in, so afterwards they must return the result and not use
// the old one.
DrawOutcome failure(DrawOutcome outcome, DrawStatus status, std::string message) {
  outcome.status = status;
  outcome.message = std::move(message);
  return outcome;
}

std::error_code copy_sources(const HarnessFiles& files, const tk::PrivateDir& dir) {
  std::error_code ec;
  for (const char* name : kHarnessSources)
    if (!ec) fs::copy_file(files.check_dir + "/" + name, dir.file(name), ec);
  if (!ec) fs::copy_file(files.testkit_dir + "/" + kTestkitSource, dir.file(kTestkitSource), ec);
  return ec;
}

std::error_code write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Closed before the test, so that a write error that shows only when the buffer is flushed is
  // seen too.
  out.close();
  return out ? std::error_code{} : std::make_error_code(std::errc::io_error);
}

tk::ChildOptions in_directory(const tk::PrivateDir& dir, milliseconds limit) {
  tk::ChildOptions options;
  // The compiler's "-FE." and the bare name of the records file are relative, so this directory is
  // where their output lands.
  options.directory = dir.path();
  options.time_limit = limit;
  return options;
}

// The question's text as Write makes it with the default widths, and the item of each line.
struct StagedText {
  std::string text;
  IncludeLineMap map;
};

StagedText include_text_of(const ItemList& items, DrawOutcome& outcome) {
  StagedText staged;
  // Stands in for the questions Write would ask: each variable gets its kind's default width, and
  // a missing answer is noted in the outcome.
  const IncludeDialog defaults{[](const OPLINES& v) { return std::string(default_width(v.KIND)); },
                               [&outcome] { outcome.no_answer = true; }};
  staged.text = include_text(items, defaults, staged.map);
  return staged;
}

// The harness's sources and the question's text in the private directory; what went wrong.
std::optional<std::string> stage(const HarnessFiles& files, const StagedText& staged, const tk::PrivateDir& dir) {
  // Comes first, since the copies below need the directory to exist.
  if (dir.error()) return "cannot make a temporary directory: " + dir.error().message();
  std::error_code ec = copy_sources(files, dir);
  if (!ec) ec = write_text(dir.file(kQuestionInclude), staged.text);
  if (ec) return "cannot write the check program in " + dir.path() + ": " + ec.message();
  return std::nullopt;
}

// Builds the harness around the question; the outcome's failure when it cannot be built.
std::optional<DrawOutcome> compile(const std::string& fpc, const StagedText& staged, const tk::PrivateDir& dir,
                                   DrawOutcome& outcome) {
  const tk::ChildResult compiled = tk::run_child(fpc, harness_compile_arguments(), in_directory(dir, kCompileLimit));
  if (compiled.succeeded()) return std::nullopt;
  const std::optional<CompilerError> error = first_compiler_error(compiled.output);
  // A compiler that never started, ran out of time or was interrupted gives no verdict on the
  // question, even if its output holds an error.
  const bool ran = !compiled.start_error && !compiled.timed_out && compiled.interrupted == 0;
  // An error in the include text or in DRAWNQ.PAS counts as the question's. Only the include text
  // has a line map, so for the other file the line and item stay 0.
  if (ran && error && (names_file(error->file, kQuestionInclude) || names_file(error->file, kHarnessSources[1]))) {
    if (names_file(error->file, kQuestionInclude)) {
      outcome.error_line = error->line;
      outcome.error_item = item_of_error(*error, staged.text, staged.map);
    }
    return failure(std::move(outcome), DrawStatus::does_not_compile, error->message);
  }
  return failure(std::move(outcome), DrawStatus::harness_failure,
                 "Free Pascal could not build the check program: " +
                     (ran && error ? error->message : tk::failure_message(compiled, "fpc")));
}

// The draws' records mapped to the items; the outcome's failure when they cannot be read.
std::optional<DrawOutcome> take_records(const ItemList& items, const StagedText& staged, const std::string& records,
                                        std::size_t draws, DrawOutcome& outcome) {
  std::optional<std::vector<HarnessDraw>> drawn = read_harness_records(records);
  // Fewer or more records than draws asked for means the run cannot be relied on as a whole.
  if (!drawn || drawn->size() != draws)
    return failure(std::move(outcome), DrawStatus::harness_failure, "the check program's records cannot be read");
  const bool answered = has_answer_item(items);
  for (HarnessDraw& record : *drawn) {
    DrawnInstance& instance = record.instance;
    if (instance.failed) {
      if (names_file(record.error_source, kQuestionInclude))
        instance.error_item = item_of_line(staged.map, instance.error_line);
      else
        instance.error_line = 0;
    } else {
      // Decided by the items and not by the records: without an answer item the number in `answer`
      // means nothing.
      instance.answer_set = answered;
      instance.variables = variables_of(items, record.saved_values);
    }
    outcome.instances.push_back(std::move(instance));
  }
  return std::nullopt;
}

}  // namespace

DrawOutcome draw_question(const ItemList& items, std::size_t draws, std::optional<std::uint32_t> seed) {
  DrawOutcome outcome;
  // Zero draws would leave nothing to report, so one is made.
  if (draws == 0) draws = 1;
  // A given seed of 0 is used as it is; only an absent one is replaced. The outcome keeps the
  // seed, so the same draws can be made again.
  outcome.seed = seed ? *seed : fresh_seed();
  // Done before looking for the compiler, so that no_answer is set in the failures below as well.
  const StagedText staged = include_text_of(items, outcome);

  const std::optional<std::string> fpc = tk::find_on_path("fpc");
  if (!fpc)
    return failure(std::move(outcome), DrawStatus::no_compiler,
                   std::string("Free Pascal (fpc) is not installed; install it with: ") + kInstallFreePascal);
  const std::optional<HarnessFiles> files = find_harness_files();
  if (!files)
    return failure(std::move(outcome), DrawStatus::harness_failure,
                   "the check's Pascal sources (QCHECK.PAS, DRAWNQ.PAS, TESTKIT.PAS) are not installed");
  // Kept until the function returns, because the compiler, the check program and the reading of
  // the records all use it.
  const tk::PrivateDir dir("quill-check-");
  if (const auto problem = stage(*files, staged, dir))
    return failure(std::move(outcome), DrawStatus::harness_failure, *problem);
  // A filled result is the failure; an empty one means that the program was built.
  if (auto failed = compile(*fpc, staged, dir, outcome)) return std::move(*failed);

  const tk::ChildResult ran =
      tk::run_child(dir.file(kHarnessProgram), {std::to_string(draws), std::to_string(outcome.seed), kRecords},
                    in_directory(dir, run_limit(draws)));
  if (!ran.succeeded()) {
    // The program's first line of output is added as a hint to the reason, unless it could not be
    // started at all.
    const std::string first_line = ran.output.substr(0, ran.output.find('\n'));
    return failure(std::move(outcome), DrawStatus::harness_failure,
                   tk::failure_message(ran, "the check program") +
                       (first_line.empty() || ran.start_error ? "" : ": " + first_line));
  }
  if (auto failed = take_records(items, staged, read_file(dir.file(kRecords)), draws, outcome))
    return std::move(*failed);
  outcome.status = DrawStatus::ran;
  return outcome;
}

}  // namespace KUPROCS
