#pragma once
// The list part of the file dialog: the files that match a mask, in several columns, with the
// subdirectories to move through.

#include <cstdint>
#include <string>

namespace KUUTILS {

// `FNAME` comes in as the mask or name and goes out as the full path of the chosen file, both as
// bytes on disk. The toolkit's status: 0 when a file was chosen, otherwise an error class plus
// its number (toolkit/errors.h); ECNOPICKSELECTION when the user left the list. A single
// matching file is taken at once, without the list.
std::uint16_t GETFILEBYLIST(std::string& FNAME);

}  // namespace KUUTILS
