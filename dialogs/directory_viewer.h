#pragma once
// quill's directory viewer: the entries of the current directory with size, date and time,
// hidden ones too, until the user leaves it.

namespace KUUTILS {

void SHOW_CURRENT_DIRECTORY();

}  // namespace KUUTILS
