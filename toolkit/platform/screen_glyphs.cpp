#include "toolkit/platform/screen_glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <optional>

#include "toolkit/system/cp437.h"

namespace tk {
namespace {

// The letters of curses' alternate character set (the VT100 line-drawing set and the few signs
// curses adds to it) for the lines, corners, crossings and other signs it has. Curses draws a
// letter the terminal lacks with a plain character of its own choice, such as + for a corner.
std::optional<char> line_drawing_letter(std::uint8_t c) {
  switch (c) {
    case 0xB3: case 0xBA: return 'x';  // vertical lines
    case 0xC4: case 0xCD: return 'q';  // horizontal lines
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return 'k';
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return 'm';
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return 'j';
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return 'n';
    case 0xB1: case 0xB2: return 'a';  // shades
    case 0xB0: return 'h';
    case 0xDB: return '0';  // full block
    case 0x1A: case 0x10: return '+';  // arrows and pointers: right, left, up, down
    case 0x1B: case 0x11: return ',';
    case 0x18: case 0x1E: return '-';
    case 0x19: case 0x1F: return '.';
    case 0x04: return '`';  // diamond
    case 0xF8: return 'f';  // degree sign
    case 0xF1: return 'g';  // plus-minus
    case 0xF3: return 'y';  // less than or equal
    case 0xF2: return 'z';  // greater than or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound sign
    case 0x07: case 0xF9: case 0xFA: return '~';  // bullets and middle dots
    default: return std::nullopt;
  }
}

// Whether the locale can encode the character as one that takes one column.
bool locale_can_show(char32_t u) {
  const auto w = static_cast<wchar_t>(u);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, w, &state) != static_cast<std::size_t>(-1) && ::wcwidth(w) == 1;
}

}  // namespace

bool locale_is_utf8() { return std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0; }

std::array<Glyph, 256> screen_glyphs() {
  std::array<Glyph, 256> glyphs;
  const bool utf8 = locale_is_utf8();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(i);
    const char32_t u = cp437_to_unicode(c);
    if (utf8 || locale_can_show(u)) {
      glyphs[i] = {Glyph::Kind::character, u};
    } else if (const std::optional<char> letter = line_drawing_letter(c)) {
      glyphs[i] = {Glyph::Kind::line_drawing, static_cast<char32_t>(*letter)};
    } else if (u == U'\u00A0') {
      glyphs[i] = {Glyph::Kind::character, U' '};  // a no-break space is a blank
    } else {
      glyphs[i] = {Glyph::Kind::stand_in, kStandIn};
    }
  }
  return glyphs;
}

}  // namespace tk
