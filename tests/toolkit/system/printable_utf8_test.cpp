// A file's name made fit for a UTF-8 document or a terminal whatever its bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit/system/printable_utf8.h"

namespace {

struct TextCase {
  const char* text;
  const char* expected;
};

// Bytes outside printable ASCII as \xNN, so that every test name is plain text.
void PrintTo(const TextCase& c, std::ostream* os) {
  static const char* const kHex = "0123456789ABCDEF";
  *os << '"';
  for (const char* p = c.text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 0x20 && byte < 0x7F)
      *os << *p;
    else
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
  }
  *os << '"';
}

class PrintableUtf8 : public ::testing::TestWithParam<TextCase> {};

TEST_P(PrintableUtf8, KeepsValidUtf8AndReadsEveryOtherByteAsCp437) {
  EXPECT_EQ(tk::printable_utf8(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, PrintableUtf8,
                         ::testing::Values(TextCase{"Q1", "Q1"}, TextCase{"caf\xC3\xA9", "caf\xC3\xA9"},
                                           TextCase{"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x8E"},
                                           // Latin-1 and CP437 names of older disks
                                           TextCase{"caf\xE9", "caf\xCE\x98"},
                                           TextCase{"\x82t\x82", "\xC3\xA9t\xC3\xA9"},
                                           // a sequence cut short, an overlong form, a surrogate, a noncharacter
                                           TextCase{"a\xC3", "a\xE2\x94\x9C"},
                                           TextCase{"\xC0\xAF", "\xE2\x94\x94\xC2\xBB"},
                                           TextCase{"\xED\xA0\x80", "\xCF\x86\xC3\xA1\xC3\x87"},
                                           TextCase{"\xEF\xBF\xBF", "\xE2\x88\xA9\xE2\x94\x90\xE2\x94\x90"},
                                           // control characters have no place in XML
                                           TextCase{"a\x01"
                                                    "b\x7F",
                                                    "a\xE2\x98\xBA"
                                                    "b\xE2\x8C\x82"}));

}  // namespace
