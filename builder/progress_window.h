#pragma once
// binder's progress window W, where the steps report as they go.

#include <memory>

#include "toolkit/window.h"

namespace KUTEST {

// Builds and shows the window; it closes, giving back the screen beneath, when destroyed.
std::unique_ptr<tk::RAWWINDOW> open_progress_window();

}  // namespace KUTEST
