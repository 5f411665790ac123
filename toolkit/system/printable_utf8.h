#pragma once
// Bytes from outside the program (a file's name) made fit for a UTF-8 document or a terminal.

#include <string>
#include <string_view>

namespace tk {

// The text as it stands where it is valid UTF-8 of printable characters; each other byte (a
// name from a disk of an older system, a control character) is read as the CP437 character it
// stands for there, so the result is always valid UTF-8 without control characters.
std::string printable_utf8(std::string_view bytes);

}  // namespace tk
