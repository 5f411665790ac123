#pragma once
// How quill's dialogs look: the popup band across the screen, and an input field that fits beside
// its prompt.

#include "dialogs/settings.h"

namespace KUPROCS {

inline constexpr KUUTILS::DialogSettings kQuillDialogs{{2, 5, 78, 6}, std::nullopt};

}  // namespace KUPROCS
