#pragma once
// Reading the virtual screen back in tests: rows as UTF-8 text, and a comparison of expected
// rows that prints both grids and every differing cell when they differ.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/platform/screen.h"

namespace testing_support {

// Row `y` of the screen as UTF-8, trailing blanks removed.
std::string row(const tk::Screen& s, int y);
// `len` characters from column `x` of row `y`, as UTF-8.
std::string text_at(const tk::Screen& s, int x, int y, int len);
// The first row of the screen that holds `text`; 0 when none does.
int row_with(const tk::Screen& s, const std::string& text);
// Whether some row of the screen holds `text`.
bool shows(const tk::Screen& s, const std::string& text);

// Compares rows `top`, `top + 1`, ... with the expected UTF-8 rows; trailing blanks do not count.
::testing::AssertionResult rows_match(const tk::Screen& s, int top, const std::vector<std::string>& expected);

// Compares the cells from column `x` of rows `top`, `top + 1`, ... with the expected UTF-8 rows,
// each exactly as long as it is written.
::testing::AssertionResult region_matches(const tk::Screen& s, int x, int top, const std::vector<std::string>& expected);

// The whole screen as text, for failure messages.
std::string dump(const tk::Screen& s);

}  // namespace testing_support
