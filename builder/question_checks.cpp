/*
 * Checks a test's questions by drawing from the include files their units name, and turns each
 * outcome into findings and counts. The constructor reads the files and starts one set of drawings
 * from the readable texts; check(i) later joins file i's text with its outcome. The lists of
 * files, texts, read errors and drawing places share the index i, while the drawings have a
 * numbering of their own.
 */
#include "builder/question_checks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "check/check_report.h"
#include "question/include_file_match.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/regular_file.h"

namespace KUTEST {
namespace {

// An include file that a library file beside it no longer writes would bind an older question
// than the one the banks and papers of that library file ask: a problem of the question.
std::string out_of_date(const QuestionFile& file) {
  const std::optional<std::filesystem::path> library = question::file_beside(file.path, ".LIB");
  if (!library) return {};
  const question::IncludeFileMatch match = question::match_include_file(*library, file.path);
  // A file with no library beside it, or with any verdict but differs, adds no finding.
  if (match.verdict != question::IncludeFileMatch::Verdict::differs) return {};
  const std::string name = tk::shown_name(library->filename().string());
  return file.name + (match.older ? " is older than " + name : " is not what " + name + " writes") +
         ": Write it again in quill\n";
}

}  // namespace

std::vector<QuestionFile> question_files(const std::vector<UnitWritten>& units,
                                         const std::function<std::string(const std::string& path)>& name) {
  std::vector<QuestionFile> files;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const int question = static_cast<int>(k) + 1;
    // A file named twice by one unit is listed once, but a file shared by two questions is listed
    // for each, so each gets its own check.
    for (const std::string& path : units[k].include_files)
      if (std::none_of(files.begin(), files.end(),
                       [&](const QuestionFile& f) { return f.question == question && f.path == path; }))
        files.push_back({question, path, name(path)});
  }
  return files;
}

QuestionChecks::QuestionChecks(std::vector<QuestionFile> files)
    : files_(std::move(files)), texts_(files_.size()), unread_(files_.size()) {
  // Read now, as the units include them; a file that cannot be read is not drawn. File i is
  // drawn from the i-th question's seed of one run, so that no two files share one.
  const std::uint32_t first = check::first_seed(check::DrawSettings{});
  std::vector<std::string> drawn;
  std::vector<std::uint32_t> seeds;
  for (std::size_t i = 0; i < files_.size(); ++i) {
    texts_[i] = tk::read_regular_file(files_[i].path, unread_[i]);
    // The place is taken before the file is known to be readable. With the second of three files
    // unreadable the places are 0, 1, 1: the second entry is really the third file's, so check
    // must look at unread_ first.
    drawing_.push_back(drawn.size());
    if (unread_[i]) continue;
    drawn.push_back(texts_[i]);
    // Seeded by i, not by the place among the drawings, so an unreadable file does not shift the
    // seeds of those after it.
    seeds.push_back(check::question_seed(first, i));
  }
  drawings_.emplace(std::move(drawn), std::move(seeds), check::DrawSettings{});
}

QuestionCheck QuestionChecks::check(std::size_t i) {
  const QuestionFile& file = files_[i];
  QuestionCheck check;
  if (unread_[i]) {
    // Counts as checked with one problem, not as a check that could not run.
    check.checked = true;
    check.findings = file.name + ": cannot be read: " + unread_[i].message() + "\n";
    check.problems = 1;
    return check;
  }
  const check::DrawOutcome& outcome = drawings_->outcome(drawing_[i]);
  switch (outcome.status) {
    case check::DrawStatus::ran:
    case check::DrawStatus::does_not_compile: {
      const check::CheckReport report = check::include_text_report(file.name, texts_[i], outcome);
      const std::string older = out_of_date(file);
      check.checked = true;
      check.findings = older + report.findings;
      // An include file that differs from its library adds one problem, even when its drawings
      // have none.
      check.problems = report.problems + (older.empty() ? 0 : 1);
      check.warnings = report.warnings;
      break;
    }
    case check::DrawStatus::no_compiler:
      // Falls through so that the message is passed on as well; a harness failure leaves this flag
      // unset.
      check.no_compiler = true;
      [[fallthrough]];
    case check::DrawStatus::harness_failure:
      check.not_checked = outcome.message;
      break;
    case check::DrawStatus::interrupted:
      check.signal = outcome.signal;
      break;
  }
  return check;
}

void QuestionChecks::wait() { drawings_->wait(); }

std::string questions_with_problems(const std::vector<int>& questions) {
  if (questions.size() == 1) return "question " + std::to_string(questions.front()) + " has problems";
  std::string list;
  // 1, 2 and 5 give "1, 2 and 5". The list must not be empty, or the sentence would name no
  // question.
  for (std::size_t i = 0; i < questions.size(); ++i)
    list += (i == 0 ? "" : i + 1 == questions.size() ? " and " : ", ") + std::to_string(questions[i]);
  return "questions " + list + " have problems";
}

}  // namespace KUTEST
