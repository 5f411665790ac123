/*
 * Collects notes on library files whose .IN1 file is absent or no longer matches.
 * include_file_notes picks the libraries to look at, note_on decides whether one deserves a note,
 * and shown_path shortens the paths in it. The files are only examined, not rewritten.
 */
#include "editor/include_file_notes.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "question/include_file_match.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"

namespace fs = std::filesystem;

namespace KUPROCS {
namespace {

// A file in the current directory or below by its path from there, any other by its full path.
std::string shown_path(const fs::path& file) {
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  // From /quiz, /quiz/sub/Q1.LIB becomes sub/Q1.LIB, while /Q2.LIB would be ../Q2.LIB and so stays
  // whole. An unknown current directory leaves the path empty, which also shows the file as given.
  const fs::path relative = ec ? fs::path() : file.lexically_relative(here);
  return relative.empty() || *relative.begin() == ".." ? file.string() : relative.string();
}

// The note on the library file `library`; none where nothing is to be said.
std::optional<std::string> note_on(const fs::path& library, bool saved) {
  const std::optional<fs::path> include = question::file_beside(library, ".IN1");
  if (!include) {
    // An absent .IN1 is worth a note only for a library that was saved; one merely open passes in
    // silence.
    if (!saved) return std::nullopt;
    return shown_path(library) + " has no " + tk::split_file_name(library.string()).name +
           ".IN1 for binder: File, Write makes it";
  }
  const question::IncludeFileMatch match = question::match_include_file(library, *include);
  if (match.verdict != question::IncludeFileMatch::Verdict::differs) return std::nullopt;
  const std::string name = library.filename().string();
  return shown_path(*include) + (match.older ? " is older than " + name : " is not what " + name + " writes") +
         ": File, Write makes it again";
}

}  // namespace

std::vector<std::string> include_file_notes(const std::vector<std::string>& saved, const std::string& open) {
  std::vector<std::string> notes;
  for (const std::string& library : saved)
    if (const std::optional<std::string> note = note_on(library, true)) notes.push_back(*note);
  // An open library that was also saved already had its turn above and must not be noted twice.
  const bool open_saved = std::find(saved.begin(), saved.end(), open) != saved.end();
  if (!open_saved && tk::name_use(open).kind == tk::NameUse::file)
    if (const std::optional<std::string> note = note_on(open, false)) notes.push_back(*note);
  return notes;
}

}  // namespace KUPROCS
