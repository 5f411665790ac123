// Key scripts: words that name keys, mouse buttons at their cells, and everything else typed
// character by character; a script that cannot be read is refused, never half taken.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/platform/key_script.h"
#include "toolkit/platform/keys.h"

namespace {

// Checks that a key script, a string of words separated by blanks, is turned into the right
// sequence of key events. Each case pairs a script with the keys expected from it; one
// parameterised test parses the script and compares code and cell, key by key. Malformed scripts
// have a test of their own, which expects an exception and no keys.
struct ScriptCase {
  const char* script;
  std::vector<tk::KeyEvent> keys;
};

// A key without a cell is expected at 0,0, so a parser that left stray coordinates on a plain key
// would fail too.
tk::KeyEvent key(tk::KeyCode code, int x = 0, int y = 0) { return tk::KeyEvent{code, x, y}; }

class KeyScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScript, GivesTheKeysInOrder) {
  const std::vector<tk::KeyEvent> got = tk::parse_key_script(GetParam().script);
  // Stops the test on a different length, because the loop below indexes both vectors by the same
  // i.
  ASSERT_EQ(got.size(), GetParam().keys.size()) << GetParam().script;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key, GetParam().keys[i].key) << GetParam().script << ", key " << i;
    EXPECT_EQ(got[i].x, GetParam().keys[i].x) << GetParam().script << ", key " << i;
    EXPECT_EQ(got[i].y, GetParam().keys[i].y) << GetParam().script << ", key " << i;
  }
}

// A word that is exactly a key's name gives that key, any other its characters: "Q1" is two keys.
// Ctrl with a letter gives the letter's place in the alphabet, 1 for A and 26 for Z. Quotes keep
// blanks and turn names back into text, so a quoted Esc is three letters, and an empty pair gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScript,
    ::testing::Values(
        ScriptCase{"", {}},
        ScriptCase{"F S Enter", {key('F'), key('S'), key(tk::kKeyEnter)}},
        ScriptCase{"  Q1   Enter Esc ", {key('Q'), key('1'), key(tk::kKeyEnter), key(tk::kKeyEsc)}},
        ScriptCase{"Up Down Left Right Home End PgUp PgDn Ins Del Bksp Tab",
                   {key(tk::kKeyUp), key(tk::kKeyDown), key(tk::kKeyLeft), key(tk::kKeyRight), key(tk::kKeyHome),
                    key(tk::kKeyEnd), key(tk::kKeyPgUp), key(tk::kKeyPgDn), key(tk::kKeyIns), key(tk::kKeyDel),
                    key(tk::kKeyBackspace), key(tk::kKeyTab)}},
        ScriptCase{"F1 F10 F11 F12", {key(tk::kKeyF1), key(0x4400), key(tk::kKeyF11), key(tk::kKeyF12)}},
        // Only F1 to F12 are keys: F13 is three characters.
        ScriptCase{"F13", {key('F'), key('1'), key('3')}},
        ScriptCase{"Ctrl-A Ctrl-Z Alt-x Space Unknown",
                   {key(1), key(26), key(tk::alt_key('x')), key(' '), key(tk::kKeyUnknown)}},
        // A word that only begins with a key's name is typed.
        ScriptCase{"Enterprise", {key('E'), key('n'), key('t'), key('e'), key('r'), key('p'), key('r'), key('i'),
                                  key('s'), key('e')}},
        ScriptCase{"\"a b\" Enter \"\"", {key('a'), key(' '), key('b'), key(tk::kKeyEnter)}},
        ScriptCase{"\"Esc\"", {key('E'), key('s'), key('c')}},
        ScriptCase{"Click(3,4) RClick(80,25) WheelUp WheelDown",
                   {key(tk::MOUSELFT, 3, 4), key(tk::MOUSERT, 80, 25), key(tk::kMouseWheelUp),
                    key(tk::kMouseWheelDown)}}));

TEST(KeyScriptErrors, AnUnendedQuoteOrABrokenClickIsRefused) {
  // "Enter" alone would be valid, yet the open quote after it refuses the whole script. The clicks
  // lack a closing bracket, a row and a numeric column.
  for (const char* script : {"Enter \"abc", "Click(3,4", "Click(3)", "RClick(x,1)"})
    EXPECT_THROW(tk::parse_key_script(script), std::invalid_argument) << script;
}

}  // namespace
