#pragma once
// How the characters of the screen reach a terminal: as their own glyphs where the locale has
// them, else as the terminal's line-drawing characters, else as a stand-in.

#include <array>
#include <cstdint>

namespace tk {

struct Glyph {
  enum class Kind {
    character,     // `ch` is the glyph itself
    line_drawing,  // `ch` is the letter of the terminal's line-drawing set that draws it
    stand_in,      // `ch` is shown in place of a character the terminal cannot show
  };
  Kind kind = Kind::character;
  char32_t ch = U' ';
};

inline constexpr char32_t kStandIn = U'?';

// True when the character set of the locale in force (LC_CTYPE) is UTF-8.
bool locale_is_utf8();

// The glyph of each of the 256 screen characters for the locale in force: in a UTF-8 locale
// every character is its own glyph; in another, what the locale cannot encode is drawn with the
// line-drawing set (single lines stand in for double ones, which that set lacks) or a stand-in.
std::array<Glyph, 256> screen_glyphs();

}  // namespace tk
