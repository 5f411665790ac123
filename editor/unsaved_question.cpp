// Ending on a signal: a question with unsaved changes is kept in a library file of its own
// beside the question's file, or in the user's own state directory, and the teacher is told where.
// The copy is private (mode 0600): it may be written where others can look.

#include "editor/unsaved_question.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "question/library_writer.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/private_dir.h"

namespace fs = std::filesystem;

namespace KUPROCS {
namespace {

constexpr int kNumberedNames = 1000;
constexpr mode_t kPrivateFile = 0600;

// The question's file name with ".save", or with ".1.save", ".2.save" ... when that is taken.
// Every name ends in ".save", so that one mask in the Load dialog lists them all.
std::optional<fs::path> free_name(const fs::path& file) {
  for (int n = 0; n < kNumberedNames; ++n) {
    const fs::path candidate = file.string() + (n == 0 ? "" : "." + std::to_string(n)) + ".save";
    if (tk::name_use(candidate.string()).free()) return candidate;
  }
  return std::nullopt;
}

// $XDG_STATE_HOME/quill, else ~/.local/state/quill; none without a home directory.
std::optional<fs::path> state_directory() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && fs::path(state).is_absolute())
    return fs::path(state) / "quill";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr || user->pw_dir == nullptr) return std::nullopt;
    home = user->pw_dir;
  }
  return fs::path(home) / ".local" / "state" / "quill";
}

}  // namespace

std::string keep_unsaved_question(const question::QuestionDocument& document, std::string_view ending) {
  if (document.QUESTION_SAVED || document.ZELLINES.empty()) return {};
  const std::string ended(ending);
  // Save as empties the name while it asks for a new one.
  fs::path file = document.QUESTION_NAME_STRING.empty() ? document.library_file() : document.QUESTION_NAME_STRING;
  // A question without a name would give a hidden file, which no file list shows.
  if (file.filename() == ".LIB") file.replace_filename("UNNAMED.LIB");
  std::error_code ec;
  file = fs::absolute(file, ec);
  std::vector<fs::path> places = {file};
  // Where the question's directory takes no file, the user's own state directory; never a
  // directory shared with other users.
  const std::optional<fs::path> state = state_directory();
  if (state) places.push_back(*state / file.filename());
  std::string reason = "no free name";
  for (const fs::path& place : places) {
    if (state && place.parent_path() == *state) tk::make_private_directories(*state);
    const std::optional<fs::path> name = free_name(place);
    if (!name) continue;
    const question::StoreResult stored = store_question(document.ZELLINES, name->string(), kPrivateFile);
    if (stored.stored()) return ended + "; the unsaved question is in " + name->string();
    reason = stored.reason();
  }
  return ended + "; the unsaved question could not be written: " + reason;
}

}  // namespace KUPROCS
