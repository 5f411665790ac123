#pragma once
// binder's progress window W, where the steps report as they go.

#include <memory>
#include <string>

#include "toolkit/window.h"

namespace KUTEST {

// Builds and shows the window; it closes, giving back the screen beneath, when destroyed.
std::unique_ptr<tk::RAWWINDOW> open_progress_window();

// Writes a line into the window and shows it at once: the window may close before anything
// else is shown.
void report_progress(const std::string& line);

// Writes lines (each ended by LF) into the window, broken between words to fit its width.
void report_progress_lines(const std::string& lines);

}  // namespace KUTEST
