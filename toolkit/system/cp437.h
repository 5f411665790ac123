#pragma once
// Code page 437: the 8-bit character set of the screen grid, the item strings and every file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// The glyph a CP437 byte shows, control codes included (0x01 is a smiling face, 0xFB a check mark).
char32_t cp437_to_unicode(std::uint8_t c);

// The CP437 byte for a typed character; none for characters with no CP437 form and for the
// control glyphs 0x00-0x1F and 0x7F, which must never enter a string by typing.
std::optional<std::uint8_t> unicode_to_cp437(char32_t u);

// The capital of a CP437 letter that has one (a-z, é -> É, ñ -> Ñ, σ -> Σ ...); any other byte
// as it is. For comparing names without regard to case.
std::uint8_t cp437_upcase(std::uint8_t c);

std::string utf8_encode(char32_t u);
std::string cp437_to_utf8(std::string_view cp437);

}  // namespace tk
