#pragma once
// The browser's loop as List runs it, shared by every command that shows a text in it.

#include "toolkit/browser.h"

namespace KUPROCS {

// Shows the text of `B` with the toolkit's status line until the teacher leaves (Esc or the right
// button) or the browser fails, then takes it off the screen.
void browse(tk::BROWSER& B);

}  // namespace KUPROCS
