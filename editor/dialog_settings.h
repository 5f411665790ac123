#pragma once
// How quill's dialogs look: the popup band across the screen, an input field that fits beside its
// prompt, and a full field that says so on the keys row, in its colours.

#include "dialogs/settings.h"

namespace KUPROCS {

inline constexpr KUUTILS::DialogSettings kQuillDialogs{{2, 5, 78, 6}, std::nullopt, {{25, 0x1E, 0x07}}};

}  // namespace KUPROCS
