#include "builder/example_kit.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "toolkit/system/command_line.h"
#include "toolkit/system/new_file.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/shared_files.h"

namespace fs = std::filesystem;

namespace KUTEST {
namespace {

// A kit holds the prototype unit the dialogs offer first.
constexpr const char* kKitMark = "PROTOTYP.PAS";

// The kit beside binder, as installed (and as the build tree holds it).
std::optional<fs::path> kit_directory(std::vector<fs::path>& looked_in) {
  std::vector<fs::path> places;
  if (const auto installed = tk::installed_shared_files("testkit")) places.push_back(*installed);
  for (const fs::path& place : places) {
    std::error_code ec;
    const fs::path kit = fs::weakly_canonical(place, ec);
    looked_in.push_back(ec ? place : kit);
    if (!ec && fs::is_regular_file(kit / kKitMark, ec)) return kit;
  }
  return std::nullopt;
}

// The kit's files by name; names that begin with a dot are the source tree's, not the kit's.
std::vector<fs::path> kit_files(const fs::path& kit) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(kit, ec))
    if (entry.is_regular_file(ec) && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void fail(const std::string& message) { tk::show_on_standard_error("binder", message); }

// Copies `from` to the new file `to` with `from`'s mode, whatever the umask; the system's reason
// when that fails, and then nothing of `to` is left. A name taken meanwhile is never replaced.
std::error_code copy_new_file(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::perms mode = fs::status(from, ec).permissions() & fs::perms::mask;
  if (ec) return ec;
  const std::string bytes = tk::read_regular_file(from.string(), ec);
  if (ec) return ec;
  return tk::write_new_file(to, bytes, static_cast<mode_t>(mode));
}

}  // namespace

int copy_example_kit() {
  std::vector<fs::path> looked_in;
  const std::optional<fs::path> kit = kit_directory(looked_in);
  if (!kit) {
    std::string places;
    for (const fs::path& p : looked_in) places += (places.empty() ? "" : " and ") + p.string();
    fail("there is no example kit to copy (looked in " + places + ")");
    return 1;
  }
  int copied = 0, kept = 0, failed = 0;
  for (const fs::path& file : kit_files(*kit)) {
    const fs::path target = file.filename();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
      std::printf("%s is here already: kept as it is\n", target.c_str());
      ++kept;
      continue;
    }
    // The copy has the kit file's mode: TPC.EXE runs.
    if (const std::error_code failure = copy_new_file(file, target)) {
      fail("cannot copy " + target.string() + ": " + failure.message());
      ++failed;
    } else {
      ++copied;
    }
  }
  const std::string here = fs::current_path().string();
  std::printf("Example kit from %s: %d files copied into %s, %d kept.\n", kit->c_str(), copied, here.c_str(), kept);
  if (failed > 0) {
    fail(std::to_string(failed) + (failed == 1 ? " file" : " files") + " of the kit could not be copied");
    return 1;
  }
  std::printf(
      "Next: write each question's .IN1 here with quill (File, Write), then run binder;\n"
      "binder -n 1 SAMPLE.IN1 builds the kit's sample question at once.\n");
  return 0;
}

}  // namespace KUTEST
