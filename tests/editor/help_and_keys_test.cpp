// Each screen's F1 help names the keys that screen takes, no more and no fewer: the key names of
// the help window as the programs show it, against the key table of the screen F1 was pressed
// on, as it stood then. Every kind of screen quill and binder have is met as they build it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dialogs/directory_viewer.h"
#include "dialogs/existing_file.h"
#include "dialogs/key_help.h"
#include "dialogs/popups.h"
#include "dialogs/settings.h"
#include "editor/dialog_settings.h"
#include "editor/main_menu.h"
#include "tests/editor/editor_flow.h"
#include "tests/support/temp_dir.h"
#include "toolkit/browser.h"
#include "toolkit/command.h"
#include "toolkit/key_table.h"
#include "toolkit/line_editor.h"
#include "toolkit/menu.h"
#include "toolkit/picklist.h"

namespace {

using testing_support::text_at;

// binder's layout of the dialogs: a narrow band, an input field as wide as the screen less two.
constexpr KUUTILS::DialogSettings kNarrowBand{{10, 5, 60, 6}, 78, std::nullopt};

// The keys each name in a help stands for.
const std::map<std::string, std::vector<tk::KeyCode>> kNamedKeys = {
    {"Left", {tk::kKeyLeft}},
    {"Right", {tk::kKeyRight}},
    {"Up", {tk::kKeyUp}},
    {"Down", {tk::kKeyDown}},
    {"Home", {tk::kKeyHome}},
    {"End", {tk::kKeyEnd}},
    {"PgUp", {tk::kKeyPgUp}},
    {"PgDn", {tk::kKeyPgDn}},
    {"Enter", {tk::kKeyEnter}},
    {"Esc", {tk::kKeyEsc}},
    {"Backspace", {tk::kKeyBackspace}},
    {"Delete", {tk::kKeyDel}},
    {"Space", {' '}},
    {"F9", {tk::function_key(9)}},
    {"a letter", {tk::kKeyTyped}},
    {"a character", {tk::kKeyTyped}},
    {"left button", {tk::MOUSELFT}},
    {"right button", {tk::MOUSERT}},
    {"mouse wheel", {tk::kMouseWheelUp, tk::kMouseWheelDown}},
};

constexpr int kKeyColumn = 20;
const std::string kClosing = "Esc closes this help.";

// The key names of the help window on the screen: the key column of each row from under its
// header to the blank row before its closing line, split at the commas.
std::vector<std::string> names_shown(const tk::Screen& s) {
  const int header = testing_support::row_with(s, " Keys of the ");
  for (int y = header + 1; header > 0 && y <= s.height(); ++y)
    for (int x = 1; x + static_cast<int>(kClosing.size()) - 1 <= s.width(); ++x) {
      if (text_at(s, x, y, static_cast<int>(kClosing.size())) != kClosing) continue;
      std::vector<std::string> names;
      for (int row = header + 1; row <= y - 2; ++row) {
        std::string keys = text_at(s, x, row, kKeyColumn);
        keys.erase(keys.find_last_not_of(' ') + 1);
        for (std::size_t from = 0; !keys.empty() && from <= keys.size();) {
          const std::size_t comma = keys.find(", ", from);
          names.push_back(keys.substr(from, comma - from));
          from = comma == std::string::npos ? keys.size() + 1 : comma + 2;
        }
      }
      return names;
    }
  return {};
}

// Whether the help window is whole on the screen: its frame's top right corner follows its header.
bool whole(const tk::Screen& s) {
  for (int y = 1; y <= s.height(); ++y) {
    const std::string r = testing_support::row(s, y);
    const auto header = r.find(" Keys of the ");
    if (header != std::string::npos) return r.find("╕", header) != std::string::npos;
  }
  return false;
}

std::vector<tk::KeyCode> keys_named(const std::vector<std::string>& names) {
  std::vector<tk::KeyCode> keys;
  for (const std::string& name : names) {
    const auto known = kNamedKeys.find(name);
    if (known == kNamedKeys.end()) {
      ADD_FAILURE() << "the help names a key no screen has: " << name;
      continue;
    }
    keys.insert(keys.end(), known->second.begin(), known->second.end());
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// A command window's help names the window by its COMMANDWINDOW.
template <typename Window>
const Window* window_of(const void* screen) {
  return static_cast<const Window*>(static_cast<const tk::COMMANDWINDOW*>(screen));
}

// The key table of the screen a help routine is given, by the kind of screen the index names.
std::vector<tk::KeyCode> keys_taken(const void* screen, std::uint16_t index) {
  std::vector<tk::KeyCode> keys;
  switch (index & tk::kHelpKind) {
    case tk::kHelpMenu:
      keys = window_of<tk::MENU>(screen)->taken_keys();
      break;
    case tk::kHelpField:
      keys = static_cast<const tk::SIMPLELINEEDITOR*>(screen)->taken_keys();
      break;
    case tk::kHelpPickList:
    case tk::kHelpFileList:
      keys = window_of<tk::PICKLIST>(screen)->taken_keys();
      break;
    case tk::kHelpBrowser:
      keys = window_of<tk::BROWSER>(screen)->taken_keys();
      break;
    default: ADD_FAILURE() << "a help index of no kind: " << index;
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::string listed(const std::vector<tk::KeyCode>& keys) {
  std::string out;
  for (const tk::KeyCode k : keys) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%04X", k);
    std::string name = code;
    for (const auto& [n, codes] : kNamedKeys)
      if (std::find(codes.begin(), codes.end(), k) != codes.end()) name = n;
    out += (out.empty() ? "" : ", ") + name;
  }
  return out;
}

struct Help {
  std::size_t shown_at;  // the screen shown while the help waits for its first key
  std::uint16_t index;
  std::vector<tk::KeyCode> taken;
};

class HelpAndKeys : public testing_support::EditorFlow {
 protected:
  HelpAndKeys() {
    for (const char* f : {"Q1.LIB", "QUIZ2.LIB"}) std::ofstream(dir.path() / f) << "x";
    start_question({{'I', "I_A", "5"}, {'R', "R_B", "I_A/2"}, {'E', "I_A+1", "Too many"}});
    record_helps();
  }
  ~HelpAndKeys() override { KUUTILS::use_settings(KUPROCS::kQuillDialogs); }

  // Each F1 is noted, with the screen's key table at that moment, before the help the programs
  // show for it: DISPLAYHELP for the menus (INITMENU2 installs it), the dialogs' own elsewhere.
  void record_helps() {
    const auto noting = [this](tk::HelpProc shown) {
      return [this, shown](std::uint8_t unit, const void* screen, std::uint16_t index) {
        helps.push_back({backend.at_key().size(), index, keys_taken(screen, index)});
        shown(unit, screen, index);
      };
    };
    tk::MENUCOMMANDS.SETHELPPROC(noting(KUPROCS::DISPLAYHELP));
    const tk::HelpProc dialogs = [](std::uint8_t, const void* screen, std::uint16_t index) {
      KUUTILS::SHOWSCREENHELP(screen, index);
    };
    for (tk::COMMANDPROCESSOR* commands : {&tk::PICKCOMMANDS, &tk::SIMPEDITCOMMANDS, &tk::BROWSECOMMANDS})
      commands->SETHELPPROC(noting(dialogs));
  }

  // Every help shown names exactly the keys of its screen; `kinds` are the screens met, in order.
  void expect_helps_fit(const std::vector<std::uint16_t>& kinds) {
    ASSERT_EQ(helps.size(), kinds.size());
    for (std::size_t i = 0; i < helps.size(); ++i) {
      const Help& h = helps[i];
      EXPECT_EQ(h.index & tk::kHelpKind, kinds[i]) << "help " << i;
      const tk::Screen& shown = backend.at_key().at(h.shown_at);
      EXPECT_TRUE(whole(shown)) << "help " << i << " is cut off\n" << testing_support::dump(shown);
      const std::vector<tk::KeyCode> named = keys_named(names_shown(shown));
      EXPECT_EQ(listed(named), listed(h.taken)) << "help " << i << " (index " << h.index << "): the help names, the "
                                                << "screen takes\n" << testing_support::dump(shown);
    }
  }

  testing_support::TempDir dir;
  std::vector<Help> helps;
};

TEST_F(HelpAndKeys, TheMainMenuOnItsBarAndInItsSubmenuWithAndWithoutGreyItems) {
  for (const bool first_cycle : {true, false}) {
    SCOPED_TRACE(first_cycle ? "the first cycle" : "a later cycle");
    helps.clear();
    std::unique_ptr<tk::MENU> M;
    ASSERT_EQ(KUPROCS::INITMENU2(M), 0);
    record_helps();  // over the DISPLAYHELP that INITMENU2 installs, which it calls
    if (first_cycle)
      for (std::uint32_t code : KUPROCS::kProtectedItems) M->PROTECTITEM(code);
    backend.type("F1 Esc Down F1 Esc Esc Esc");
    M->DRAW();
    M->PROCESS();
    EXPECT_EQ(M->GETLASTCOMMAND(), tk::CCQUIT);
    expect_helps_fit({tk::kHelpMenu, tk::kHelpMenu});
  }
}

TEST_F(HelpAndKeys, TheComposersMenuItsVariableListAndTheFieldsOfCreate) {
  // The kind's field, the composer's menu, its list of variables, the field of a text piece.
  ASSERT_TRUE(create("F1 Esc q Enter F1 Esc v F1 Esc Esc t F1 Esc Enter e"));
  expect_helps_fit({tk::kHelpField, tk::kHelpMenu, tk::kHelpPickList, tk::kHelpField});
}

TEST_F(HelpAndKeys, TheItemListsOfEditExchangeAndTheAnswer) {
  ASSERT_TRUE(run("F1 Esc Esc", KUPROCS::edit_item));
  ASSERT_TRUE(run("F1 Esc Esc", KUPROCS::exchange_items));
  ASSERT_TRUE(create("a Enter F1 Esc Esc"));
  expect_helps_fit({tk::kHelpPickList, tk::kHelpPickList, tk::kHelpPickList});
  EXPECT_NE(helps[1].index & tk::kHelpMarks, 0) << "Exchange marks rows";
}

TEST_F(HelpAndKeys, TheFileListsOfQuillAndBinderAndTheDirectoryViewer) {
  std::string name;
  backend.type("Enter F1 Esc Esc");
  KUUTILS::POPUPGETEXISTINGFILE("Reading old *.LIB question", "What file will you use", 8, "LIB", name);
  backend.type("F1 Esc Esc");
  KUUTILS::SHOW_CURRENT_DIRECTORY();
  KUUTILS::use_settings(kNarrowBand);
  backend.type("Enter F1 Esc Esc");
  KUUTILS::POPUPGETEXISTINGFILE("Choose", "File name for question number 1", 12, "LIB", name);
  expect_helps_fit({tk::kHelpFileList, tk::kHelpFileList, tk::kHelpFileList});
}

TEST_F(HelpAndKeys, TheBrowserOfList) {
  std::ofstream(dir.path() / "DR.TMP") << "I\r\nI_A\r\n5\r\n";
  tk::BROWSER b(4, 3, 79, 24, tk::DEFAULTCOLORSET, tk::DEFWINDOWOPTIONS | tk::WBORDERED);
  b.OPENFILE("DR.TMP");
  backend.type("F1 Esc Esc");
  b.PROCESS();
  expect_helps_fit({tk::kHelpBrowser});
}

}  // namespace
