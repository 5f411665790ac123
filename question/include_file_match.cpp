/*
 * Checks an include file against its library file by making the text anew from the items and
 * comparing the two. The widths come from a dialog, not from the items, so they are first read
 * back out of the include text and then handed to include_text in the same order. A failed read
 * leaves the verdict at not_compared, and the file times are looked at only once both files were
 * read.
 */
#include "question/include_file_match.h"

#include <system_error>

#include "question/include_text.h"
#include "question/library_file_reader.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_names.h"
#include "toolkit/system/regular_file.h"

namespace fs = std::filesystem;

namespace question {

std::optional<std::vector<std::string>> widths_in_include_text(const ItemList& items, std::string_view text) {
  std::vector<std::string> widths;
  // Each variable's line comes after the one before it: Write formats them in list order.
  std::size_t from = 0;
  for (const OPLINES& item : items) {
    // The kinds the formatting lines are written for, compared as stored.
    if (item.KIND != 'I' && item.KIND != 'R') continue;
    // The leading line end ties the match to the start of a line; the search goes on from the end
    // of the line found, so that the same line end can lead the next match.
    const std::string head = "\r\nSTR(" + item.LINE + ":";
    const std::string tail = ",A_" + item.LINE + ");";
    const std::size_t start = text.find(head, from);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t width_at = start + head.size();
    const std::size_t end = text.find("\r\n", width_at);
    if (end == std::string_view::npos || end - width_at < tail.size() ||
        text.substr(end - tail.size(), tail.size()) != tail)
      return std::nullopt;
    // For N and the line STR(N:3,A_N); seven characters follow the colon, the tail takes six of
    // them, and the width is 3.
    widths.emplace_back(text.substr(width_at, end - tail.size() - width_at));
    from = end;
  }
  return widths;
}

bool is_include_text_of(const ItemList& items, std::string_view text) {
  const std::optional<std::vector<std::string>> widths = widths_in_include_text(items, text);
  if (!widths) return false;
  std::size_t next_width = 0;
  // include_text asks for widths of the same kinds in the same order, so counting up pairs each
  // with its variable.
  const IncludeDialog dialog{[&](const OPLINES&) { return next_width < widths->size() ? (*widths)[next_width++] : ""; },
                             [] {}};
  // Compared piece by piece as the text is made, never held whole: a question of many variables
  // gives megabytes.
  std::size_t at = 0;
  bool same = true;
  include_text(items, dialog, [&](std::string_view piece) {
    // The position is checked first because substr throws when it lies beyond the text's end.
    same = same && at <= text.size() && text.substr(at, piece.size()) == piece;
    at += piece.size();
  });
  // Text left over after the last piece makes the two differ as well.
  return same && at == text.size();
}

std::optional<fs::path> file_beside(const fs::path& file, std::string_view extension) {
  const tk::FileNameParts parts = tk::split_file_name(file.string());
  const std::string name = parts.name + std::string(extension);
  const fs::path exact = fs::path(parts.directory) / name;
  if (tk::name_use(exact.string()).taken()) return exact;
  // The search needs a directory to look in, so an empty one becomes the current one; the path
  // returned stays without it.
  const fs::path directory = parts.directory.empty() ? fs::path(".") : fs::path(parts.directory);
  const std::optional<std::string> other = tk::name_in_any_case(directory, name, [](const fs::path&) { return true; });
  if (!other) return std::nullopt;
  return fs::path(parts.directory) / *other;
}

IncludeFileMatch match_include_file(const fs::path& library, const fs::path& include) {
  IncludeFileMatch match;
  tk::Failure problem;
  const std::optional<ItemList> items = read_library_file(library, problem);
  std::error_code ec;
  const std::string text = tk::read_regular_file(include.string(), ec);
  if (!items || ec) return match;
  match.verdict = is_include_text_of(*items, text) ? IncludeFileMatch::Verdict::matches
                                                   : IncludeFileMatch::Verdict::differs;
  std::error_code include_time, library_time;
  const fs::file_time_type written = fs::last_write_time(include, include_time);
  const fs::file_time_type saved = fs::last_write_time(library, library_time);
  // Equal times do not count as older, nor does a time that could not be read.
  match.older = !include_time && !library_time && written < saved;
  return match;
}

}  // namespace question
