#pragma once
// The directory viewer: the entries of the current directory with size, date and time,
// hidden ones too, until the user leaves it. A current directory that is gone is reported.

namespace KUUTILS {

void SHOW_CURRENT_DIRECTORY();

}  // namespace KUUTILS
