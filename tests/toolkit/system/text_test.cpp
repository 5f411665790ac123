// Code page 437 and the string helpers.

#include <gtest/gtest.h>

#include "toolkit/system/cp437.h"
#include "toolkit/system/string_helpers.h"

namespace {

// These tests check plain functions by example: the mapping between code page 437 and Unicode in
// both directions, then the string helpers at their edges. The two directions differ on purpose,
// since low bytes have glyphs when shown but those glyphs are not accepted back.
TEST(Cp437, GlyphsTheProgramsDrawWith) {
  EXPECT_EQ(tk::cp437_to_unicode(213), U'╒');
  EXPECT_EQ(tk::cp437_to_unicode(190), U'╛');
  EXPECT_EQ(tk::cp437_to_unicode(205), U'═');
  EXPECT_EQ(tk::cp437_to_unicode(179), U'│');
  EXPECT_EQ(tk::cp437_to_unicode(251), U'√');
  EXPECT_EQ(tk::cp437_to_unicode(4), U'♦');
  EXPECT_EQ(tk::cp437_to_unicode(0x82), U'é');
  EXPECT_EQ(tk::cp437_to_unicode('A'), U'A');
}

TEST(Cp437, EveryPrintableByteSurvivesTheTerminalAndBack) {
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
  for (int b = 0x20; b <= 0xFF; ++b) {
    // This byte shows as the house glyph, which the way back refuses, as the next test checks.
    if (b == 0x7F) continue;
    const auto back = tk::unicode_to_cp437(tk::cp437_to_unicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
}

TEST(Cp437, CharactersWithoutAFormAndControlGlyphsAreRefused) {
  // The euro sign is absent from the code page. The smiling face and the house are glyphs of bytes
  // 1 and 127, which are control codes, so they are refused too.
  EXPECT_FALSE(tk::unicode_to_cp437(U'€').has_value());
  EXPECT_FALSE(tk::unicode_to_cp437(U'☺').has_value());
  EXPECT_FALSE(tk::unicode_to_cp437(U'⌂').has_value());
  EXPECT_FALSE(tk::unicode_to_cp437(U'\n').has_value());
}

TEST(StringHelpers, TrimPadAndForm) {
  EXPECT_EQ(tk::TRIMSPACES("  my var  "), "my var");
  EXPECT_EQ(tk::TRIMSPACES("\tx\t"), "\tx\t");  // only blanks are trimmed
  EXPECT_EQ(tk::TRIMSPACES("   "), "");
  EXPECT_EQ(tk::PAD("ab", 5), "ab   ");
  EXPECT_EQ(tk::PAD("abcdef", 3), "abcdef");
  // Two marks give at least two columns, filled from the left with blanks; 123 does not fit and is
  // shown whole.
  const struct {
    long value;
    const char* shown;
  } forms[] = {{0, " 0"}, {5, " 5"}, {10, "10"}, {123, "123"}};
  for (const auto& f : forms) EXPECT_EQ(tk::FORM("##", f.value), f.shown) << f.value;
}

TEST(StringHelpers, AddBackslashNeverDoublesTheSeparator) {
  EXPECT_EQ(tk::ADDBACKSLASH(""), "");
  EXPECT_EQ(tk::ADDBACKSLASH("/"), "/");
  EXPECT_EQ(tk::ADDBACKSLASH("/tests"), "/tests/");
  EXPECT_EQ(tk::ADDBACKSLASH("/tests/"), "/tests/");
}

TEST(StringHelpers, Str2IntTakesWholeNumbersOnly) {
  // Blanks may follow the number but not precede it, and 32767 is accepted while 40000 is out of
  // range.
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"9", 9},   {"0", 0},           {"4 ", 4},          {"-3", -3},         {"+7", 7},
               {"", {}},   {" ", {}},          {" 4", {}},         {"a", {}},          {"4a", {}},
               {"+-1", {}}, {"40000", {}},      {"32767", 32767},   {"1.5", {}}};
  for (const auto& c : cases) EXPECT_EQ(tk::STR2INT(c.text), c.value) << '"' << c.text << '"';
}

TEST(StringHelpers, CapStringKeepsTheFirst255) {
  EXPECT_EQ(tk::cap_string(std::string(300, 'x')).size(), 255u);
  EXPECT_EQ(tk::cap_string("short"), "short");
}

}  // namespace
