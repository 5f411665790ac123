// Ending on a signal: a question with unsaved changes is kept in a library file of its own
// beside the question's file, and the teacher is told where.

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor.h"
#include "library_writer.h"

namespace fs = std::filesystem;

namespace KUPROCS {
namespace {

constexpr int kNumberedNames = 1000;

// The question's file name with ".save", or with ".1.save", ".2.save" ... when that is taken.
// Every name ends in ".save", so that one mask in the Load dialog lists them all.
std::optional<fs::path> free_name(const fs::path& file) {
  for (int n = 0; n < kNumberedNames; ++n) {
    const fs::path candidate = file.string() + (n == 0 ? "" : "." + std::to_string(n)) + ".save";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::string EDITOR::keep_unsaved_question(int signal) {
  if (QUESTION_SAVED || ZELLINES.empty()) return {};
  const std::string ended = "quill: ended by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  // Save as empties the name while it asks for a new one.
  fs::path file = QUESTION_NAME_STRING.empty() ? QUESTION_DIRECTORY + QUESTION_NAME + ".LIB" : QUESTION_NAME_STRING;
  // A question without a name would give a hidden file, which no file list shows.
  if (file.filename() == ".LIB") file.replace_filename("UNNAMED.LIB");
  std::error_code ec;
  file = fs::absolute(file, ec);
  std::vector<fs::path> places = {file};
  // Where the question's directory takes no file, the system's directory for temporary files.
  if (const fs::path temp = fs::temp_directory_path(ec); !ec) places.push_back(temp / file.filename());
  std::string reason = "no free name";
  for (const fs::path& place : places) {
    const std::optional<fs::path> name = free_name(place);
    if (!name) continue;
    const STORE_RESULT stored = store_question(ZELLINES, name->string());
    if (stored.stored()) return ended + "; the unsaved question is in " + name->string();
    reason = stored.reason();
  }
  return ended + "; the unsaved question could not be written: " + reason;
}

}  // namespace KUPROCS
