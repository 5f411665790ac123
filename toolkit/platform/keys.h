#pragma once
// Keys as the toolkit's command loops see them: a 16-bit code with the character in the low byte
// and, for keys without a character, a scan code in the high byte. Mouse buttons arrive as keys
// of their own, with the screen cell they were pressed on.

#include <cstdint>

namespace tk {

using KeyCode = std::uint16_t;

inline constexpr KeyCode kKeyEnter = 0x1C0D;
inline constexpr KeyCode kKeyEsc = 0x011B;
inline constexpr KeyCode kKeyBackspace = 0x0E08;
inline constexpr KeyCode kKeyTab = 0x0F09;
inline constexpr KeyCode kKeyShiftTab = 0x0F00;
inline constexpr KeyCode kKeyUp = 0x4800;
inline constexpr KeyCode kKeyDown = 0x5000;
inline constexpr KeyCode kKeyLeft = 0x4B00;
inline constexpr KeyCode kKeyRight = 0x4D00;
inline constexpr KeyCode kKeyHome = 0x4700;
inline constexpr KeyCode kKeyEnd = 0x4F00;
inline constexpr KeyCode kKeyPgUp = 0x4900;
inline constexpr KeyCode kKeyPgDn = 0x5100;
inline constexpr KeyCode kKeyIns = 0x5200;
inline constexpr KeyCode kKeyDel = 0x5300;
inline constexpr KeyCode kKeyF1 = 0x3B00;  // F2..F10 follow: kKeyF1 + 0x100 * (n - 1)
inline constexpr KeyCode kKeyF11 = 0x8500;
inline constexpr KeyCode kKeyF12 = 0x8600;
// A key the terminal sent that the toolkit knows no use for (with Shift, Ctrl or Alt held, or in a
// form it does not know): it ends a wait for any key and does nothing anywhere else.
inline constexpr KeyCode kKeyUnknown = 0xFF00;
// Alt held with a character (0xFD00 and the character): terminals send Esc and the character
// together. An entry field has no use for it; everywhere else it is Esc and then the character.
inline constexpr KeyCode alt_key(std::uint8_t ch) { return static_cast<KeyCode>(0xFD00 | ch); }
inline constexpr KeyCode MOUSELFT = 0xEF00;
inline constexpr KeyCode MOUSERT = 0xEE00;
// The mouse wheel: it scrolls lists, kWheelRows rows at a notch, and it is no key press.
inline constexpr KeyCode kMouseWheelUp = 0xE900;
inline constexpr KeyCode kMouseWheelDown = 0xE800;
inline constexpr int kWheelRows = 3;

inline constexpr KeyCode function_key(int n) {
  return static_cast<KeyCode>(n <= 10 ? kKeyF1 + 0x100 * (n - 1) : kKeyF11 + 0x100 * (n - 11));
}
inline constexpr bool is_mouse_wheel(KeyCode k) { return k == kMouseWheelUp || k == kMouseWheelDown; }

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
