/*
 * Finds the Pascal sources by walking two lists of candidate directories in step and taking the
 * first pair that holds every file.
 */
#include "check_harness.h"

#include <filesystem>

#include "toolkit/shared_files.h"

namespace KUPROCS {
namespace {

bool holds_sources(const HARNESS_FILES& files) {
  // With an error code, a place that cannot be examined counts as lacking the file instead of
  // throwing.
  std::error_code ec;
  for (const char* name : HARNESS_SOURCES)
    if (!std::filesystem::is_regular_file(files.check_dir + "/" + name, ec)) return false;
  return std::filesystem::is_regular_file(files.testkit_dir + "/" + TESTKIT_SOURCE, ec);
}

}  // namespace

std::optional<HARNESS_FILES> find_harness_files() {
  const auto check = tk::shared_file_places("check"), testkit = tk::shared_file_places("testkit");
  for (std::size_t i = 0; i < check.size() && i < testkit.size(); ++i) {
    const HARNESS_FILES files{check[i].string(), testkit[i].string()};
    if (holds_sources(files)) return files;
  }
  return std::nullopt;
}

}  // namespace KUPROCS
