// File names between their bytes on disk and their CP437 form: shown, typed, edited and compared
// without regard to case.

#include "toolkit/system/disk_names.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/system/cp437.h"

namespace {

// CP437 text written as the UTF-8 of its glyphs, so that the cases read as the screen shows them.
std::string cp437(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string one = utf8.substr(i, length);
    for (int c = 0; c < 256; ++c)
      if (tk::cp437_to_utf8(std::string(1, static_cast<char>(c))) == one && (c >= 0x20 || lead >= 0x80)) {
        out += static_cast<char>(c);
        break;
      }
    i += length;
  }
  return out;
}

TEST(DiskNames, TypedNamesBecomeUtf8AndNamesOnDiskAreShownInCp437) {
  const struct {
    const char *disk, *shown;
  } cases[] = {
      {"Q1.LIB", "Q1.LIB"},
      {"café.LIB", "café.LIB"},
      {"CAFÉ.LIB", "CAFÉ.LIB"},
      {"Ñandú/ÆØ½", "Ñandú/Æ■½"},  // Ø has no CP437 form
      {"€uro.LIB", "■uro.LIB"},
      {"問題.IN1", "■■.IN1"},        // one stand-in a character, not a byte
      {"😀", "■"},
      {"caf\xE9.LIB", "caf■.LIB"},    // Latin-1: no UTF-8
      {"\xC3.LIB", "■.LIB"},          // a character cut short
      {"\xC0\xAF", "■■"},             // an overlong '/'
      {"\xED\xA0\x80", "■■■"},        // a surrogate
      {"a\tb", "a■b"},                // control characters are never shown as glyphs
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tk::shown_name(c.disk), cp437(c.shown)) << c.disk;
    if (std::string(c.shown).find("■") == std::string::npos) {
      EXPECT_EQ(tk::disk_name(tk::shown_name(c.disk)), c.disk) << "typed as shown, it is the same name: " << c.disk;
    }
  }
  EXPECT_EQ(tk::shown_name("€").front(), tk::kNameStandIn);
  for (const char c : {'?', '*', '/', '.'}) EXPECT_NE(tk::kNameStandIn, c);
}

TEST(DiskNames, AnEditedNameKeepsTheBytesOfWhatWasNotChanged) {
  const struct {
    const char *disk, *edited, *result;
  } cases[] = {
      {"€uro", "■uro", "€uro"},          // accepted as shown
      {"€uro", "■uro2", "€uro2"},        // added to
      {"€uro", "X■uro", "X€uro"},
      {"a€b€c", "a■X■c", "a€X€c"},
      {"a€b", "a■É", "a€É"},            // the changed part, typed, is converted
      {"€uro", "EURO", "EURO"},
      {"caf\xE9", "caf■", "caf\xE9"},   // bytes that are no UTF-8 at all
      {"/home/t/€/x", "/home/t/■/X/SUB", "/home/t/€/X/SUB"},
      {"", "CAFÉ", "CAFÉ"},
      {"€", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tk::edited_disk_name(c.disk, cp437(c.edited)), c.result) << c.disk << " -> " << c.edited;
}

TEST(DiskNames, CaseDoesNotCountWhereCp437HasBothCases) {
  EXPECT_EQ(tk::name_key("café.lib"), tk::name_key("CAFÉ.LIB"));
  EXPECT_EQ(tk::name_key("Ñandú"), cp437("ÑANDú")) << "ú has no capital in CP437";
  EXPECT_EQ(tk::name_key("çüäåæöñσφ"), cp437("ÇÜÄÅÆÖÑΣΦ"));
  EXPECT_NE(tk::name_key("€"), tk::name_key("e"));
}

}  // namespace
