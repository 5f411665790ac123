#pragma once
// What a complete escape sequence from the terminal means: a key in any of the forms terminals
// commonly send for it, whatever their description names, a mouse report, or a mark around
// pasted text. A sequence it does not know is an unknown key, never Esc and a few letters.

#include <cstdint>
#include <string_view>

#include "toolkit/platform/keys.h"

namespace tk {

struct SequenceMeaning {
  enum class Kind {
    key,          // mouse buttons and the wheel are keys too, at their cell
    mouse_move,   // the mouse moved to a cell
    paste_begin,
    paste_end,
    nothing,      // a button released, a button the toolkit has no use for
  };
  Kind kind = Kind::key;
  KeyCode key = kKeyUnknown;
  int x = 0;
  int y = 0;
  bool operator==(const SequenceMeaning&) const = default;
};

// ESC [, its parameter and intermediate bytes, and its final byte.
SequenceMeaning csi_meaning(std::string_view parameters, std::uint8_t final_byte);
// ESC O, the parameter bytes some terminals put in, and its final byte.
SequenceMeaning ss3_meaning(std::string_view parameters, std::uint8_t final_byte);
// ESC [ [ and a letter: F1 to F5 of the Linux console.
SequenceMeaning console_function_key(std::uint8_t letter);
// ESC [ M and the three bytes of a mouse report in the terminal's oldest form.
SequenceMeaning x10_mouse(std::uint8_t button, std::uint8_t column, std::uint8_t row);

}  // namespace tk
