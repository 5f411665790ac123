#pragma once
// Entering a file or directory name that the program keeps as its bytes on disk
// (toolkit/disk_names.h): the field shows the name's CP437 form, like every other text.

#include <string>

namespace KUUTILS {

// POPUPGETSTRING on the CP437 form of `NAME`. What is left in the field becomes `NAME` again as
// bytes on disk; the characters that were not changed keep theirs, so a name accepted as shown
// is the same name, even where its characters have no CP437 form. Esc leaves `NAME` as it was.
bool popup_get_disk_name(const std::string& HEADER, const std::string& PROMPT, bool FORCEUPPER, bool TRIMBLANKS,
                         int MAXLEN, std::string& NAME);

}  // namespace KUUTILS
