/*
 * Tells questions from logs by trying to read each path's content. One Reader takes the paths in
 * turn and gathers everything in a single ResultInputs, which done() hands over at the end. A path
 * that fails adds a line to `problems` and the reading goes on with the next.
 */
#include "results/result_inputs.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "question/library_file_reader.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/failure.h"
#include "toolkit/system/printable_utf8.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace results {
namespace {

// "a/STUDENT.LOG:12" or "a/STUDENT.LOG:12-20"
std::string lines_named(const std::string& file, const SkippedPart& part) {
  std::string where = tk::printable_utf8(file) + ":" + std::to_string(part.first_line);
  if (part.last_line != part.first_line) where += "-" + std::to_string(part.last_line);
  return where;
}

class Reader {
 public:
  void read(const std::string& path) {
    // No byte of a name reaches the terminal raw.
    const std::string shown = tk::printable_utf8(path);
    const tk::NameUse use = tk::name_use(path);
    if (use.kind == tk::NameUse::nothing) return problem(shown + ": no such file");
    if (use.kind == tk::NameUse::directory) {
      const std::string log = (fs::path(path) / kLogName).string();
      if (tk::name_use(log).kind != tk::NameUse::file) return problem(shown + ": holds no " + kLogName);
      return read_file(log, true);
    }
    // Only a regular file is read: a FIFO or a device would be waited on.
    if (use.kind != tk::NameUse::file) return problem(shown + ": neither a question library file nor a student log");
    read_file(path, false);
  }

  // Moves the result out, so it is called once, after the last read().
  ResultInputs done() { return std::move(inputs_); }

 private:
  void problem(std::string line) { inputs_.problems.push_back(std::move(line)); }

  void read_file(const std::string& path, bool log_only) {
    const std::string shown = tk::printable_utf8(path);
    std::error_code ec;
    // Read before either kind is tried, so that a file that cannot be read is reported with the
    // system's error and not as being of neither kind.
    const std::string bytes = tk::read_regular_file(path, ec);
    if (ec) return problem(shown + ": " + ec.message());
    tk::Failure why;
    if (!log_only) {
      // A failure here is not reported, since the file may still be a log.
      if (std::optional<question::ItemList> items = question::read_library_file(path, why)) {
        inputs_.questions.push_back(given_question(path, std::move(*items)));
        return;
      }
    }
    // The same log once, however it was named.
    const fs::path canonical = fs::weakly_canonical(path, ec);
    // A path that cannot be made canonical is read without this check. Question files have
    // returned above, so one given twice is kept twice.
    if (!ec && !logs_read_.insert(canonical.string()).second) return;
    StudentLog log = read_student_log(bytes);
    // An empty file passes as a log without records. Content without a single record gets one line
    // in place of a line for each skipped part.
    if (log.records.empty() && !bytes.empty())
      return problem(shown +
                     (log_only ? ": not a student log" : ": neither a question library file nor a student log"));
    for (const SkippedPart& part : log.skipped) problem(lines_named(path, part) + ": " + part.why);
    inputs_.logs.push_back({path, std::move(log)});
  }

  ResultInputs inputs_;
  std::set<std::string> logs_read_;
};

}  // namespace

bool ResultInputs::anything_read() const {
  // A log read from an empty file stands in `logs` too, so a log counts only by its records.
  return !questions.empty() ||
         std::any_of(logs.begin(), logs.end(), [](const ReadLog& log) { return !log.log.records.empty(); });
}

ResultInputs read_result_inputs(const std::vector<std::string>& paths) {
  Reader reader;
  for (const std::string& path : paths) reader.read(path);
  return reader.done();
}

}  // namespace results
