#pragma once
// A popup of several lines of text, read and then closed: the popup band's columns, colours and
// centred header, as tall as the lines need and the smallest screen allows.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "toolkit/platform/keys.h"

namespace KUUTILS {

// How many columns a line of the text popup shows in one row.
std::size_t text_popup_width();

// Shows `lines` from the band's top row down; a line wider than the popup goes on in the next
// row. Its last row names `keys`; when not every row fits, Up, Down, PgUp, PgDn, Home, End and the
// wheel scroll them, and that row names them too and says which rows are shown. Esc, the right
// button and each key of `closing` close it, and the screen beneath comes back as it was; the key
// that closed it is returned (kKeyEsc for the right button).
tk::KeyCode text_popup(const std::string& HEADER, const std::vector<std::string>& lines, const std::string& keys,
                       std::span<const tk::KeyCode> closing);

}  // namespace KUUTILS
