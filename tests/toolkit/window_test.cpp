// Windows: frames, headers, shadows, save-under and standard text output, on the terminal
// session's surface or on one of their own.

#include <gtest/gtest.h>

#include "tests/support/recording_backend.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/surface.h"
#include "toolkit/window.h"

namespace {

using testing_support::row;
using testing_support::region_matches;

// The backend is declared before the Crt built on it, so it is constructed first and destroyed
// last.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Row y holds one repeated letter, 'a' + y % 26, so row 1 is b, row 3 is d and row 25 is z. An
    // expected picture thus shows at once which uncovered cells belong to which row, and attribute
    // 0x5A marks cells that no window has coloured.
    for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, static_cast<char>('a' + y % 26)), 0x5A);
  }
  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

// The coordinates name the interior, columns 5 to 14 and rows 3 to 4. The frame lies one cell
// outside it, columns 4 to 15 and rows 2 to 5, and the shadow adds two columns on the right and
// one row below, reaching (17, 6).
TEST_F(WindowTest, DrawFramesTheInteriorAndEraseRestoresEveryCellBeneath) {
  const std::vector<tk::Cell> before = tk::screen().cells();
  {
    tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
    w.WFRAME.ADDHEADER(" Hi ", tk::HETC);
    w.WFRAME.ADDSHADOW(tk::SHBR, tk::SHOVERWRITE);
    w.DRAW();
    EXPECT_TRUE(region_matches(tk::screen(), 1, 2,
                               {"ccc╒═══ Hi ═══╕ccc", "ddd│          │  d", "eee│          │  e", "fff╘══════════╛  f",
                                "ggggg            g"}));
    EXPECT_EQ(tk::screen().at(5, 2).attr, tk::DEFAULTCOLORSET.FRAMECOLOR);
    // The centred header fills columns 8 to 11 of the frame, so column 9 is its H.
    EXPECT_EQ(tk::screen().at(9, 2).attr, tk::DEFAULTCOLORSET.HEADERCOLOR);
    EXPECT_EQ(tk::screen().at(6, 3).attr, tk::DEFAULTCOLORSET.TEXTCOLOR);
    EXPECT_EQ(tk::screen().at(17, 6).attr, tk::DEFAULTCOLORSET.SHADOWCOLOR);
    EXPECT_EQ(tk::screen().at(5, 6).attr, 0x5A) << "the shadow starts two columns in";
  }
  // ERASE is not called here: the end of the window's scope has to restore the characters and
  // attributes, those under the shadow included.
  EXPECT_TRUE(tk::screen().cells() == before);
}

// With WALTFRAME the window draws AFRAME, so the frame type and header are set there and not on
// WFRAME. A left header starts directly after the corner, with no padding added.
TEST_F(WindowTest, AlternateFrameAndLeftHeader) {
  tk::RAWWINDOW w(3, 2, 12, 2, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR | tk::WALTFRAME);
  w.AFRAME.SETFRAMETYPE(tk::SGLWINDOWFRAME);
  w.AFRAME.ADDHEADER("Log", tk::HETL);
  w.DRAW();
  EXPECT_TRUE(region_matches(tk::screen(), 1, 1, {"b┌Log───────┐b", "c│          │c", "d└──────────┘d"}));
}

// The frame's left edge is column 19, so the first 18 columns of row 4 must still hold its letter
// e once the stages are over. ERASE must bring back the cells from before the first stage, not
// those of a smaller stage.
TEST_F(WindowTest, ExplodingWindowEndsDrawnAsWithoutExplosion) {
  tk::RAWWINDOW w(20, 5, 60, 15, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  w.ENABLEEXPLOSIONS(20);
  const std::vector<tk::Cell> before = tk::screen().cells();
  w.DRAW();
  EXPECT_EQ(row(tk::screen(), 4).substr(0, 18), std::string(18, 'e'));
  EXPECT_EQ(testing_support::text_at(tk::screen(), 19, 4, 3), "╒══");
  w.ERASE();
  EXPECT_TRUE(tk::screen().cells() == before);
}

// The interior is 5 columns by 2 rows. "one" and "two" use up both rows, and "threefour" then
// breaks after 5 characters into "three" and "four", so both earlier lines scroll away.
TEST_F(WindowTest, TextOutputFillsTheTopWindowAndScrollsIt) {
  tk::RAWWINDOW back(2, 2, 30, 5, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  back.DRAW();
  tk::RAWWINDOW w(5, 10, 9, 11, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  w.DRAW();
  tk::WRITELN("one");
  tk::WRITELN("two");
  tk::WRITE("threefour");  // wraps at the right edge, scrolling the window up
  EXPECT_TRUE(region_matches(tk::screen(), 1, 9, {"jjj╒═════╕j", "kkk│three│k", "lll│four │l", "mmm╘═════╛m"}));
  w.ERASE();
  tk::WRITELN("back");
  // Once the top window is erased, output falls to the window beneath, whose own cursor is still
  // at its first interior cell, (2, 2).
  EXPECT_EQ(testing_support::text_at(tk::screen(), 2, 2, 4), "back");
}

// CLRSCR clears the fixture's letters and homes the cursor, so the first line lands on row 1. With
// no window drawn, the text takes attribute 0x07.
TEST_F(WindowTest, TextOutputWithoutAWindowGoesToTheScreenAtTheCursor) {
  tk::CLRSCR();
  tk::WRITELN("I_my_var");
  tk::WRITE("x");
  EXPECT_EQ(row(tk::screen(), 1), "I_my_var");
  EXPECT_EQ(row(tk::screen(), 2), "x");
  EXPECT_EQ(tk::screen().at(1, 1).attr, 0x07);
}

// Window positions count from the interior's first cell: column 2 of an interior starting at 5 is
// screen column 5 + 2 - 1 = 6. ERASE returns to the position held before DRAW, (7, 9), not to the
// one set within the window.
TEST_F(WindowTest, ErasingPutsTheCursorBackWhereItWas) {
  tk::GOTOXY(7, 9);
  tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  w.DRAW();
  w.GOTOXY(2, 1);
  EXPECT_EQ(tk::screen().cursor_x, 6);
  w.ERASE();
  EXPECT_EQ(tk::screen().cursor_x, 7);
  EXPECT_EQ(tk::screen().cursor_y, 9);
}

// The five letters cover columns 2 to 6. Columns 3 and 4 held X and Y in 0x1E: their characters
// are replaced, but the attribute stays, and the cells around them keep 0x5A.
TEST_F(WindowTest, FastTextSetsTheCharactersAndKeepsTheColours) {
  tk::screen().write(3, 2, "XY", 0x1E);
  tk::FASTTEXT("hello", 2, 2);
  EXPECT_TRUE(region_matches(tk::screen(), 1, 2, {"chellocc"}));
  EXPECT_EQ(tk::screen().at(2, 2).attr, 0x5A);
  EXPECT_EQ(tk::screen().at(3, 2).attr, 0x1E);
  EXPECT_EQ(tk::screen().at(6, 2).attr, 0x5A);
}

// The window gets the same colour set as elsewhere; only the display's lack of colour makes it
// choose the MONO attributes.
TEST(MonoWindow, MonochromeDisplaysGetTheMonoAttributes) {
  tk::HeadlessBackend mono(80, 25, /*colors=*/false);
  tk::Crt crt(mono);
  tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  w.DRAW();
  EXPECT_EQ(tk::screen().at(4, 2).attr, tk::DEFAULTCOLORSET.FRAMEMONO);
  EXPECT_EQ(tk::screen().at(5, 3).attr, tk::DEFAULTCOLORSET.TEXTMONO);
}

// A screen and a display of a window's own, with no terminal session: the screen filled as the
// session's is above, on a display that keeps every frame it is shown.
class OwnSurfaceTest : public ::testing::Test {
 protected:
  // The grid must be given its size before rows are written; 40 by 12 matches the display declared
  // below.
  OwnSurfaceTest() {
    grid.resize(40, 12);
    for (int y = 1; y <= 12; ++y) grid.write(1, y, std::string(40, static_cast<char>('a' + y % 26)), 0x5A);
  }
  tk::Screen grid;
  testing_support::RecordingBackend display{40, 12};
  // The surface is built from the grid and the display, so it has to be declared after both.
  tk::Surface surface{grid, display};
};

// The assertion that no Crt is active comes first, because a live session could hide a window that
// still reaches for the terminal's screen.
TEST_F(OwnSurfaceTest, AWindowDrawsOnItsScreenShowsOnItsDisplayAndNeedsNoSession) {
  ASSERT_FALSE(tk::crt_active());
  const std::vector<tk::Cell> before = grid.cells();
  {
    tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR, surface);
    w.WFRAME.ADDHEADER(" Hi ", tk::HETC);
    w.WFRAME.ADDSHADOW(tk::SHBR, tk::SHOVERWRITE);
    w.ENABLEEXPLOSIONS(20);
    w.DRAW();
    EXPECT_TRUE(region_matches(grid, 1, 2,
                               {"ccc╒═══ Hi ═══╕ccc", "ddd│          │  d", "eee│          │  e", "fff╘══════════╛  f",
                                "ggggg            g"}));
    EXPECT_EQ(grid.at(5, 2).attr, tk::DEFAULTCOLORSET.FRAMECOLOR);
    EXPECT_EQ(grid.at(17, 6).attr, tk::DEFAULTCOLORSET.SHADOWCOLOR);
    // The stages of the explosion went to the window's display, each a frame of its own.
    ASSERT_FALSE(display.presented.empty());
    EXPECT_EQ(display.presented.front().width(), 40);
    // The first frame shown differs from the finished grid, so the display received an
    // intermediate stage and not just the end result.
    EXPECT_NE(display.presented.front().cells(), grid.cells());
    EXPECT_EQ(surface.current_window(), &w);
    w.write_text("text");
    EXPECT_EQ(testing_support::text_at(grid, 5, 3, 4), "text");
    // Writing four characters from column 5 leaves the cursor on the next free cell, 5 + 4 = 9.
    EXPECT_EQ(grid.cursor_x, 9);
    EXPECT_EQ(grid.cursor_y, 3);
  }
  // Gone with the window: the cells beneath it and its place on the surface.
  EXPECT_TRUE(grid.cells() == before);
  EXPECT_EQ(surface.current_window(), nullptr);
  // The restored grid is presented before the comparison, so that the display's latest frame
  // reflects it.
  surface.present();
  EXPECT_TRUE(display.shown().cells() == before);
}

// The session's screen is copied after its own window is drawn, so a later difference could only
// come from the window on the other surface. That window is drawn last, yet it must not become the
// session's current window, or "out" would land in the wrong place.
TEST_F(OwnSurfaceTest, AWindowOnItsOwnSurfaceLeavesTheSessionsScreenAndWindowsAlone) {
  tk::HeadlessBackend terminal;
  tk::Crt crt(terminal);
  tk::RAWWINDOW session_window(2, 2, 30, 5, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR);
  session_window.DRAW();
  const std::vector<tk::Cell> session_before = tk::screen().cells();
  tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR, surface);
  w.DRAW();
  EXPECT_EQ(testing_support::text_at(grid, 4, 2, 3), "╒══");
  EXPECT_TRUE(tk::screen().cells() == session_before);
  // Standard text output goes on to the session's top window.
  EXPECT_EQ(tk::current_window(), &session_window);
  tk::WRITE("out");
  EXPECT_EQ(testing_support::text_at(tk::screen(), 2, 2, 3), "out");
  EXPECT_EQ(testing_support::text_at(grid, 5, 3, 3), "   ");
}

// The session is given the opposite colour setting in each round. A window that asked the session
// instead of its own display would therefore pick the wrong attribute both times.
TEST(OwnSurface, AWindowTakesTheColoursOfItsOwnDisplayWhateverTheSessionHas) {
  for (const bool colors : {true, false}) {
    tk::HeadlessBackend terminal(80, 25, /*colors=*/!colors);
    tk::Crt crt(terminal);
    tk::Screen grid;
    grid.resize(20, 6);
    tk::HeadlessBackend display(20, 6, colors);
    tk::Surface surface(grid, display);
    tk::RAWWINDOW w(5, 3, 14, 4, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR, surface);
    w.DRAW();
    EXPECT_EQ(grid.at(4, 2).attr, colors ? tk::DEFAULTCOLORSET.FRAMECOLOR : tk::DEFAULTCOLORSET.FRAMEMONO) << colors;
    EXPECT_EQ(grid.at(5, 3).attr, colors ? tk::DEFAULTCOLORSET.TEXTCOLOR : tk::DEFAULTCOLORSET.TEXTMONO) << colors;
  }
}

}  // namespace
