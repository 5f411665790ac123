#pragma once
// Keys as the toolkit's command loops see them: a 16-bit code with the character in the low byte
// and, for keys without a character, a scan code in the high byte. Mouse buttons arrive as keys
// of their own, with the screen cell they were pressed on.

#include <cstdint>

namespace tk {

using KeyCode = std::uint16_t;

inline constexpr KeyCode KEY_ENTER = 0x1C0D;
inline constexpr KeyCode KEY_ESC = 0x011B;
inline constexpr KeyCode KEY_BACKSPACE = 0x0E08;
inline constexpr KeyCode KEY_TAB = 0x0F09;
inline constexpr KeyCode KEY_SHIFT_TAB = 0x0F00;
inline constexpr KeyCode KEY_UP = 0x4800;
inline constexpr KeyCode KEY_DOWN = 0x5000;
inline constexpr KeyCode KEY_LEFT = 0x4B00;
inline constexpr KeyCode KEY_RIGHT = 0x4D00;
inline constexpr KeyCode KEY_HOME = 0x4700;
inline constexpr KeyCode KEY_END = 0x4F00;
inline constexpr KeyCode KEY_PGUP = 0x4900;
inline constexpr KeyCode KEY_PGDN = 0x5100;
inline constexpr KeyCode KEY_INS = 0x5200;
inline constexpr KeyCode KEY_DEL = 0x5300;
inline constexpr KeyCode KEY_F1 = 0x3B00;  // F2..F10 follow: KEY_F1 + 0x100 * (n - 1)
inline constexpr KeyCode KEY_F11 = 0x8500;
inline constexpr KeyCode KEY_F12 = 0x8600;
// A key the terminal sent that the toolkit knows no use for (with Shift, Ctrl or Alt held, or in a
// form it does not know): it ends a wait for any key and does nothing anywhere else.
inline constexpr KeyCode KEY_UNKNOWN = 0xFF00;
// Alt held with a character (0xFD00 and the character): terminals send Esc and the character
// together. An entry field has no use for it; everywhere else it is Esc and then the character.
inline constexpr KeyCode alt_key(std::uint8_t ch) { return static_cast<KeyCode>(0xFD00 | ch); }
inline constexpr KeyCode MOUSELFT = 0xEF00;
inline constexpr KeyCode MOUSERT = 0xEE00;
// The mouse wheel: it scrolls lists, WHEEL_ROWS rows at a notch, and it is no key press.
inline constexpr KeyCode MOUSE_WHEEL_UP = 0xE900;
inline constexpr KeyCode MOUSE_WHEEL_DOWN = 0xE800;
inline constexpr int WHEEL_ROWS = 3;

inline constexpr KeyCode function_key(int n) {
  return static_cast<KeyCode>(n <= 10 ? KEY_F1 + 0x100 * (n - 1) : KEY_F11 + 0x100 * (n - 11));
}
inline constexpr bool is_mouse_wheel(KeyCode k) { return k == MOUSE_WHEEL_UP || k == MOUSE_WHEEL_DOWN; }

inline constexpr std::uint8_t key_char(KeyCode k) { return static_cast<std::uint8_t>(k & 0xFF); }
inline constexpr std::uint8_t key_scan(KeyCode k) { return static_cast<std::uint8_t>(k >> 8); }
inline constexpr bool is_alt_key(KeyCode k) { return key_scan(k) == 0xFD; }
// A plain typed character: no scan code and not a control character.
inline constexpr bool is_typed_char(KeyCode k) { return key_scan(k) == 0 && key_char(k) >= 0x20 && key_char(k) != 0x7F; }

struct KeyEvent {
  KeyCode key = 0;
  int x = 0;  // screen cell of a mouse button, counted from 1
  int y = 0;
};

}  // namespace tk
