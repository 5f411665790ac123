// F1 on quill's screens: the main menu through DISPLAYHELP, the item pick lists, and row 25 of
// the main screen that names the key.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/key_help.h"
#include "editor/main_menu.h"
#include "tests/editor/editor_flow.h"
#include "tests/support/temp_dir.h"
#include "toolkit/command.h"

namespace {

using testing_support::row;
using testing_support::shows;

class ScreenHelp : public testing_support::EditorFlow {
 protected:
  void set_items() { start_question({{'I', "I_A", "5"}, {'E', "I_A+1", "Too many"}, {'A', "I_A", ""}}); }
  // The screen shown while key number `key`, from 0, was awaited; at() throws if the script never
  // got that far. The reference points into the back end's list, so take it after the run, not
  // before.
  const tk::Screen& at(std::size_t key) const { return backend.at_key().at(key); }
  testing_support::TempDir dir;
};

TEST_F(ScreenHelp, F1InTheMainMenuShowsTheMenuKeysAndRow25NamesIt) {
  // Q, 1 and Enter are keys 0 to 2 and F1 is key 3, so screen 3 is the menu. Screens 4 to 6 await
  // x, Enter and Esc: the help must still stand after x and Enter, and only Esc closes it. Screen
  // 7 is the menu again and 8 follows Down.
  EXPECT_FALSE(run("Q1 Enter F1 x Enter Esc Down", testing_support::run_quill));
  const tk::Screen& menu = at(3);
  EXPECT_EQ(row(menu, 25), " F1 Help  F9 Check");
  // The columns are the blank at the left edge, the first letter of F1, the last letter of Help
  // and the far right edge, so the colour must span the whole row.
  for (int x : {1, 2, 8, 80}) EXPECT_EQ(menu.at(x, 25).attr, 0x1E) << "column " << x;
  for (std::size_t key = 4; key <= 6; ++key) {
    EXPECT_TRUE(shows(at(key), " Keys of the menu ")) << testing_support::dump(at(key));
    EXPECT_TRUE(shows(at(key), "a letter            choose the item with that hot letter at once"));
    EXPECT_TRUE(shows(at(key), "F9                  check the question in memory"));
    EXPECT_TRUE(shows(at(key), "Down                open the highlighted item's submenu"));
    EXPECT_TRUE(shows(at(key), "Items shown in grey cannot be chosen yet.")) << "the first menu has them";
  }
  EXPECT_TRUE(at(7).cells() == menu.cells()) << "Esc puts the menu back as it was\n" << testing_support::dump(at(7));
  EXPECT_NE(row(at(8), 24).find("Load an existing question from disk."), std::string::npos) << "the menu takes keys again";
}

TEST_F(ScreenHelp, TheComposersMenuHasItsOwnHelpWithItsOwnF9AndNoSubmenusGreyItemsOrMainMenuCheck) {
  KUUTILS::INSTALLKEYHELP();
  // The help procedure is shared by the menus, so it is set here to the main menu's to show that
  // the composer puts its own in its place.
  tk::MENUCOMMANDS.SETHELPPROC(KUPROCS::DISPLAYHELP);  // as the main menu leaves it
  // Key 2 is F1, so the help is screen 3; Esc closes it and e lets create_item return, which makes
  // run true.
  ASSERT_TRUE(run("q Enter F1 Esc e", KUPROCS::create_item));
  const tk::Screen& help = at(3);
  EXPECT_TRUE(shows(help, " Keys of the menu ")) << testing_support::dump(help);
  EXPECT_TRUE(shows(help, "Enter               choose the highlighted item"));
  EXPECT_TRUE(shows(help, "Esc, right button   leave the menu"));
  EXPECT_TRUE(shows(help, "F9                  preview a draw of the question as it stands"));
  // Words that belong to the main menu's help alone; one of them here would mean that its text had
  // leaked in.
  for (const char* absent : {"submenu", "grey", "check the question", "Down"})
    EXPECT_FALSE(shows(help, absent)) << absent << "\n" << testing_support::dump(help);
}

TEST_F(ScreenHelp, ThePickListsShowTheirSearchAndTheirMarks) {
  set_items();
  KUUTILS::INSTALLKEYHELP();  // as the main loop's run does
  // The first Esc closes the help and the second leaves the list, so the command returns without a
  // choice.
  ASSERT_TRUE(run("F1 Esc Esc", KUPROCS::edit_item));
  EXPECT_TRUE(shows(at(1), " Keys of the list ")) << testing_support::dump(at(1));
  EXPECT_TRUE(shows(at(1), "a letter            go to the next row that starts with it"));
  EXPECT_TRUE(shows(at(1), "Enter               choose the highlighted row"));
  EXPECT_TRUE(shows(at(1), "F9                  preview a draw of the question as it stands")) << "Edit's list has F9";
  EXPECT_FALSE(shows(at(1), "Space"));

  // Screens add up over the runs of one test. The next key, F1, gets the number size(), and the
  // help is on the screen after it, hence the + 1.
  const std::size_t help = backend.at_key().size() + 1;
  ASSERT_TRUE(run("F1 Esc Esc", KUPROCS::exchange_items));
  EXPECT_TRUE(shows(at(help), "Space               mark or unmark the highlighted row")) << testing_support::dump(at(help));
  EXPECT_TRUE(shows(at(help), "Enter               end the list with the rows marked"));
  EXPECT_TRUE(shows(at(help), "left button         highlight a row; a second click marks or unmarks it"))
      << "a click on the highlighted row marks it, where Enter would end the list";
  EXPECT_TRUE(shows(at(help), "mouse wheel         scroll the rows, three at a notch"));
  EXPECT_FALSE(shows(at(help), "F9")) << "Exchange's list has no F9";
}

}  // namespace
