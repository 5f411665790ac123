/*
 * Removes a question's .SAV file when the unit just written suggests that its values belong to
 * another question. The loop skips questions without such a file, asks stale_because for a reason,
 * and erases the file only when it gets one. A file that cannot be erased is reported and the loop
 * goes on to the next question.
 */
#include "builder/saved_values.h"

#include <system_error>

#include "toolkit/system/dos_services.h"

namespace fs = std::filesystem;

namespace KUTEST {
namespace {

std::string saved_name(int question) { return "Q" + std::to_string(question) + ".SAV"; }

// Whether `file` was changed after `saved` was written; a time that cannot be read counts as
// changed.
bool newer(const std::string& file, const fs::path& saved) {
  // Two codes, because a successful second call would clear the error of the first.
  std::error_code ec, saved_ec;
  const auto changed = fs::last_write_time(file, ec);
  const auto drawn = fs::last_write_time(saved, saved_ec);
  // Equal times count as unchanged: only a strictly later file makes the values stale.
  return ec || saved_ec || changed > drawn;
}

}  // namespace

std::optional<std::string> stale_because(int question, const UnitWritten& unit, const fs::path& saved) {
  // Has to come first, since the next test dereferences includes_before.
  if (!unit.includes_before) return unit_name(question) + " is new";
  // Compares text and order exactly, so a directive that differs only in case already counts as
  // another file.
  if (*unit.includes_before != unit.includes) return unit_name(question) + " includes another file";
  // A relative name is looked up from the current directory, not from the one that holds the .SAV
  // file.
  for (const std::string& file : unit.include_files)
    if (newer(file, saved)) return "the question is newer than its values";
  return std::nullopt;
}

void remove_stale_saved_values(const std::vector<UnitWritten>& units, const fs::path& directory,
                               const std::function<void(const std::string&)>& report) {
  for (std::size_t k = 0; k < units.size(); ++k) {
    const int question = static_cast<int>(k) + 1;
    const fs::path saved = directory / saved_name(question);
    if (!tk::name_use(saved.string()).taken()) continue;
    const std::optional<std::string> why = stale_because(question, units[k], saved);
    if (!why) continue;
    if (const std::error_code ec = tk::erase_file(saved.string()))
      report(saved_name(question) + " could not be removed: " + ec.message());
    else
      report(saved_name(question) + " removed: " + *why);
  }
}

}  // namespace KUTEST
