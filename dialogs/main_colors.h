#pragma once

#include "toolkit/colors.h"

namespace KUUTILS {

// Colours of the popup band, its frame and header, its line editor and the file list.
extern const tk::COLORSET MAINCOLORS;

}  // namespace KUUTILS
