// The text popup: several lines in the popup band's columns and colours, as tall as they need and
// the smallest screen allows, scrolled where they do not fit, closed by Esc or the keys given.

#include "dialogs/text_popup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dialogs/main_colors.h"
#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace {

using testing_support::row;
using testing_support::text_at;

// Drives the popup on a headless backend with queued keys and checks the screen as it stood at
// each key. The fixture fills the screen with dots, so a cell the popup should have left alone, or
// should have put back, shows in a comparison. show() queues the keys, runs the popup until one of
// them closes it and checks that none is left over; at() then gives the screens recorded on the
// way. The derived fixtures repeat the scrolling case on other screen sizes.
constexpr std::array<tk::KeyCode, 1> kF9 = {tk::function_key(9)};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

class TextPopup : public ::testing::Test {
 protected:
  explicit TextPopup(int width = 80, int height = 25) : backend(width, height) {
    KUUTILS::use_settings(dialog_tests::kWideBand);
    for (int y = 1; y <= height; ++y) tk::screen().write(1, y, std::string(static_cast<std::size_t>(width), '.'), 0x07);
  }
  // The keys are queued before the popup opens, because the call returns only once the popup is
  // closed. A popup that closed too early would leave keys unread, and the count checked here
  // would not be 0.
  tk::KeyCode show(const std::vector<std::string>& lines, std::string_view keys) {
    backend.type(keys);
    const tk::KeyCode closed = KUUTILS::text_popup("Preview of Q1", lines, "F9 again   Esc closes", kF9);
    EXPECT_EQ(backend.keys_left(), 0u);
    return closed;
  }
  // Index 0 is the screen before any key has taken effect, and index k the screen after k keys:
  // with "Down PgDn Esc", at(1) shows what Down did.
  const tk::Screen& at(std::size_t key) const { return backend.at_key().at(key); }

  // crt is constructed from backend, so backend must stay declared first: it is then built before
  // crt and destroyed after it.
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(TextPopup, StandsInTheBandsColumnsUnderItsHeaderAndOnlyEscOrItsKeysCloseIt) {
  const std::vector<tk::Cell> before = tk::screen().cells();
  EXPECT_EQ(show({"What do 7 apples cost?", "", "Answer: 1.75"}, "x F1 Up Enter Esc"), tk::kKeyEsc);
  const tk::Screen& s = at(0);
  EXPECT_TRUE(testing_support::rows_match(
      s, 4,
      {"╒═══════════════════════════════ Preview of Q1 ═══════════════════════════════╕.",
       "│ What do 7 apples cost?                                                      │.",
       "│                                                                             │.",
       "│ Answer: 1.75                                                                │.",
       "│                                                                             │.",
       "│ F9 again   Esc closes                                                       │.",
       "╘═════════════════════════════════════════════════════════════════════════════╛.",
       "................................................................................"}))
      << testing_support::dump(s);
  EXPECT_EQ(s.at(3, 5).attr, KUUTILS::MAINCOLORS.TEXTCOLOR);
  EXPECT_EQ(s.at(3, 9).attr, KUUTILS::MAINCOLORS.HIGHLIGHTCOLOR);
  EXPECT_FALSE(s.cursor_shown);
  // Five keys are typed, so indexes 1 to 4 hold the screens after x, F1, Up and Enter. Esc closes
  // the popup and has no later screen here.
  for (std::size_t k = 1; k < 5; ++k) EXPECT_TRUE(at(k).cells() == s.cells()) << "key " << k << " does nothing";
  EXPECT_TRUE(tk::screen().cells() == before) << "the screen beneath comes back";

  EXPECT_EQ(show({"x"}, "F9"), kF9[0]);
  backend.push({tk::MOUSERT, 1, 1});
  EXPECT_EQ(KUUTILS::text_popup("", {"x"}, "Esc closes", {}), tk::kKeyEsc) << "the right button is Esc";
  EXPECT_TRUE(tk::screen().cells() == before);
}

TEST_F(TextPopup, ALineWiderThanThePopupGoesOnInTheNextRow) {
  // The 75 letters fill columns 3 to 77 exactly, so "bcd" has to start row 6 and "next" moves down
  // to row 7.
  const std::string wide = std::string(75, 'a') + "bcd";
  EXPECT_EQ(KUUTILS::text_popup_width(), 75u);
  show({wide, "next"}, "Esc");
  EXPECT_EQ(text_at(at(0), 3, 5, 75), std::string(75, 'a'));
  EXPECT_EQ(text_at(at(0), 3, 6, 4), "bcd ");
  EXPECT_EQ(text_at(at(0), 3, 7, 4), "next");
  EXPECT_EQ(text_at(at(0), 78, 5, 2), " │") << "a blank stands before the frame";
}

TEST_F(TextPopup, LinesThatDoNotFitScrollAndTheKeysRowSaysWhichAreShown) {
  // Text rows 5 to 21 hold 17 lines, so the last top line that still fills them is 30 - 17 + 1 =
  // 14.
  show(numbered(30), "Down PgDn End Up Home WheelDown Esc");
  const tk::Screen& first = at(0);
  EXPECT_EQ(text_at(first, 1, 24, 1), "╘") << "the frame ends on the last row of 80 x 24\n" << testing_support::dump(first);
  EXPECT_EQ(text_at(first, 3, 5, 7), "line 1 ");
  EXPECT_EQ(text_at(first, 3, 21, 7), "line 17");
  EXPECT_EQ(text_at(first, 3, 22, 10), std::string(10, ' '));
  EXPECT_EQ(row(first, 23),
            "│ F9 again   Esc closes   Up, Down scroll                     rows 1-17 of 30 │.");
  // Each screen is the one after the key under test: Down goes from 1 to 2, PgDn stops at 14, End
  // stays there, Up gives 13, Home 1, and one turn of the wheel moves three lines, to 4.
  const struct {
    std::size_t key;
    const char* top;
  } tops[] = {{1, "line 2 "}, {2, "line 14"}, {3, "line 14"}, {4, "line 13"}, {5, "line 1 "}, {6, "line 4 "}};
  for (const auto& t : tops) EXPECT_EQ(text_at(at(t.key), 3, 5, 7), t.top) << "key " << t.key;
  EXPECT_NE(row(at(3), 23).find("rows 14-30 of 30"), std::string::npos) << row(at(3), 23);
  EXPECT_EQ(text_at(at(3), 3, 21, 7), "line 30");
}

class TextPopupOn24Rows : public TextPopup {
 protected:
  TextPopupOn24Rows() : TextPopup(80, 24) {}
};

TEST_F(TextPopupOn24Rows, FitsTheScreenAsOn25Rows) {
  // The same 17 rows must be shown as on 25 rows, with the frame's last line on row 24.
  show(numbered(30), "Esc");
  EXPECT_EQ(text_at(at(0), 1, 24, 1), "╘") << testing_support::dump(at(0));
  EXPECT_NE(row(at(0), 23).find("rows 1-17 of 30"), std::string::npos);
}

class TextPopupOnAWideTerminal : public TextPopup {
 protected:
  TextPopupOnAWideTerminal() : TextPopup(132, 50) {}
};

TEST_F(TextPopupOnAWideTerminal, StandsAsOn80ColumnsAndEndsWhereTheSmallestScreenEnds) {
  // With 50 rows all 30 lines would have room, yet the frame must still end on row 24 and leave
  // column 80 untouched.
  show(numbered(30), "Esc");
  EXPECT_EQ(text_at(at(0), 1, 4, 1), "╒");
  EXPECT_EQ(text_at(at(0), 79, 4, 1), "╕");
  EXPECT_EQ(text_at(at(0), 80, 4, 1), ".");
  EXPECT_EQ(text_at(at(0), 1, 24, 1), "╘");
}

}  // namespace
