// The one-line editor.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_assertions.h"
#include "toolkit/colors.h"
#include "toolkit/command.h"
#include "toolkit/crt.h"
#include "toolkit/line_editor.h"
#include "toolkit/platform/headless_backend.h"

namespace {

class LineEditorTest : public ::testing::Test {
 protected:
  // Edits `s` with the prompt "Name:" at column 1 of row 1.
  std::string edit(std::string s, std::string_view keys, int max_len = 10, int width = 10, std::uint16_t options = 0) {
    backend.type(keys);
    tk::SIMPLELINEEDITOR editor(tk::DEFAULTCOLORSET);
    editor.SEOPTIONSON(options);
    editor.READSTRING("Name:", 1, 1, max_len, width, s);
    last = editor.GETLASTCOMMAND();
    return s;
  }

  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
  std::uint16_t last = 0;
};

TEST_F(LineEditorTest, EnterKeepsTheEditAndEscGivesTheStringBackAsItCame) {
  EXPECT_EQ(edit("old", "new Enter"), "oldnew");
  EXPECT_NE(last, tk::CCQUIT);
  EXPECT_EQ(edit("old", "Bksp Bksp typed Esc"), "old");
  EXPECT_EQ(last, tk::CCQUIT);
  EXPECT_EQ(edit("old", "x RClick(1,1)"), "old");
  EXPECT_EQ(last, tk::CCQUIT);
  EXPECT_EQ(edit("old", "x Click(1,1)"), "oldx");
}

TEST_F(LineEditorTest, CursorKeysInsertAndDelete) {
  const struct {
    const char* start;
    const char* keys;
    const char* result;
  } cases[] = {{"abc", "Home Del Enter", "bc"},       {"abc", "Left Left Bksp Enter", "bc"},
               {"abc", "Home Right X Enter", "aXbc"}, {"abc", "Home End Bksp Enter", "ab"},
               {"", "Bksp Del Left Enter", ""},       {"abc", "Left Del Del Enter", "ab"}};
  for (const auto& c : cases) EXPECT_EQ(edit(c.start, c.keys), c.result) << c.start << " / " << c.keys;
}

TEST_F(LineEditorTest, ForceUpperAndTrimBlanks) {
  EXPECT_EQ(edit("", "quiz1 Enter", 10, 10, tk::SEFORCEUPPER), "QUIZ1");
  EXPECT_EQ(edit("", "\"  my var  \" Enter", 10, 10, tk::SETRIMBLANKS), "my var");
  EXPECT_EQ(edit("", "\"  a  \" Enter"), "  a  ");
}

TEST_F(LineEditorTest, AFullFieldRefusesMoreButAOneCharacterFieldTakesTheNewAnswer) {
  const struct {
    const char* start;
    const char* keys;
    int max_len;
    const char* result;
    int bells;
  } cases[] = {
      {"N", "y Enter", 1, "Y", 0},
      {"", "y n Enter", 1, "N", 0},
      {"N", "Home y Enter", 1, "Y", 0},
      {"QUESTION", "1 2 Enter", 8, "QUESTION", 2},
      {"ab", "Home x Enter", 2, "ab", 1},
      {"QUESTION", "Bksp 1 Enter", 8, "QUESTIO1", 0},
      // A text offered longer than the field takes: all of it can be edited, and typing waits
      // until it fits.
      {"PROTOTYP.PAS", "x Bksp Bksp Bksp Bksp x Enter", 8, "PROTOTYP", 2},
      {"PROTOTYP.PAS", "Bksp Bksp Bksp Bksp Bksp x Enter", 8, "PROTOTYX", 0},
      {"PROTOTYP.PAS", "Home Del Del Del Del Del z Enter", 8, "ZTYP.PAS", 0},
      {"PROTOTYP.PAS", "Home End Left Del Enter", 8, "PROTOTYP.PA", 0},
      {"PROTOTYP.PAS", "Enter", 8, "PROTOTYP.PAS", 0},
  };
  for (const auto& c : cases) {
    const int bells = backend.bells();
    EXPECT_EQ(edit(c.start, c.keys, c.max_len, 20, tk::SEFORCEUPPER), c.result) << c.start << " / " << c.keys;
    EXPECT_EQ(backend.bells() - bells, c.bells) << c.start << " / " << c.keys;
  }
}

TEST_F(LineEditorTest, TheCursorShowsTheRealEditPositionAlsoInAFullField) {
  const struct {
    const char* start;
    const char* keys;
    int max_len;
    int width;
    const char* shown;
    int cursor_x;
  } cases[] = {
      {"QUESTION", "", 8, 8, "QUESTION", 14},  // just past the field, where typing would add
      {"QUESTION", "Left", 8, 8, "QUESTION", 13},
      {"N", "", 1, 1, "N", 6},  // on the answer that typing replaces
      {"PROTOTYP.PAS", "", 8, 20, "PROTOTYP.PAS        ", 18},
      {"PROTOTYP.PAS", "Home Right", 8, 20, "PROTOTYP.PAS        ", 7},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(edit(c.start, c.keys, c.max_len, c.width), tk::ScriptExhausted);
    const tk::Screen& shown = backend.at_key().back();
    EXPECT_EQ(testing_support::text_at(shown, 6, 1, c.width), c.shown) << c.start << " / " << c.keys;
    EXPECT_EQ(shown.cursor_x, c.cursor_x) << c.start << " / " << c.keys;
  }
  // A full field that ends at the edge of the screen has no cell after it: it scrolls by one.
  backend.type("");
  tk::SIMPLELINEEDITOR editor(tk::DEFAULTCOLORSET);
  std::string s = "QUESTION";
  EXPECT_THROW(editor.READSTRING("Name:", 1, 68, 8, 8, s), tk::ScriptExhausted);
  EXPECT_EQ(testing_support::text_at(backend.at_key().back(), 73, 1, 8), "UESTION ");
  EXPECT_EQ(backend.at_key().back().cursor_x, 80);
}

// The field starts at column 6, one cell wide as in quill's popups or wider as in binder's; Enter
// after the typed character gives what the field then holds.
TEST_F(LineEditorTest, AOneCharacterFieldTakesTheTypedCharacterWhereverTheCursorWasPut) {
  const struct {
    const char* start;
    const char* moves;
    const char* shown;  // after the moves, with the cursor at cursor_x
    int cursor_x;
    const char* typed;
    const char* result;  // after the typed character, with the cursor at result_x
    int result_x;
  } cases[] = {
      {"4", "Home", "4", 6, "1", "1", 6},       {"4", "Left", "4", 6, "1", "1", 6},
      {"4", "End", "4", 6, "1", "1", 6},        {"4", "Right", "4", 6, "1", "1", 6},
      {"4", "Home Right", "4", 6, "1", "1", 6}, {"N", "Left Left", "N", 6, "y", "Y", 6},
      {"", "Home", " ", 6, "y", "Y", 6},        {"", "Right", " ", 6, "1", "1", 6},
  };
  for (const int width : {1, 20}) {
    for (const auto& c : cases) {
      const std::string what = std::string(c.start) + " / " + c.moves + " / width " + std::to_string(width);
      const int bells = backend.bells();
      EXPECT_EQ(edit(c.start, std::string(c.moves) + " " + c.typed + " Enter", 1, width, tk::SEFORCEUPPER), c.result)
          << what;
      EXPECT_EQ(backend.bells(), bells) << what;
      const auto& at = backend.at_key();
      const tk::Screen& moved = at[at.size() - 2];
      EXPECT_EQ(testing_support::text_at(moved, 6, 1, 1), c.shown) << what;
      EXPECT_EQ(moved.cursor_x, c.cursor_x) << what;
      EXPECT_EQ(testing_support::text_at(at.back(), 6, 1, 1), c.result) << what;
      EXPECT_EQ(at.back().cursor_x, c.result_x) << what;
    }
  }
}

TEST_F(LineEditorTest, AFieldLongerThanTheScreenKeepsTheCursorInViewAndEndShowsTheEnd) {
  std::string path = "/";
  for (char c = 'a'; path.size() < 120; c = c == 'z' ? 'a' : static_cast<char>(c + 1)) path += std::string(5, c) + "/";
  EXPECT_THROW(edit(path, "Home End Left Left", 79, 45), tk::ScriptExhausted);
  const auto& at = backend.at_key();
  const std::size_t n = path.size();
  ASSERT_EQ(at.size(), 5u);
  // Offered whole, the text shows its end; the field is full, so the cursor stands past it.
  EXPECT_EQ(testing_support::text_at(at[0], 6, 1, 46), path.substr(n - 45) + " ");
  EXPECT_EQ(at[0].cursor_x, 6 + 45);
  EXPECT_EQ(testing_support::text_at(at[1], 6, 1, 45), path.substr(0, 45));
  EXPECT_EQ(at[1].cursor_x, 6);
  EXPECT_EQ(testing_support::text_at(at[2], 6, 1, 45), path.substr(n - 45));
  EXPECT_EQ(at[2].cursor_x, 6 + 45);
  EXPECT_EQ(testing_support::text_at(at[4], 6, 1, 45), path.substr(n - 45));
  EXPECT_EQ(at[4].cursor_x, 6 + 43);
  // A field with room to spare keeps the cursor inside, in the blank cell after the text.
  EXPECT_THROW(edit(path.substr(0, 60), "End", 79, 45), tk::ScriptExhausted);
  EXPECT_EQ(testing_support::text_at(backend.at_key().back(), 6, 1, 45), path.substr(16, 44) + " ");
  EXPECT_EQ(backend.at_key().back().cursor_x, 6 + 44);
}

TEST_F(LineEditorTest, ControlCharactersAreRefusedWithTheBell) {
  EXPECT_EQ(edit("", "a Ctrl-C Tab b Enter"), "ab");
  EXPECT_EQ(backend.bells(), 2);
  // Every key the terminal can give that is no character, in every field: each field is this editor.
  std::vector<tk::KeyCode> keys = {tk::kKeyTab,          tk::kKeyShiftTab, tk::kKeyIns, tk::function_key(2),
                                   tk::function_key(10), tk::kKeyF12,      0x7F};
  for (tk::KeyCode c = 0; c < 0x20; ++c)
    if (c != 8 && c != 9 && c != 10 && c != 13 && c != 26 && c != 27) keys.push_back(c);
  for (tk::KeyCode k : keys) {
    const int bells = backend.bells();
    backend.type("a");
    backend.push(tk::KeyEvent{k});
    EXPECT_EQ(edit("", "b Enter"), "ab") << "key " << k;
    EXPECT_EQ(backend.bells(), bells + 1) << "key " << k;
  }
}

TEST_F(LineEditorTest, TheMouseWheelUnknownKeysAndAltWithALetterAreIgnoredWithoutTheBell) {
  backend.type("a WheelDown WheelUp");
  backend.push(tk::KeyEvent{tk::kKeyUnknown});
  EXPECT_EQ(edit("", "b Enter"), "ab");
  EXPECT_EQ(backend.bells(), 0);
  // Alt and a letter, which terminals send as Esc and the letter, neither gives the text back
  // nor types the letter.
  EXPECT_EQ(edit("old", "a Alt-x b Enter"), "oldab");
  EXPECT_EQ(last, tk::CCDONE);
  EXPECT_EQ(edit("old", "a Alt-x Esc"), "old");
  EXPECT_EQ(last, tk::CCQUIT);
  EXPECT_EQ(backend.bells(), 0);
}

TEST_F(LineEditorTest, ANarrowFieldScrollsSidewaysAndKeepsEveryCharacter) {
  const std::string keys = "\"" + std::string(30, 'a') + std::string(30, 'b') + "\"";
  EXPECT_EQ(edit("", keys + " Enter", 79, 45), std::string(30, 'a') + std::string(30, 'b'));
  const tk::Screen& shown = backend.at_key().back();
  // The end of the text is in view, the cursor after it.
  EXPECT_EQ(testing_support::text_at(shown, 6, 1, 45), std::string(14, 'a') + std::string(30, 'b') + " ");
  EXPECT_EQ(shown.cursor_x, 6 + 44);
  EXPECT_EQ(edit("", keys + " Home Enter", 79, 45), std::string(30, 'a') + std::string(30, 'b'));
  EXPECT_EQ(testing_support::text_at(backend.at_key().back(), 6, 1, 45), std::string(30, 'a') + std::string(15, 'b'));
}

TEST_F(LineEditorTest, PromptAndFieldColours) {
  EXPECT_THROW(edit("ab", "", 8, 8), tk::ScriptExhausted);
  const tk::Screen& shown = backend.at_key().back();
  EXPECT_TRUE(testing_support::region_matches(shown, 1, 1, {"Name:ab      "}));
  EXPECT_EQ(shown.at(1, 1).attr, tk::DEFAULTCOLORSET.PROMPTCOLOR);
  EXPECT_EQ(shown.at(6, 1).attr, tk::DEFAULTCOLORSET.SELFIELDCOLOR);
  EXPECT_EQ(shown.at(13, 1).attr, tk::DEFAULTCOLORSET.SELFIELDCOLOR);
  EXPECT_NE(shown.at(14, 1).attr, tk::DEFAULTCOLORSET.SELFIELDCOLOR);
  EXPECT_EQ(shown.cursor_x, 8);
  EXPECT_TRUE(shown.cursor_shown);
}

}  // namespace
