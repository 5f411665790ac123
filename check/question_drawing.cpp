#include "check/question_drawing.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "check/check_harness.h"
#include "check/compiler_messages.h"
#include "check/harness_build.h"
#include "check/harness_link.h"
#include "check/harness_records.h"
#include "check/harness_runs.h"
#include "check/include_text_parts.h"
#include "question/include_text.h"
#include "toolkit/system/child_process.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/private_dir.h"
#include "toolkit/system/string_helpers.h"

namespace check {
namespace {

namespace fs = std::filesystem;

// Less room than this left where the check works, after a failure there: the failure was for want
// of room.
constexpr std::uint64_t kRoomNeeded = 8 << 20;

// A real as the .SAV file holds it (" 1.7500000000000000E+000") in the form the teacher wrote it:
// fifteen significant digits, which every double holds, without trailing zeros.
std::string real_text(const std::string& saved) {
  const std::string text = tk::TRIMSPACES(saved);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return text;
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::vector<DrawnVariable> variables_of(const question::ItemList& items, const std::vector<std::string>& saved) {
  std::vector<DrawnVariable> variables;
  std::size_t line = 0;
  for (const question::OPLINES& item : items) {
    if (!is_variable(item) || line == saved.size()) continue;
    const std::string& value = saved[line++];
    switch (tk::UPCASE(item.KIND)) {
      case 'R':
        variables.push_back({item.LINE, real_text(value)});
        break;
      case 'I':
        variables.push_back({item.LINE, tk::TRIMSPACES(value)});
        break;
      default:
        variables.push_back({item.LINE, value});
        break;
    }
  }
  return variables;
}

std::size_t item_of_line(const question::IncludeLineMap& map, std::size_t line) {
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

// The line that declares a name a second time, for a "Duplicate identifier" error, which the
// compiler finds only where the list of names it stands in ends; 0 when the text holds no second
// declaration of it (it clashes with a name outside the text). Declarations are one a line, as
// Write makes them (" ,I_APPLES"), and Pascal's names are the same in either case.
std::size_t second_declaration(const CompilerError& error, const std::string& text) {
  static constexpr std::string_view kDuplicate = "Duplicate identifier \"";
  if (!error.message.starts_with(kDuplicate) || !error.message.ends_with("\"")) return 0;
  const std::string name =
      tk::STUPCASE(error.message.substr(kDuplicate.size(), error.message.size() - kDuplicate.size() - 1));
  std::size_t seen = 0, line = 1;
  for (std::size_t start = 0; start < text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view row = std::string_view(text).substr(start, end - start);
    if (row.ends_with('\r')) row.remove_suffix(1);
    const std::string declared = tk::STUPCASE(tk::TRIMSPACES(row));
    if (declared == "BEGIN") return 0;
    if (declared.starts_with(",") && tk::TRIMSPACES(declared.substr(1)) == name && ++seen == 2) return line;
    start = end + 1;
  }
  return 0;
}

// A missing ";" or ")" is found only at the next line's first token: the fault is the item
// written before it.
std::size_t item_of_error(const CompilerError& error, const std::string& text, const question::IncludeLineMap& map) {
  if (const std::size_t again = second_declaration(error, text)) return item_of_line(map, again);
  const std::size_t line = error.line;
  if (line > 1 && is_expected_but_found(error.message) && error.column == first_token_column(text, line)) {
    for (std::size_t before = line - 1; before >= 1; --before)
      if (const std::size_t item = item_of_line(map, before)) return item;
  }
  return item_of_line(map, line);
}

DrawOutcome failure(DrawOutcome outcome, DrawStatus status, std::string message) {
  outcome.status = status;
  outcome.message = std::move(message);
  return outcome;
}

// The include text a drawing compiles, and where the question's parts stand in it: the place
// (an item, or a line of a text drawn as it stands) of each line, of the question text and of
// the answer, and how a draw's .SAV values are named.
struct StagedText {
  std::string text;
  question::IncludeLineMap map;
  std::vector<std::size_t> texts;
  std::vector<std::size_t> answers;
  std::function<std::vector<DrawnVariable>(const std::vector<std::string>& saved)> variables;
};

// The question's text as Write makes it with the default widths, and the item of each line.
StagedText include_text_of(const question::ItemList& items, DrawOutcome& outcome) {
  StagedText staged;
  staged.text =
      question::include_text(items, question::default_widths([&outcome] { outcome.no_answer = true; }), staged.map);
  staged.texts = question::question_text_positions(items);
  staged.answers = question::positions_of(items, 'A');
  staged.variables = [&items](const std::vector<std::string>& saved) { return variables_of(items, saved); };
  return staged;
}

DrawOutcome interrupted(DrawOutcome outcome, int signal) {
  outcome.signal = signal;
  return failure(std::move(outcome), DrawStatus::interrupted, "interrupted by signal " + std::to_string(signal));
}

// Builds the harness around the question; the outcome's failure when it cannot be built.
std::optional<DrawOutcome> build(const std::string& fpc, const HarnessFiles& files, const StagedText& staged,
                                 const tk::PrivateDir& dir, DrawOutcome& outcome) {
  const HarnessBuild built = build_harness(fpc, files, staged.text, dir);
  if (built.built()) return std::nullopt;
  if (built.failure == HarnessBuild::Failure::staging)
    return failure(std::move(outcome), DrawStatus::harness_failure, built.staging_error);
  const tk::ChildResult& ran = built.ran;
  if (ran.interrupted != 0) return interrupted(std::move(outcome), ran.interrupted);
  const bool compiler = built.failure == HarnessBuild::Failure::compiler;
  const std::optional<CompilerError> error = compiler ? first_compiler_error(ran.output) : std::nullopt;
  const bool finished = !ran.start_error && !ran.timed_out;
  if (finished && error &&
      (names_file(error->file, kQuestionInclude) || names_file(error->file, kQuestionUnitSource))) {
    if (names_file(error->file, kQuestionInclude)) {
      const std::size_t again = second_declaration(*error, staged.text);
      outcome.error_line = again != 0 ? again : error->line;
      outcome.error_item = item_of_error(*error, staged.text, staged.map);
    }
    return failure(std::move(outcome), DrawStatus::does_not_compile, error->message);
  }
  std::string why = tk::failure_message(ran, compiler ? "fpc" : "the linker");
  if (finished) {
    const std::string line = compiler_failure_line(ran.output);
    if (!line.empty()) why += ": " + line;
  }
  return failure(std::move(outcome), DrawStatus::harness_failure,
                 "Free Pascal could not build the check program: " + why);
}

// Where a failed draw failed: the failing line when it is the question's, else the nearest call
// of the question's that led there; the line and the item it belongs to.
void place_failure(const HarnessDraw& record, const question::IncludeLineMap& map, DrawnInstance& instance) {
  std::vector<std::size_t> lines;
  if (names_file(record.error_source, kQuestionInclude)) lines.push_back(instance.error_line);
  lines.insert(lines.end(), record.call_lines.begin(), record.call_lines.end());
  instance.error_line = 0;
  instance.error_item = 0;
  for (std::size_t line : lines)
    if (const std::size_t item = item_of_line(map, line)) {
      instance.error_line = line;
      instance.error_item = item;
      return;
    }
}

// A draw that ran to its end but left the student no text or no answer: a failure of that draw.
void fail_unfinished(DrawnInstance& instance, const std::vector<std::size_t>& texts,
                     const std::vector<std::size_t>& answers) {
  const char* why = nullptr;
  std::size_t item = 0;
  if (!texts.empty() && instance.question.find_first_not_of(' ') == std::string::npos) {
    why = kLeavesTextEmpty;
    item = texts.front();
  } else if (!answers.empty() && !instance.answer_set) {
    why = kNeverSetsTheAnswer;
    item = answers.front();
  }
  if (!why) return;
  instance.failed = true;
  instance.error = why;
  instance.error_item = item;
}

// The draws' records mapped to the question's places.
void take_draws(const StagedText& staged, HarnessRuns& runs, DrawOutcome& outcome) {
  for (HarnessDraw& record : runs.draws) {
    DrawnInstance& instance = record.instance;
    if (instance.failed) {
      place_failure(record, staged.map, instance);
    } else {
      if (staged.variables) instance.variables = staged.variables(record.saved_values);
      fail_unfinished(instance, staged.texts, staged.answers);
    }
    outcome.instances.push_back(std::move(instance));
  }
  outcome.not_run = runs.not_run;
  outcome.stopped = runs.stopped;
  outcome.left_processes = runs.left_processes;
}

// The message for a check that failed where its directory's file system has no room left.
std::optional<std::string> no_room(const tk::PrivateDir& dir) {
  std::error_code ec;
  const bool full = dir.error() ? tk::out_of_room(dir.error())
                                : fs::space(dir.path(), ec).available < kRoomNeeded && !ec;
  if (!full) return std::nullopt;
  return "no space for the check in " + dir.base();
}

// The harness's file of the .SAV files its draws start with: a line each, its bytes in hexadecimal.
constexpr const char* kSavedFilesName = "SAVED";

std::string saved_files_text(const std::vector<std::string>& files) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::string& file : files) {
    for (const char c : file) {
      const auto byte = static_cast<unsigned char>(c);
      text += kDigits[byte >> 4];
      text += kDigits[byte & 15];
    }
    text += '\n';
  }
  return text;
}

// An outcome of no draws yet, for the draws the settings ask for.
DrawOutcome drawing_of(const DrawSettings& settings) {
  DrawOutcome outcome;
  outcome.draws = settings.saved_files.empty() ? std::max<std::size_t>(settings.draws, 1) : settings.saved_files.size();
  outcome.draw_time = settings.draw_time;
  outcome.seed = first_seed(settings);
  return outcome;
}

// The staged text compiled inside the harness and drawn.
DrawOutcome drawn(const StagedText& staged, const DrawSettings& settings, DrawOutcome outcome) {
  const std::optional<std::string> fpc = tk::find_on_path("fpc");
  if (!fpc)
    return failure(std::move(outcome), DrawStatus::no_compiler,
                   std::string("Free Pascal (fpc) is not installed; install it with: ") + kInstallFreePascal);
  std::string missing;
  const std::optional<HarnessFiles> files = find_harness_files(missing);
  if (!files)
    return failure(std::move(outcome), DrawStatus::harness_failure,
                   "the check's Pascal sources are not installed: " + missing + " is missing");
  const tk::PrivateDir dir("quill-check-");
  // A failure of the check where it works, said as the want of room when that is what it was.
  const auto check_failed = [&](DrawOutcome failed) {
    if (failed.status == DrawStatus::harness_failure)
      if (auto full = no_room(dir)) failed.message = *full;
    return failed;
  };
  if (dir.error())
    return check_failed(failure(std::move(outcome), DrawStatus::harness_failure,
                                "cannot make a temporary directory in " + dir.base() + ": " + dir.error().message()));
  if (auto failed = build(*fpc, *files, staged, dir, outcome)) return check_failed(std::move(*failed));
  if (!settings.saved_files.empty())
    if (const std::error_code ec = write_build_file(dir, kSavedFilesName, saved_files_text(settings.saved_files)))
      return check_failed(failure(std::move(outcome), DrawStatus::harness_failure,
                                  "cannot write the values to draw from in " + dir.path() + ": " + ec.message()));

  HarnessRunSettings run;
  run.program = dir.file(kHarnessProgram);
  run.directory = dir.path();
  run.draws = outcome.draws;
  run.seed = outcome.seed;
  run.draw_time = settings.draw_time;
  if (!settings.saved_files.empty()) run.saved_files = kSavedFilesName;
  run.should_stop = settings.should_stop;
  HarnessRuns runs = run_harness(run);
  if (runs.interrupted != 0) return interrupted(std::move(outcome), runs.interrupted);
  if (runs.failure) return check_failed(failure(std::move(outcome), DrawStatus::harness_failure, *runs.failure));
  take_draws(staged, runs, outcome);
  outcome.status = DrawStatus::ran;
  return outcome;
}

}  // namespace

std::uint32_t first_seed(const DrawSettings& settings) {
  return settings.seed ? *settings.seed : static_cast<std::uint32_t>(std::random_device{}());
}

std::uint32_t question_seed(std::uint32_t first, std::size_t question) {
  // Unsigned arithmetic wraps modulo 2^32, as the seeds of one drawing count on.
  return first + static_cast<std::uint32_t>(question) * kSeedsPerQuestion;
}

DrawOutcome draw_question(const question::ItemList& items, const DrawSettings& settings) {
  DrawOutcome outcome = drawing_of(settings);
  const StagedText staged = include_text_of(items, outcome);
  return drawn(staged, settings, std::move(outcome));
}

DrawOutcome draw_include_text(std::string_view text, const DrawSettings& settings) {
  const IncludeTextParts parts = include_text_parts(text);
  StagedText staged{std::string(text), parts.places, parts.texts, parts.answers, nullptr};
  DrawOutcome outcome = drawn(staged, settings, drawing_of(settings));
  // A text whose answer is set some other way than Write sets it has one all the same.
  outcome.no_answer = parts.answers.empty() && std::none_of(outcome.instances.begin(), outcome.instances.end(),
                                                            [](const DrawnInstance& d) { return d.answer_set; });
  return outcome;
}

}  // namespace check
