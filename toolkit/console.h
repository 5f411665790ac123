#pragma once
// Standard text output: into the interior of the window on top of the stack, or onto the whole
// screen at the text cursor when no window is shown.

#include <string_view>

namespace tk {

void WRITE(std::string_view text);
void WRITELN(std::string_view text = {});

}  // namespace tk
