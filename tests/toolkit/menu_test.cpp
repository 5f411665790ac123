// The menu: highlight, hot letters, submenus, protected items, the current-item routine, mouse.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/screen_assertions.h"
#include "toolkit/colors.h"
#include "toolkit/crt.h"
#include "toolkit/menu.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/errors.h"

namespace {

// Drives a horizontal menu bar, with a framed submenu under File, by scripted keys and mouse
// events. These numbers are the choices that MENUCHOICE returns and that PROTECTITEM takes. The
// fixture's run() queues a script, draws, processes and erases the menu, and gives the choice as
// text or "quit", while the current-item routine notes the help text of each item highlighted.
// Neither that list nor the backend's bell count is cleared between runs, so tests with several
// runs compare running totals.
constexpr std::uint32_t kFile = 0, kOpen = 10, kSave = 11, kMake = 1, kEdit = 2, kExch = 3;

class MenuTest : public ::testing::Test {
 protected:
  // Order builds the tree: a submenu belongs to the item added just before it, items then go into
  // the submenu until ITEMSDONE closes it, and the second ITEMSDONE closes the bar.
  MenuTest() {
    menu = std::make_unique<tk::MENU>(2, 2, 40, 2, tk::DEFAULTCOLORSET, tk::WBORDERED | tk::WCLEAR, tk::HORIZONTAL);
    menu->MNOPTIONSON(tk::MNALPHAMATCH | tk::MNSELECTONMATCH);
    menu->ADDITEMHELP("File", 2, 1, kFile, "file help");
    menu->ADDFRAMEDSUBMENU(2, 4, 30, 4, tk::HORIZONTAL, tk::DEFWINDOWFRAME);
    menu->ADDITEMHELP("Open", 1, 1, kOpen, "open help");
    // The numbers after the name are its column in the window and the place of its hot letter,
    // both from 1. Column 7 of a window starting at 2 is screen column 8, and the sixth character
    // is the second a.
    menu->ADDITEMHELP("Save as", 7, 6, kSave, "save help");
    menu->ITEMSDONE();
    menu->ADDITEMHELP("Make", 8, 1, kMake, "make help");
    menu->ADDITEMHELP("Edit", 14, 1, kEdit, "edit help");
    // The hot letter is the x, since e already belongs to Edit.
    menu->ADDITEMHELP("Exchange", 20, 2, kExch, "exchange help");
    menu->ITEMSDONE();
    // The item can be null, so it is tested before its help text is read.
    menu->SETCURRENTITEMPROC([this](tk::MENUITEMNODE* item, tk::MENU*) { seen.push_back(item ? item->HELPSTRING() : "nil"); });
  }

  // Runs the menu on a key script; the choice, or "quit".
  std::string run(std::string_view keys) {
    backend.type(keys);
    menu->DRAW();
    menu->PROCESS();
    menu->ERASE();
    // Every command other than CCSELECT reads as "quit" here, so a test of another command has to
    // look at GETLASTCOMMAND itself.
    return menu->GETLASTCOMMAND() == tk::CCSELECT ? std::to_string(menu->MENUCHOICE()) : "quit";
  }

  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  std::unique_ptr<tk::MENU> menu;
  std::vector<std::string> seen;
};

TEST_F(MenuTest, StartsOnTheFirstItemAndReportsEveryMoveOfTheHighlight) {
  EXPECT_EQ(run("Right Right Left Esc"), "quit");
  // Four entries for three moves: the first item is reported before any key is read.
  EXPECT_EQ(seen, (std::vector<std::string>{"file help", "make help", "edit help", "make help"}));
}

TEST_F(MenuTest, HotLettersSelectAtOnceInEitherCase) {
  EXPECT_EQ(run("e"), std::to_string(kEdit));
  EXPECT_EQ(run("X"), std::to_string(kExch));
  EXPECT_EQ(run("f a"), std::to_string(kSave)) << "the hot letter of Save as is its sixth, a";
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(MenuTest, SubmenuOpensOnItsItemAndEscGoesBackToTheBar) {
  EXPECT_EQ(run("Enter Right Esc Esc"), "quit");
  // Closing the submenu reports File again, because the highlight is back on the bar; the second
  // Esc then leaves the menu.
  EXPECT_EQ(seen, (std::vector<std::string>{"file help", "open help", "save help", "file help"}));
  EXPECT_EQ(run("Down Right Enter"), std::to_string(kSave));
}

TEST_F(MenuTest, SubmenuIsDrawnBelowTheBarAndRemovedWithItsCellsRestored) {
  backend.type("f");
  menu->DRAW();
  // The script runs out while the submenu is open, and the exception leaves it on the screen to be
  // examined.
  EXPECT_THROW(menu->PROCESS(), tk::ScriptExhausted);
  const tk::Screen& open = backend.at_key().back();
  EXPECT_TRUE(testing_support::region_matches(open, 1, 1, {"╒═══", "│ File  Make  Edit", "╒═══", "│Open  Save as",
                                                           "╘═══"}));
  menu->ERASE();
  // Row 3 held the submenu's upper frame; with both windows gone it has to be blank.
  EXPECT_EQ(testing_support::row(tk::screen(), 3), "");
}

TEST_F(MenuTest, ProtectedItemsAreSkippedRefusedAndShownInTheirColours) {
  menu->PROTECTITEM(kMake);
  menu->PROTECTITEM(kSave);
  EXPECT_EQ(run("Right Esc"), "quit");
  EXPECT_EQ(seen.back(), "edit help") << "Right skips the protected Make";
  // Column 10 is the second letter of Make, which covers columns 9 to 12, so the colour checked is
  // not that of the hot letter.
  EXPECT_EQ(backend.at_key().back().at(10, 2).attr, tk::DEFAULTCOLORSET.PROITEMCOLOR);
  // m is refused on the bar, f opens the submenu, a is refused there, and the two Escs close the
  // submenu and the menu: two bells in all.
  EXPECT_EQ(run("m f a Esc Esc"), "quit");
  EXPECT_EQ(backend.bells(), 2) << "a hot letter of a protected item rings the bell";
  menu->UNPROTECTITEM(kMake);
  EXPECT_EQ(run("m"), std::to_string(kMake));
}

TEST_F(MenuTest, TheErrorRoutineTellsAProtectedItemFromALetterOfNoItem) {
  menu->PROTECTITEM(kMake);
  std::vector<std::uint16_t> codes;
  menu->SETERRORPROC([&](std::uint8_t, std::uint16_t& code, const std::string&) { codes.push_back(code); });
  // Queued ahead of the Esc that run() adds, so the menu sees m, z, the click and then Esc.
  backend.type("m z");
  backend.push(tk::KeyEvent{tk::MOUSELFT, 10, 2});  // on Make
  EXPECT_EQ(run("Esc"), "quit");
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{tk::ECPROTECTEDITEM, tk::ECBADMENUITEM, tk::ECPROTECTEDITEM}));
  EXPECT_EQ(backend.bells(), 0) << "the program's routine takes the place of the bell";
}

TEST_F(MenuTest, TheWheelAndUnknownKeysNeitherOpenNorCloseTheSubmenu) {
  EXPECT_EQ(run("WheelDown Unknown F12 Right Esc"), "quit");
  // A wheel turn taken for Down would have opened the submenu and added "open help" to the list.
  EXPECT_EQ(seen, (std::vector<std::string>{"file help", "make help"})) << "the bar had the keys, no submenu opened";
  EXPECT_EQ(run("f WheelUp Unknown Right Enter"), std::to_string(kSave)) << "the open submenu kept them";
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(MenuTest, MouseHighlightsWithTheFirstClickAndSelectsWithTheSecond) {
  // "Edit" stands at columns 15 to 18 of row 2.
  EXPECT_EQ(run("Click(16,2) Click(16,2)"), std::to_string(kEdit));
  // Each run starts on File, so one click opens it. In the submenu Open is current, so Save as, at
  // columns 8 to 14, needs two clicks.
  EXPECT_EQ(run("Click(4,2) Click(9,4) Click(9,4)"), std::to_string(kSave)) << "File opens on one click: it is current";
  EXPECT_EQ(run("RClick(1,1)"), "quit");
  menu->PROTECTITEM(kEdit);
  EXPECT_EQ(run("Click(16,2) Esc"), "quit");
  EXPECT_EQ(backend.bells(), 1);
}

TEST(MenuBuild, ItemsThatDoNotFitTheirWindowAreAnError) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  tk::MENU menu(2, 2, 10, 2, tk::DEFAULTCOLORSET, tk::WBORDERED, tk::HORIZONTAL);
  EXPECT_EQ(menu.RAWERROR(), 0);
  // The window is 9 columns wide (2 to 10), but seven letters from column 5 reach column 11.
  menu.ADDITEMHELP("Toolong", 5, 1, 1, "");
  EXPECT_NE(menu.RAWERROR(), 0);
}

}  // namespace

namespace {

TEST_F(MenuTest, AnExitKeyEndsTheMenuWithItsOwnCommandFromTheBarOrAnOpenSubmenu) {
  menu->ADDEXITKEY(tk::function_key(9), tk::CCUSER0 + 1);
  // Covers the first item, a moved highlight, a submenu just opened and a moved highlight inside
  // it.
  for (const char* keys : {"F9", "Right F9", "f F9", "f Right F9"}) {
    backend.type(keys);
    menu->DRAW();
    menu->PROCESS();
    menu->ERASE();
    EXPECT_EQ(menu->GETLASTCOMMAND(), tk::CCUSER0 + 1) << keys;
    // Nothing may be left over, or the next script would begin with a stale key.
    EXPECT_EQ(backend.keys_left(), 0u) << keys;
  }
  EXPECT_EQ(run("F8 F10 e"), std::to_string(kEdit)) << "other function keys do nothing";
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(MenuTest, AKeyRoutineRunsWhereTheMenuStandsAndTheMenuGoesOnWithItsHighlight) {
  int runs = 0;
  std::string highlighted;
  menu->add_key_routine(
      tk::function_key(9),
      [&] {
        ++runs;
        // Read while the routine runs, so it shows which item was current at the moment of the
        // key.
        highlighted = seen.back();
      },
      "F9", "do it here");
  EXPECT_EQ(run("Right Right F9 Enter"), std::to_string(kEdit)) << "Enter chooses what was highlighted before F9";
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(highlighted, "edit help");
  // Two more calls bring the total to 3, and the submenu stays open between them, so Right still
  // moves from Open to Save as.
  EXPECT_EQ(run("f F9 F9 Right Enter"), std::to_string(kSave)) << "and from an open submenu";
  EXPECT_EQ(runs, 3);
  ASSERT_EQ(menu->program_keys().size(), 1u);
  EXPECT_EQ(menu->program_keys()[0].does, "do it here");
}

}  // namespace
