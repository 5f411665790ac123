#pragma once
// Key scripts: a readable line of keys such as "F S Enter" or "Q1 Enter Esc", for driving the
// programs on the headless back end. Words that name a key stand for it (Enter, Esc, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, Bksp, Tab, Space, F1-F12, Ctrl-A-Ctrl-Z, Alt-a-Alt-z,
// and Unknown for a key the toolkit has no use for); a mouse button is Click(x,y) or RClick(x,y), the
// wheel WheelUp or WheelDown; any other word, or text in double quotes, types its characters one
// by one.

#include <string_view>
#include <vector>

#include "toolkit/platform/keys.h"

namespace tk {

std::vector<KeyEvent> parse_key_script(std::string_view script);

}  // namespace tk
