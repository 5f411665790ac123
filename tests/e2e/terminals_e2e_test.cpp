// The programs in the terminals people have: ones that cannot run them, other locales, wide ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/quill_session.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/eventually.h"
#include "tests/support/files.h"
#include "tests/support/latin1_locale.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::AlternateScreen;
using testing_support::CellStyle;
using testing_support::name_the_question;
using testing_support::TmuxSession;

// The environment of a shell in which no locale is set, as in many containers.
const std::vector<std::string> kNoLocale = {"-u", "LANG", "-u", "LC_ALL", "-u", "LC_CTYPE"};

// The Linux console's description, in a pane that is no console: ncurses is not to look for the
// console's mouse server (gpm), which keeps memory it never gives back when there is none.
const std::vector<std::string> kLinuxConsole = {"TERM=linux", "NCURSES_GPM_TERMS="};

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST(Terminals, ThatCannotPlaceTheCursorOrAreUnknownAreToldSoAndNothingIsDrawn) {
  const struct {
    const char* program;
    const char* term;
    const char* message;
  } cases[] = {
      {QUILL_PROGRAM, "TERM=dumb", "quill: the terminal type \"dumb\" (TERM) cannot place the cursor"},
      {BINDER_PROGRAM, "TERM=dumb", "binder: the terminal type \"dumb\" (TERM) cannot place the cursor"},
      {QUILL_PROGRAM, "TERM=vt-nonesuch", "quill: the terminal type \"vt-nonesuch\" (TERM) is unknown"},
      {BINDER_PROGRAM, "TERM=vt-nonesuch", "binder: the terminal type \"vt-nonesuch\" (TERM) is unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.term);
    testing_support::TempDir dir;
    TmuxSession session(c.program, dir.path(), {c.term});
    EXPECT_EQ(session.wait_for_exit(), 1) << session.dump();
    const std::vector<std::string> rows = session.screen();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].rfind(c.message, 0), 0u) << session.dump();
    // The message, wrapped by the terminal, and nothing else.
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i], "") << session.dump();
  }
}

std::string describe(const CellStyle& s) {
  return "fg " + std::to_string(s.fg) + ", bg " + std::to_string(s.bg) + (s.bold ? ", bold" : "") +
         (s.reverse ? ", reverse" : "");
}

// The style of the cell at a row and column (from 1), the terminal's own when the row ends before it.
CellStyle style_at(const TmuxSession& t, int row, int col) {
  const auto rows = t.styled_screen();
  if (row > static_cast<int>(rows.size()) || col > static_cast<int>(rows[row - 1].size())) return {};
  return rows[row - 1][col - 1].style;
}

TEST(Terminals, ColoursAreDrawnInTheTerminalsOwnPaletteOf16Or8WithBoldOrInBlackAndWhite) {
  // Cells of quill's menu bar: the frame (cyan on blue), the hot letter of the highlighted item
  // (white on cyan) and the rest of it (yellow on cyan), an item not yet available (light grey on
  // blue); and the background of binder's screen around its first message (black: the screen is
  // cleared to light grey on black, whose blanks the terminal keeps as a background alone).
  struct Styles {
    CellStyle frame, hot_letter, highlighted, protected_item;
    int cleared_background;
  };
  const Styles sixteen = {{6, 4}, {15, 6}, {11, 6}, {7, 4}, 0};
  // Bright foregrounds are the dim colours in bold; light grey on black is drawn as such, not in
  // the terminal's own colours, which may be black on white.
  const Styles eight = {{6, 4}, {7, 6, true}, {3, 6, true}, {7, 4}, 0};
  const Styles mono = {{}, {-1, -1, false, true}, {-1, -1, false, true}, {}, -1};
  const struct {
    std::vector<std::string> environment;
    Styles styles;
  } cases[] = {
      {{"TERM=xterm-256color"}, sixteen}, {{"TERM=xterm"}, eight},  {{"TERM=screen"}, eight},
      {kLinuxConsole, eight},
      // Light grey on black whatever ncurses is told to take the terminal's own colours for.
      {{"TERM=xterm", "NCURSES_ASSUMED_COLORS=-1,-1"}, eight},
      {{"TERM=xterm", "NO_COLOR=1"}, mono},   {{"TERM=xterm-256color", "NO_COLOR=1"}, mono},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.environment));
    testing_support::TempDir dir;
    TmuxSession quill(QUILL_PROGRAM, dir.path(), c.environment);
    ASSERT_NO_FATAL_FAILURE(name_the_question(quill, "Q1"));
    EXPECT_EQ(describe(style_at(quill, 2, 1)), describe(c.styles.frame));
    EXPECT_EQ(describe(style_at(quill, 2, 3)), describe(c.styles.hot_letter));
    EXPECT_EQ(describe(style_at(quill, 2, 4)), describe(c.styles.highlighted));
    EXPECT_EQ(describe(style_at(quill, 2, 9)), describe(c.styles.protected_item));

    std::vector<std::string> binder_environment = c.environment;
    binder_environment.emplace_back("PATH=/usr/bin:/bin");
    TmuxSession binder(BINDER_PROGRAM, dir.path(), binder_environment);
    ASSERT_TRUE(binder.wait_for(5, "Could not find TPC.EXE aborting.")) << binder.dump();
    EXPECT_EQ(style_at(binder, 4, 1).bg, c.styles.cleared_background) << binder.dump();
  }
}

TEST(Terminals, AfterQuitTheShellGoesOnOnAClearScreenOrOnItsOwnScreenAsItWas) {
  testing_support::TempDir tools;
  const fs::path shell = tools.path() / "shell";
  std::ofstream(shell) << "#!/bin/sh\necho 'before quill'\n'" << QUILL_PROGRAM << "'\necho 'prompt$'\n";
  fs::permissions(shell, fs::perms::owner_all);
  const struct {
    std::vector<std::string> environment;
    AlternateScreen alternate_screen;
    std::vector<std::string> rows;
  } cases[] = {
      {{"TERM=vt100"}, AlternateScreen::on, {"prompt$"}},
      {kLinuxConsole, AlternateScreen::on, {"prompt$"}},
      // A description with an alternate screen, in a terminal that does not use it.
      {{"TERM=screen-256color"}, AlternateScreen::off, {"prompt$"}},
      {{"TERM=xterm-256color"}, AlternateScreen::on, {"before quill", "prompt$"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.environment) + (c.alternate_screen == AlternateScreen::off ? ", alternate-screen off" : ""));
    testing_support::TempDir dir;
    TmuxSession quill(shell.string(), dir.path(), c.environment, {}, {}, c.alternate_screen);
    ASSERT_NO_FATAL_FAILURE(name_the_question(quill, "Q1"));
    quill.keys("f q");
    ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
    quill.keys("y Enter");
    EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
    std::vector<std::string> expected = c.rows;
    expected.resize(25);
    EXPECT_TRUE(testing_support::eventually([&] { return quill.screen() == expected; })) << quill.dump();
  }
}

TEST(Terminals, WithoutAUtf8LocaleFramesAreDrawnWithTheLineDrawingSet) {
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(), kNoLocale);
  // tmux reads line-drawing characters back as the letters that select them.
  ASSERT_TRUE(quill.wait_for(4, "lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq Opening qqqq")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(5, "x What name will this program use?")) << quill.dump();
  EXPECT_EQ(quill.screen()[5], "x" + std::string(77, ' ') + "x") << quill.dump();
  EXPECT_EQ(quill.screen()[6], "m" + std::string(77, 'q') + "j") << quill.dump();
  quill.type("Q1");
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "x File  Create    Edit      Delete    List      Exchangex")) << quill.dump();
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("Escape");  // the first cycle offers no Create

  // A variable, marked in the Exchange list: the check mark has no form in this locale.
  quill.keys("c");
  ASSERT_TRUE(quill.wait_for(5, "(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion")) << quill.dump();
  quill.keys("i Enter");
  ASSERT_TRUE(quill.wait_for(5, "Line 1 (variable name[30 char max.]) =")) << quill.dump();
  quill.keys("A Enter");
  ASSERT_TRUE(quill.wait_for(5, "Formula for [A] (use PREFIXES) =")) << quill.dump();
  quill.keys("1 Enter");
  ASSERT_TRUE(quill.wait_for(2, "x File  Create")) << quill.dump();
  quill.keys("x");
  ASSERT_TRUE(quill.wait_for(2, "SPACE BAR TO PICK TWO ITEMS TO EXCHANGE")) << quill.dump();
  quill.keys("Space");
  ASSERT_TRUE(quill.wait_for(3, "x?I:I_A<=>1")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(2, "x File  Create")) << quill.dump();

  quill.keys("f q");
  ASSERT_TRUE(quill.wait_for(5, "x Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(Terminals, InALatin1LocaleLettersAreTypedInLatin1) {
  const testing_support::GeneratedLocale& latin1 = testing_support::latin1_locale();
  testing_support::TempDir dir;
  TmuxSession quill(QUILL_PROGRAM, dir.path(),
                    {"LOCPATH=" + latin1.directory.string(), "LANG=" + latin1.name, "LC_ALL=" + latin1.name});
  ASSERT_TRUE(quill.wait_for(5, "What name will this program use?")) << quill.dump();
  quill.type("Q");
  quill.raw("\xE9");  // e acute, as a Latin-1 terminal sends it
  quill.type("1");
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("Escape f a");
  ASSERT_TRUE(quill.wait_for(4, "Saving, old name =Q")) << quill.dump();
  quill.keys("Escape");
  ASSERT_TRUE(quill.wait_for(5, "OK to save=> ")) << quill.dump();
  quill.keys("y");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  // Names on disk are UTF-8 whatever the locale.
  const std::set<std::string> expected = {"Q\xC3\xA9" "1.LIB"};
  EXPECT_EQ(testing_support::names_in(dir.path()), expected);
  quill.keys("f q");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

TEST(Terminals, InTheCLocaleBinderDrawsItsFramesToo) {
  testing_support::TempDir dir;
  TmuxSession binder(BINDER_PROGRAM, dir.path(), {"LC_ALL=C", "PATH=/usr/bin:/bin"});
  ASSERT_TRUE(binder.wait_for(5, "x Could not find TPC.EXE aborting. Press any key... x")) << binder.dump();
  EXPECT_EQ(binder.screen()[3].substr(8, 23), "lqqqqqqqqqqqqqqqqqqqqqq") << binder.dump();
  EXPECT_NE(binder.screen()[3].find(" Error "), std::string::npos) << binder.dump();
  binder.keys("Enter");
  EXPECT_EQ(binder.wait_for_exit(), 1) << "binder gave up" << binder.dump();
}

TEST(Terminals, OnAWideTerminalChangeShowsItsPromptAndTheEndOfADeepDirectory) {
  testing_support::TempDir dir;
  const fs::path deep = dir.path() / std::string(60, 'd') / "apples";
  fs::create_directories(deep);
  const std::string path = deep.string();
  ASSERT_GT(path.size(), 79u);
  TmuxSession quill(QUILL_PROGRAM, deep, {}, {}, {120, 25});
  ASSERT_TRUE(quill.wait_for(5, "│ What name will this program use?")) << quill.dump();
  quill.type("Q1");
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(24, "Manipulation of disk based items.")) << quill.dump();
  quill.keys("f");
  ASSERT_TRUE(quill.wait_for(24, "Load an existing question from disk.")) << quill.dump();
  quill.keys("c");
  ASSERT_TRUE(quill.wait_for(5, "│ Enter new Directory and Path" + path.substr(path.size() - 45) + "   │"))
      << quill.dump();
  EXPECT_EQ(quill.screen()[3], "╒ Old Directory andPath = ..." + path.substr(path.size() - 48) + " ╕") << quill.dump();
  quill.keys("Home");
  ASSERT_TRUE(quill.wait_for(5, "│ Enter new Directory and Path" + path.substr(0, 45) + "   │")) << quill.dump();
  quill.keys("Enter");
  ASSERT_TRUE(quill.wait_for(2, "│ File  Create")) << quill.dump();
  quill.keys("f q");
  ASSERT_TRUE(quill.wait_for(5, "Quit Anyway (Y/N)N")) << quill.dump();
  quill.keys("y Enter");
  EXPECT_EQ(quill.wait_for_exit(), 0) << quill.dump();
}

}  // namespace
