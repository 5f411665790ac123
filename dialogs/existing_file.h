#pragma once
// Choosing an existing file: a name or mask typed in a popup, then the list of matching files.

#include <string>

namespace KUUTILS {

// `FNAME` is the name offered (an empty one offers the mask "*." + `DEFEXT`, or "*.*") and, on
// success, the chosen file's full path; both as bytes on disk, the field showing the CP437 form.
// At most `MAXLEN` characters can be typed, in upper case; a name without an extension gets
// `DEFEXT`. False when no file was chosen: Esc says nothing, the other reasons are shown in an
// error popup. `FNAME` then holds what was typed.
bool POPUPGETEXISTINGFILE(const std::string& HEADER, const std::string& PROMPT, int MAXLEN, const std::string& DEFEXT,
                          std::string& FNAME);

}  // namespace KUUTILS
