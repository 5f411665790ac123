/*
 * Fills a pick list with the files and directories that match a mask and lets the user move
 * through directories until a file is chosen. SETMASK splits the mask and hands the directory to
 * read(), which searches, sorts, measures and redraws; choose() calls read() again to enter
 * another directory. GETFILENAME joins these steps and returns 0 or a nonfatal error code.
 * Formats, options and the mask header shape the measuring, so they belong before the mask is
 * read. Item numbers count from 1, while entries_ counts from 0.
 */
#include "toolkit/dirlist.h"

#include <algorithm>
#include <filesystem>

#include "toolkit/crt.h"
#include "toolkit/date_pictures.h"
#include "toolkit/system/disk_names.h"
#include "toolkit/system/dos_services.h"
#include "toolkit/system/errors.h"
#include "toolkit/system/string_helpers.h"

namespace fs = std::filesystem;

namespace tk {
namespace {

std::string join(const std::string& directory, const std::string& name) { return ADDBACKSLASH(directory) + name; }

std::uint16_t nonfatal(int error_number) { return static_cast<std::uint16_t>(EPNONFATAL + error_number); }

bool by_name(const DirEntry& a, const DirEntry& b) {
  const std::string ua = name_key(a.name), ub = name_key(b.name);
  // Names with equal keys are ordered by their exact spelling, so the order does not depend on how
  // the search delivered them.
  return ua != ub ? ua < ub : a.name < b.name;
}

}  // namespace

// The given size is kept because fit_window changes the real one, and each new directory is fitted
// against the size first asked for.
DIRLIST::DIRLIST(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, PICKORIENT orient)
    : PICKLIST(x1, y1, x2, y2, colors, options, 1, 0, orient, SINGLECHOICE),
      given_width_(x2 - x1 + 1),
      given_height_(y2 - y1 + 1) {}

void DIRLIST::SETNAMEFORMAT() { with_details_ = false; }

void DIRLIST::SETNAMESIZETIMEFORMAT(std::string dir_text, std::string date_picture, std::string time_picture) {
  with_details_ = true;
  dir_text_ = std::move(dir_text);
  date_picture_ = std::move(date_picture);
  time_picture_ = std::move(time_picture);
}

void DIRLIST::ADDMASKHEADER(bool full_path, int margin, int width, HEADERPOS pos) {
  // At least 4 columns, which leaves room for "..." and one character. header_ must be set before
  // header_text() reads it.
  header_ = MaskHeader{full_path, std::max(margin, 0), std::max(width, 4)};
  header_index_ = frame().headers().size();
  frame().ADDHEADER(header_text(), pos);
}

std::string DIRLIST::header_text() const {
  std::string text = shown_name(header_->full_path ? join(directory_, pattern_) : pattern_);
  const auto width = static_cast<std::size_t>(header_->width);
  if (text.size() > width) text = "..." + text.substr(text.size() - (width - 3));
  const std::string margin(static_cast<std::size_t>(header_->margin), ' ');
  return margin + text + margin;
}

std::uint16_t DIRLIST::SETMASK(const std::string& mask, std::uint8_t attributes) {
  const std::size_t slash = mask.rfind('/');
  std::string dir_part = slash == std::string::npos ? std::string() : mask.substr(0, slash + 1);
  std::string name = mask.substr(dir_part.size());
  if (name.empty() || name == "." || name == "..") {
    // The mask names a directory: all of its files.
    dir_part = mask;
    name = "*.*";
  }
  pattern_ = name;
  attributes_ = attributes;
  const std::optional<std::string> directory = resolve_directory(dir_part.empty() ? "." : dir_part);
  if (!directory) return nonfatal(ECPATHNOTFOUND);
  if (const std::error_code error = read(*directory)) return nonfatal(dos_error_number(error));
  // Reported after read() has already taken over the new listing, which may still hold
  // directories.
  if (files_ == 0) return nonfatal(unlisted_ > 0 ? ECNOMOREFILES : ECFILENOTFOUND);
  return 0;
}

// `result` is written only when 0 is returned.
std::uint16_t DIRLIST::GETFILENAME(const std::string& mask, std::uint8_t attributes, std::string& result) {
  if (const std::uint16_t code = SETMASK(mask, attributes); code != 0) return code;
  const auto first_file =
      std::find_if(entries_.begin(), entries_.end(), [](const DirEntry& e) { return !e.directory; });
  // With a single file the list is never run.
  if ((di_options_ & DIEXITIFONE) && files_ == 1) {
    result = join(directory_, first_file->name);
    return 0;
  }
  // The list opens on the first file: the entries to choose, not those to move through.
  set_items(entries_.size(), static_cast<std::size_t>(first_file - entries_.begin()) + 1);
  PROCESS();
  if (GETLASTCOMMAND() != CCSELECT || GETLASTCHOICE() == 0) return nonfatal(ECNOPICKSELECTION);
  // directory_ is where the user ended up, which need not be the directory of the mask.
  result = join(directory_, entries_[GETLASTCHOICE() - 1].name);
  return 0;
}

std::error_code DIRLIST::read(const std::string& directory, const std::string& highlight) {
  DirSearch found = search_directory(directory, pattern_, attributes_);
  // On failure nothing has been changed yet, so the previous listing stays usable.
  if (found.error) return found.error;
  directory_ = directory;
  entries_ = std::move(found.entries);
  files_ = found.files;
  unlisted_ = found.unlisted;
  sort_entries();
  // Must come before fit_window, which works from the item width set here.
  measure();
  if (header_) frame().set_header_text(header_index_, header_text());
  const bool drawn = is_drawn();
  // Erased at the old size, before fit_window may change it.
  if (drawn) ERASE();
  if (di_options_ & DIOPTIMIZESIZE) fit_window();
  // After the fitting, so that the highlighted entry is scrolled into the window's new size.
  const auto at =
      std::find_if(entries_.begin(), entries_.end(), [&](const DirEntry& e) { return e.name == highlight; });
  set_items(entries_.size(), at == entries_.end() ? 1 : static_cast<std::size_t>(at - entries_.begin()) + 1);
  if (drawn) {
    DRAW();
    show_cursor(false);
  }
  return {};
}

void DIRLIST::sort_entries() {
  // A leading ".." is left out of the sort and stays on top.
  const auto first = std::find_if(entries_.begin(), entries_.end(), [](const DirEntry& e) { return e.name != ".."; });
  std::sort(first, entries_.end(), [this](const DirEntry& a, const DirEntry& b) {
    if (sort_ == SORTDIRNAME && a.directory != b.directory) return a.directory;
    return by_name(a, b);
  });
}

std::size_t DIRLIST::details_width() const {
  // One blank goes before each column: a size width of 6 with "Mm/dd/yy" and "Hh:mmt" takes 1 + 6
  // + 1 + 8 + 1 + 6 = 23.
  return with_details_ ? 1 + static_cast<std::size_t>(size_width_) + 1 + date_picture_.size() + 1 + time_picture_.size()
                       : 0;
}

void DIRLIST::measure() {
  size_width_ = static_cast<int>(dir_text_.size());
  std::size_t longest = 1;
  for (const DirEntry& e : entries_) {
    // Without details a directory's name gets a slash, which needs a column too.
    longest = std::max(longest, shown_name(e.name).size() + (e.directory && !with_details_ ? 1 : 0));
    if (!e.directory) size_width_ = std::max(size_width_, static_cast<int>(std::to_string(e.size).size()));
  }
  // The room a name may take: the window's width, or with DIOPTIMIZESIZE the widest a vertical
  // list may grow; longer names are cut.
  int room = given_width_;
  if ((di_options_ & DIOPTIMIZESIZE) && orient() == PICKVERTICAL) room = position_limits().width() - 2;
  room -= pad_size() + static_cast<int>(details_width());
  // Raising the upper bound to 1 keeps the range valid when the details leave no room for a name.
  name_width_ = std::clamp(static_cast<int>(longest), 1, std::max(room, 1));
  set_item_width(name_width_ + static_cast<int>(details_width()) + pad_size());
}

void DIRLIST::fit_window() {
  const int header = header_ ? static_cast<int>(header_text().size()) : 0;
  const int count = std::max(static_cast<int>(entries_.size()), 1);
  if (orient() == PICKVERTICAL) {
    resize_interior(std::max(item_width(), header), std::min(count, given_height_));
    return;
  }
  const int most_columns = std::max(given_width_ / item_width(), 1);
  // Both divisions round up. Seven entries of width 14 in a window of 40 x 10 allow 2 columns,
  // need 4 rows and fill 2 columns, so the interior becomes 28 x 4 unless the header is wider.
  const int rows = std::min((count + most_columns - 1) / most_columns, given_height_);
  const int column_count = (count + rows - 1) / rows;
  resize_interior(std::max(std::min(column_count * item_width(), given_width_), header), rows);
}

std::string DIRLIST::row_name(const DirEntry& e) const {
  std::string name = shown_name(e.directory && !with_details_ ? e.name + "/" : e.name);
  const auto width = static_cast<std::size_t>(name_width_);
  // At a width of 8, "longfilename" is shown as "longfil~"; only the row is cut, not the entry's
  // name.
  if (name.size() > width) name = name.substr(0, width - 1) + "~";
  return name;
}

std::string DIRLIST::ITEMSTRING(std::size_t item) const {
  const DirEntry& e = entries_.at(item - 1);
  std::string row = PAD(row_name(e), static_cast<std::size_t>(name_width_));
  if (!with_details_) return row;
  std::string size = e.directory ? dir_text_ : std::to_string(e.size);
  const auto size_width = static_cast<std::size_t>(size_width_);
  // Sizes, and the text that stands in for them on directories, are aligned to the right.
  if (size.size() < size_width) size.insert(0, size_width - size.size(), ' ');
  std::tm when{};
  localtime_r(&e.modified, &when);
  return row + " " + size + " " + format_date(date_picture_, when) + " " + format_time(time_picture_, when);
}

char DIRLIST::first_char(std::size_t item) const { return shown_name(entries_.at(item - 1).name).front(); }

// A file list's keys are a pick list's, with directories to move into.
std::uint16_t DIRLIST::help_index() const {
  // Replaces the kind in the low byte and keeps the flags above it.
  return static_cast<std::uint16_t>((PICKLIST::help_index() & ~kHelpKind) | kHelpFileList);
}

bool DIRLIST::choose(std::size_t item) {
  const DirEntry& e = entries_.at(item - 1);
  if (!e.directory) return PICKLIST::choose(item);
  const fs::path here(directory_);
  const bool up = e.name == "..";
  // `target` is built before read() replaces entries_, which `e` refers into. Going up from
  // /home/docs reads /home and highlights "docs", the directory just left.
  const std::string target = up ? here.parent_path().string() : join(directory_, e.name);
  if (read(target, up ? here.filename().string() : std::string())) RINGBELL();
  // Entering a directory never ends the list; if it cannot be read, the bell rings and the old
  // listing stays.
  return false;
}

}  // namespace tk
