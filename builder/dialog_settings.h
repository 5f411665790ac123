#pragma once
// How binder's dialogs look: a narrow popup band, and an input field as wide as the screen less
// two whatever the prompt, running past the band; a full field rings the bell alone, since the
// progress window stands over the rows below the band.

#include "dialogs/settings.h"
#include "toolkit/crt.h"

namespace KUTEST {

inline constexpr KUUTILS::DialogSettings kBinderDialogs{{10, 5, 60, 6}, tk::kDosScreen.width - 2, std::nullopt};

}  // namespace KUTEST
