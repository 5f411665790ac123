// What the terminal sends becomes keys: UTF-8 decoded to code page 437, broken characters,
// characters without a CP437 form and control characters in pasted text refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/terminal_input.h"

namespace {

using tk::TerminalInput;
using Kind = TerminalInput::Kind;
namespace ci = tk::curses_input;

// Keys are compared as CP437 bytes or toolkit key codes, so the expected é is 0x82, not its
// Unicode number 0xE9.
TerminalInput key(tk::KeyCode k) { return {Kind::key, k}; }
// A refusal carries key 0: the refused character is not reported, and a test can tell only how
// many refusals came and where.
const TerminalInput kRefused{Kind::refused, 0};

// One decoder serves the whole list, so a half-read character or an open paste carries over from
// one value to the next but not into another call. Without pause_at_end, a character left
// unfinished at the end of the list is not flushed by a pause.
std::vector<TerminalInput> decode(const std::vector<int>& values, bool pause_at_end = false) {
  tk::InputDecoder decoder;
  std::vector<TerminalInput> out;
  for (int v : values)
    for (const TerminalInput& in : decoder.take(v)) out.push_back(in);
  if (pause_at_end)
    for (const TerminalInput& in : decoder.pause()) out.push_back(in);
  return out;
}

std::string describe(const std::vector<TerminalInput>& inputs) {
  std::string s;
  for (const TerminalInput& in : inputs)
    s += in.kind == Kind::key ? "key " + std::to_string(in.key) + " " : "kind " + std::to_string(int(in.kind)) + " ";
  return s;
}

// A complete character without a usable CP437 form costs one refusal however long it is: E2 82 AC
// gives one. A character broken off also costs one, and the byte that broke it is read afresh: E2
// 82 C3 A9 gives one refusal, then 0x82. Where the second byte can't follow the first, as in E0 80
// AF, the lead and the bytes after it are refused one by one, which gives three.
TEST(InputDecoder, CharactersBecomeTheirCodePage437BytesOrAreRefused) {
  const struct {
    const char* what;
    std::vector<int> bytes;
    std::vector<TerminalInput> inputs;
  } cases[] = {
      {"ASCII", {'A', ' ', '~'}, {key('A'), key(' '), key('~')}},
      {"e acute", {0xC3, 0xA9}, {key(0x82)}},
      {"box drawing", {0xE2, 0x95, 0x90}, {key(0xCD)}},
      {"sharp s typed as beta", {0xCE, 0xB2}, {key(0xE1)}},
      {"euro sign, which has no CP437 form", {0xE2, 0x82, 0xAC}, {kRefused}},
      {"an emoji", {0xF0, 0x9F, 0x98, 0x80}, {kRefused}},
      {"a C1 control character", {0xC2, 0x85}, {kRefused}},
      {"the CP437 house glyph, a control code there", {0xE2, 0x8C, 0x82}, {kRefused}},
      {"a byte that begins nothing", {0xFF, 'a'}, {kRefused, key('a')}},
      {"a stray continuation byte", {0xA9, 'a'}, {kRefused, key('a')}},
      {"a character broken off by a letter", {0xC3, '('}, {kRefused, key('(')}},
      {"a character broken off by another", {0xE2, 0x82, 0xC3, 0xA9}, {kRefused, key(0x82)}},
      {"an overlong form", {0xC0, 0xAF}, {kRefused, kRefused}},
      {"an overlong three-byte form", {0xE0, 0x80, 0xAF}, {kRefused, kRefused, kRefused}},
      {"a surrogate", {0xED, 0xA0, 0x80}, {kRefused, kRefused, kRefused}},
      {"a number past Unicode", {0xF4, 0x90, 0x80, 0x80}, {kRefused, kRefused, kRefused, kRefused}},
      {"a key in the middle of a character", {0xC3, ci::UP}, {kRefused, key(tk::KEY_UP)}},
  };
  // The streamed description is evaluated only when the comparison fails, so the second decode
  // costs nothing in a passing run.
  for (const auto& c : cases) EXPECT_EQ(decode(c.bytes), c.inputs) << c.what << ": " << describe(decode(c.bytes));
}

// A pause settles a character that is still waiting for bytes: C3 alone becomes one refusal. After
// a complete character, or with no input, the pause must add nothing.
TEST(InputDecoder, ACharacterCutOffByAPauseIsRefused) {
  EXPECT_EQ(decode({0xC3}, true), std::vector<TerminalInput>{kRefused});
  EXPECT_EQ(decode({0xC3, 0xA9}, true), std::vector<TerminalInput>{key(0x82)});
  EXPECT_EQ(decode({}, true), std::vector<TerminalInput>{});
}

// Outside a paste, CR and LF both mean Enter, and 8 and 127 both mean Backspace. Bytes 3 and 0
// pass through as keys of the same number, while 26 yields a stop instead of a key.
TEST(InputDecoder, TypedControlCharactersAreKeysAndCtrlZStops) {
  const struct {
    int byte;
    TerminalInput input;
  } cases[] = {{13, key(tk::KEY_ENTER)}, {10, key(tk::KEY_ENTER)},    {27, key(tk::KEY_ESC)},
               {8, key(tk::KEY_BACKSPACE)}, {127, key(tk::KEY_BACKSPACE)}, {9, key(tk::KEY_TAB)},
               {3, key(3)},              {0, key(0)},                    {26, {Kind::stop, 0}}};
  for (const auto& c : cases) EXPECT_EQ(decode({c.byte}), std::vector<TerminalInput>{c.input}) << c.byte;
}

// Between the paste marks the eight values from 13 to UP are refused one for one, including those
// that would be Enter, Tab, Esc or stop when typed; the euro sign makes the ninth refusal. The
// marks themselves produce nothing, and the 13 after PASTE_END is Enter again, which shows that
// the paste mode has ended.
TEST(InputDecoder, PastedTextIsCharactersOnly) {
  const std::vector<int> paste = {ci::PASTE_BEGIN, 'a', 0xC3, 0xA9, 13, 10, 9, 27, 3, 26, 127, ci::UP,
                                  0xE2, 0x82, 0xAC, 'b', ci::PASTE_END, 13};
  const std::vector<TerminalInput> expected = {key('a'), key(0x82), kRefused, kRefused, kRefused, kRefused,
                                               kRefused, kRefused, kRefused, kRefused, kRefused, key('b'),
                                               key(tk::KEY_ENTER)};
  EXPECT_EQ(decode(paste), expected) << describe(decode(paste));
}

// Resize and mouse events arrive as kinds of their own with key 0. The value just past F10 must
// give an empty list, neither a key nor a refusal.
TEST(InputDecoder, KeysAndEventsOfCurses) {
  const struct {
    int value;
    std::vector<TerminalInput> inputs;
  } cases[] = {{ci::UP, {key(tk::KEY_UP)}},          {ci::END, {key(tk::KEY_END)}},
               {ci::PGDN, {key(tk::KEY_PGDN)}},      {ci::DEL, {key(tk::KEY_DEL)}},
               {ci::BACKSPACE, {key(tk::KEY_BACKSPACE)}}, {ci::ENTER, {key(tk::KEY_ENTER)}},
               {ci::BTAB, {key(tk::KEY_SHIFT_TAB)}}, {ci::F1, {key(tk::KEY_F1)}},
               {ci::F10, {key(tk::function_key(10))}}, {ci::F10 + 1, {}},
               {ci::RESIZE, {{Kind::resize, 0}}},    {ci::MOUSE, {{Kind::mouse, 0}}}};
  for (const auto& c : cases) EXPECT_EQ(decode({c.value}), c.inputs) << c.value;
}

}  // namespace
