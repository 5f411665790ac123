#pragma once
// The two layouts the programs give the dialogs: quill's band across the screen with a field
// fitted beside its prompt that says on row 25 when it is full, and binder's narrow band with a
// field as wide as the screen less two that rings the bell alone.

#include "dialogs/settings.h"

namespace dialog_tests {

inline constexpr KUUTILS::DialogSettings kWideBand{{2, 5, 78, 6}, std::nullopt, {{25, 0x1E, 0x07}}};
inline constexpr KUUTILS::DialogSettings kNarrowBand{{10, 5, 60, 6}, 78, std::nullopt};

}  // namespace dialog_tests
