/*
 * Finds the program make built by comparing two listings of a directory, one taken before make ran
 * and one taken by program_made itself. A program whose name is new or whose write time differs is
 * a candidate, and the latest candidate wins.
 */
#include "builder/test_program.h"

#include <system_error>

namespace fs = std::filesystem;

namespace KUTEST {

Programs programs_in(const fs::path& directory) {
  Programs programs;
  std::error_code ec;
  // An error ends the walk without a throw and keeps what was gathered so far: an unreadable
  // directory gives an empty map.
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry_ec;
    const fs::file_status status = it->status(entry_ec);
    if (entry_ec || !fs::is_regular_file(status)) continue;
    constexpr fs::perms kAnyExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((status.permissions() & kAnyExecute) == fs::perms::none) continue;
    const fs::file_time_type written = it->last_write_time(entry_ec);
    if (!entry_ec) programs.emplace(it->path().filename(), written);
  }
  return programs;
}

std::optional<fs::path> program_made(const fs::path& directory, const Programs& before) {
  std::optional<fs::path> made;
  fs::file_time_type latest;
  for (const auto& [name, written] : programs_in(directory)) {
    const auto was = before.find(name);
    // Any difference counts, even an earlier time. On equal times among candidates, the first in
    // path order stays.
    if (was != before.end() && was->second == written) continue;
    if (!made || written > latest) {
      made = name;
      latest = written;
    }
  }
  if (!made) return std::nullopt;
  // The map holds bare file names, so the directory is joined on again.
  return fs::absolute(directory / *made).lexically_normal();
}

std::string how_to_start(const fs::path& program) {
  return "The test program is ready: start it with ./" + program.filename().string() + " in " +
         program.parent_path().string();
}

}  // namespace KUTEST
