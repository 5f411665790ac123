// The programs in the terminals people have: ones that cannot run them, other locales, wide ones.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using testing_support::TmuxSession;

// The environment of a shell in which no locale is set, as in many containers.
const std::vector<std::string> kNoLocale = {"-u", "LANG", "-u", "LC_ALL", "-u", "LC_CTYPE"};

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
