#pragma once
// The settings in which the two programs' copies of the dialogs differ: where the popup band
// stands and how wide the input field of a string entry is.

#include "toolkit/platform/screen.h"

namespace KUUTILS {

enum class PROGRAM { QUILL, BINDER };

struct SETTINGS {
  tk::Rect band;  // the interior of the popup band
  PROGRAM program;
};

// Chooses the settings of one program; each program's main calls it once.
void USE_SETTINGS(PROGRAM program);
const SETTINGS& settings();

// The field width POPUPGETSTRING gives an entry with this prompt (its leading blank included).
int field_width(int prompt_length, int max_len);

}  // namespace KUUTILS
