#pragma once
// The two layouts the programs give the dialogs: quill's band across the screen with a field
// fitted beside its prompt, and binder's narrow band with a field as wide as the screen less two.

#include "dialogs/settings.h"

namespace dialog_tests {

inline constexpr KUUTILS::DialogSettings kWideBand{{2, 5, 78, 6}, std::nullopt};
inline constexpr KUUTILS::DialogSettings kNarrowBand{{10, 5, 60, 6}, 78};

}  // namespace dialog_tests
