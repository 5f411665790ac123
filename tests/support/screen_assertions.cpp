/*
 * Turns the rows of a CP437 screen into UTF-8 for tests and compares them with expected text cell
 * by cell. Rows and columns count from 1. Both public comparisons go through one function, which
 * decodes to code points so that one element is one cell, and reports each differing cell along
 * with a dump of the whole screen.
 */
#include "tests/support/screen_assertions.h"

#include <sstream>

#include "toolkit/system/cp437.h"

namespace testing_support {
namespace {

// The lead byte tells the length and each following byte adds six bits: C3 A9 gives 3, then 3 << 6
// | 0x29 = 0xE9. The bound on k keeps a sequence cut off at the end from reading past the string.
std::u32string decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t u = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
      u = (u << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out += u;
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string row(const tk::Screen& s, int y) { return rtrim(tk::cp437_to_utf8(s.row_text(y))); }

std::string text_at(const tk::Screen& s, int x, int y, int len) {
  // Cut before the conversion, while one character is one byte; in UTF-8 the same offsets could
  // fall inside a character.
  return tk::cp437_to_utf8(s.row_text(y).substr(static_cast<std::size_t>(x - 1), static_cast<std::size_t>(len)));
}

// Rows start at 1, which leaves 0 free to mean that no row holds the text.
int row_with(const tk::Screen& s, const std::string& text) {
  for (int y = 1; y <= s.height(); ++y)
    if (row(s, y).find(text) != std::string::npos) return y;
  return 0;
}

bool shows(const tk::Screen& s, const std::string& text) { return row_with(s, text) > 0; }

std::string dump(const tk::Screen& s) {
  std::ostringstream out;
  for (int y = 1; y <= s.height(); ++y) out << (y < 10 ? " " : "") << y << "|" << row(s, y) << "\n";
  return out.str();
}

namespace {

::testing::AssertionResult compare(const tk::Screen& s, int x0, int top, const std::vector<std::string>& expected,
                                   bool whole_rows) {
  std::ostringstream diffs;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int y = top + static_cast<int>(i);
    // Whole rows lose their trailing blanks on both sides. A region keeps them, so a blank at the
    // end of an expected string demands a blank cell there.
    const std::u32string want = decode(whole_rows ? rtrim(expected[i]) : expected[i]);
    const std::u32string got = decode(whole_rows ? row(s, y) : tk::cp437_to_utf8(s.row_text(y).substr(
                                                                   static_cast<std::size_t>(x0 - 1), want.size())));
    // The longer side sets the count for whole rows, so extra text on the screen is a difference
    // too; cells missing on either side count as blanks.
    const std::size_t n = whole_rows ? std::max(want.size(), got.size()) : want.size();
    for (std::size_t x = 0; x < n; ++x) {
      const char32_t w = x < want.size() ? want[x] : U' ';
      const char32_t g = x < got.size() ? got[x] : U' ';
      if (w != g)
        diffs << "  row " << y << " column " << x0 + static_cast<int>(x) << ": expected '" << tk::utf8_encode(w)
              << "', shown '" << tk::utf8_encode(g) << "'\n";
    }
  }
  if (diffs.str().empty()) return ::testing::AssertionSuccess();
  std::ostringstream msg;
  msg << "screen differs\nexpected from row " << top << ", column " << x0 << ":\n";
  for (const std::string& e : expected) msg << "   |" << e << "\n";
  msg << "shown:\n" << dump(s) << "cells:\n" << diffs.str();
  return ::testing::AssertionFailure() << msg.str();
}

}  // namespace

::testing::AssertionResult rows_match(const tk::Screen& s, int top, const std::vector<std::string>& expected) {
  return compare(s, 1, top, expected, true);
}

::testing::AssertionResult region_matches(const tk::Screen& s, int x, int top, const std::vector<std::string>& expected) {
  return compare(s, x, top, expected, false);
}

}  // namespace testing_support
