#pragma once
// Directory lists: a pick list of the entries of a directory that match a mask. Choosing a
// subdirectory (or "..") moves the list into it; choosing a file ends the list. Masks, paths and
// the chosen file are the bytes on disk; the rows and the header show the names' CP437 forms.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "toolkit/frame.h"
#include "toolkit/picklist.h"
#include "toolkit/system/dir_entries.h"

namespace tk {

// When exactly one file matches, GETFILENAME takes it without showing the list.
inline constexpr std::uint16_t DIEXITIFONE = 0x0004;
// The window takes the size its entries need: no more rows and columns than they fill, yet as
// wide as its header; a vertical list grows to its rows' width within the position limits.
inline constexpr std::uint16_t DIOPTIMIZESIZE = 0x0010;

enum class DIRSORT {
  SORTNAME,     // by name, directories among the files
  SORTDIRNAME,  // the directories first, then the files, each by name
};
using enum DIRSORT;

class DIRLIST : public PICKLIST {
 public:
  // Corners of the interior, colours, window options and how the entries are laid out.
  DIRLIST(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, PICKORIENT orient);

  void DIOPTIONSON(std::uint16_t options) { di_options_ |= options; }
  void SETSORTORDER(DIRSORT order) { sort_ = order; }
  // Rows show the name alone; a directory's ends in the separator.
  void SETNAMEFORMAT();
  // Rows show the name, the size (`dir_text` for a directory), the date and the time of the
  // last change, in the pictures of date_pictures.h.
  void SETNAMESIZETIMEFORMAT(std::string dir_text, std::string date_picture, std::string time_picture);
  // A header on the frame with the mask being listed, after its directory when `full_path` is
  // true; at most `width` characters (a longer path loses its beginning), with `margin` blanks
  // on each side.
  void ADDMASKHEADER(bool full_path, int margin, int width, HEADERPOS pos);

  // Reads the entries that match `mask` (a directory part, then a name with * and ?) and have
  // `attributes` (dir_entries.h), for the list to show. 0, or the error class EPNONFATAL plus
  // the number: ECPATHNOTFOUND for a directory that does not exist, ECFILENOTFOUND when no
  // file matches, ECNOMOREFILES when the matching files all have attributes not asked for, or
  // the system's error.
  std::uint16_t SETMASK(const std::string& mask, std::uint8_t attributes);
  // Reads the entries as SETMASK does and lets the user choose a file, starting on the first;
  // `result` gets its full path. 0 when a file was chosen, the error of SETMASK, or EPNONFATAL + ECNOPICKSELECTION
  // when the user left the list.
  std::uint16_t GETFILENAME(const std::string& mask, std::uint8_t attributes, std::string& result);

  std::string ITEMSTRING(std::size_t item) const override;

 protected:
  bool choose(std::size_t item) override;
  std::uint16_t help_index() const override;
  char first_char(std::size_t item) const override;

 private:
  // Lists `directory`, with the entry named `highlight` highlighted, or the first; what kept it
  // from being read, the list then unchanged.
  std::error_code read(const std::string& directory, const std::string& highlight = {});
  void sort_entries();
  // The widths of the name and size columns, and of the whole row.
  void measure();
  std::size_t details_width() const;
  void fit_window();
  std::string header_text() const;
  // The entry's name as its row shows it: the CP437 form, cut to the name column.
  std::string row_name(const DirEntry& e) const;

  std::uint16_t di_options_ = 0;
  DIRSORT sort_ = SORTNAME;
  bool with_details_ = false;
  std::string dir_text_, date_picture_, time_picture_;
  struct MaskHeader {
    bool full_path;
    int margin, width;
  };
  std::optional<MaskHeader> header_;
  std::size_t header_index_ = 0;

  int given_width_, given_height_;
  std::string directory_;
  std::string pattern_;
  std::uint8_t attributes_ = 0;
  std::vector<DirEntry> entries_;
  std::size_t files_ = 0;
  std::size_t unlisted_ = 0;
  int name_width_ = 1, size_width_ = 1;
};

}  // namespace tk
