// How screen characters are drawn in UTF-8 and in other locales.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "toolkit/platform/screen_glyphs.h"
#include "toolkit/system/cp437.h"

namespace {

// Puts LC_CTYPE in force for the life of the guard.
class CharacterLocale {
 public:
  // With a null name setlocale only reports the locale in force. The string it returns may be
  // overwritten by the next call, so it is copied into previous_ before the body changes anything.
  explicit CharacterLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  // Also correct when the named locale was not found, since a failed setlocale leaves the old one
  // in place.
  ~CharacterLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  // A copy would put the old locale back a second time, perhaps while another guard is in force.
  CharacterLocale(const CharacterLocale&) = delete;
  CharacterLocale& operator=(const CharacterLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

TEST(ScreenGlyphs, InAUtf8LocaleEveryCharacterIsItsOwnGlyph) {
  const CharacterLocale utf8("C.UTF-8");
  // Not every system has this locale, so its absence skips the test; the C locale always exists
  // and is asserted below.
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale on this system";
  EXPECT_TRUE(tk::locale_is_utf8());
  const auto glyphs = tk::screen_glyphs();
  // An int counter, because a std::uint8_t would wrap from 255 to 0 and never reach 256.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(glyphs[static_cast<std::size_t>(c)].kind, tk::Glyph::Kind::character) << c;
    EXPECT_EQ(glyphs[static_cast<std::size_t>(c)].ch, tk::cp437_to_unicode(static_cast<std::uint8_t>(c))) << c;
  }
}

TEST(ScreenGlyphs, InTheCLocaleFramesUseTheLineDrawingSetAndTheRestAStandIn) {
  const CharacterLocale plain("C");
  ASSERT_TRUE(plain.ok());
  EXPECT_FALSE(tk::locale_is_utf8());
  using K = tk::Glyph::Kind;
  // Several frame characters share one letter of the terminal's line drawing set, which has single
  // lines only: 0xD5, 0xDA and 0xC9 all become 'l'. Characters with no counterpart become
  // kStandIn, while 0xFF is a plain blank.
  const struct {
    std::uint8_t c;
    K kind;
    char32_t ch;
  } cases[] = {
      {'A', K::character, U'A'},         {' ', K::character, U' '},         {'~', K::character, U'~'},
      {0xD5, K::line_drawing, U'l'},     {0xCD, K::line_drawing, U'q'},     {0xB8, K::line_drawing, U'k'},
      {0xB3, K::line_drawing, U'x'},     {0xD4, K::line_drawing, U'm'},     {0xBE, K::line_drawing, U'j'},
      {0xDA, K::line_drawing, U'l'},     {0xC4, K::line_drawing, U'q'},     {0xD9, K::line_drawing, U'j'},
      {0xC9, K::line_drawing, U'l'},     {0xBA, K::line_drawing, U'x'},     {0xCE, K::line_drawing, U'n'},
      {0xC3, K::line_drawing, U't'},     {0xB4, K::line_drawing, U'u'},     {0xC2, K::line_drawing, U'w'},
      {0xC1, K::line_drawing, U'v'},     {0xF8, K::line_drawing, U'f'},     {0xB1, K::line_drawing, U'a'},
      {0x82, K::stand_in, tk::kStandIn}, {0xFB, K::stand_in, tk::kStandIn}, {0x01, K::stand_in, tk::kStandIn},
      {0xFF, K::character, U' '},
  };
  // Asked for after the guard has set the locale, which decides the kinds of glyph returned.
  const auto glyphs = tk::screen_glyphs();
  for (const auto& c : cases) {
    // Braced to int so that a failure prints the code as a number and not as a raw character.
    EXPECT_EQ(glyphs[c.c].kind, c.kind) << int{c.c};
    EXPECT_EQ(glyphs[c.c].ch, c.ch) << int{c.c};
  }
  // Every character above ASCII becomes something the C locale can show.
  for (int c = 0x80; c < 256; ++c) EXPECT_LT(glyphs[static_cast<std::size_t>(c)].ch, U'\x80') << c;
}

}  // namespace
