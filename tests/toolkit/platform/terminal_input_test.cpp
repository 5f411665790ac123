// What the terminal sends becomes keys: UTF-8 or the locale's character set decoded to code page
// 437, escape sequences read to their end in every common form, mouse reports, broken characters
// and sequences, and pasted text, whose line ends and tabs are refused until it ends.

#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/latin1_locale.h"
#include "tests/support/scoped_env.h"
#include "toolkit/platform/terminal_input.h"

namespace {

using tk::TerminalInput;
using Kind = TerminalInput::Kind;
namespace ci = tk::curses_input;

// Feeds an input decoder the bytes a terminal sends and compares the keys, mouse events and
// refusals that come out. Bytes go in one at a time, and a decoder may hold some back until it
// knows what they begin. Two calls settle what is held: pause() says that nothing more came in
// time and returns what the held bytes amount to, and caught_up() says that the program had to
// wait, so later bytes were not sent together with earlier ones. Most tests are tables run through
// a fresh decoder for each case; those about pauses keep one decoder across several calls.
TerminalInput key(tk::KeyCode k) { return {Kind::key, k, 0, 0}; }
TerminalInput at(tk::KeyCode k, int x, int y) { return {Kind::key, k, x, y}; }
TerminalInput moved(int x, int y) { return {Kind::mouse_move, 0, x, y}; }
// A character that cannot be taken is reported and not silently dropped, so the tests can count
// refusals.
const TerminalInput kRefused{Kind::refused, 0, 0, 0};
const TerminalInput kEsc = key(tk::kKeyEsc);
const TerminalInput kUnknown = key(tk::kKeyUnknown);
const TerminalInput kEnter = key(tk::kKeyEnter);

// The marks that terminals put around pasted text in bracketed paste mode.
constexpr std::string_view kPasteBegins = "\x1b[200~";
constexpr std::string_view kPasteEnds = "\x1b[201~";

// The decoder is passed by reference, so a sequence begun in one call can be finished in the next.
std::vector<TerminalInput> feed(tk::InputDecoder& decoder, std::string_view bytes) {
  std::vector<TerminalInput> out;
  for (const char b : bytes)
    for (const TerminalInput& in : decoder.take(static_cast<unsigned char>(b))) out.push_back(in);
  return out;
}

// Without pause_at_end, bytes still held at the end produce nothing, so a case that ends in the
// middle of a key needs it.
std::vector<TerminalInput> decode(std::string_view bytes, bool pause_at_end = false,
                                  tk::InputDecoder::Charset charset = tk::InputDecoder::Charset::utf8) {
  tk::InputDecoder decoder(charset);
  std::vector<TerminalInput> out = feed(decoder, bytes);
  if (pause_at_end)
    for (const TerminalInput& in : decoder.pause()) out.push_back(in);
  return out;
}

std::string describe(const std::vector<TerminalInput>& inputs) {
  std::string s;
  for (const TerminalInput& in : inputs) {
    s += in.kind == Kind::key ? "key " + std::to_string(in.key) : "kind " + std::to_string(int(in.kind));
    if (in.x != 0 || in.y != 0) s += " at " + std::to_string(in.x) + "," + std::to_string(in.y);
    s += "; ";
  }
  return s;
}

// bytes is a std::string because some cases are put together at run time, from paste marks or
// mouse coordinates.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<TerminalInput> inputs;
};

// The text after << is evaluated only on a failure. It decodes the bytes a second time, with the
// same result, because decode starts a new decoder at each call.
void expect_decoded(const std::vector<Case>& cases, bool pause_at_end = false,
                    tk::InputDecoder::Charset charset = tk::InputDecoder::Charset::utf8) {
  for (const Case& c : cases)
    EXPECT_EQ(decode(c.bytes, pause_at_end, charset), c.inputs)
        << c.what << ": " << describe(decode(c.bytes, pause_at_end, charset));
}

// The character set of a locale in force for one test; the tests otherwise run in the C locale.
class InLocale {
 public:
  explicit InLocale(const char* name) {
    // A missing locale fails the test and does not skip it. The destructor does not run after this
    // throw, but the failed call has changed nothing.
    if (std::setlocale(LC_CTYPE, name) == nullptr) throw std::runtime_error(std::string("no locale ") + name);
  }
  // Goes back to "C" and not to the locale found before, so guards of this class must not be
  // nested.
  ~InLocale() { std::setlocale(LC_CTYPE, "C"); }
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;
};

TEST(InputDecoder, CharactersBecomeTheirCodePage437BytesOrAreRefused) {
  // The number of refusals follows from how far the bytes go. A whole character without a CP437
  // form is refused once, and so is a valid beginning that is broken off. Bytes that can form no
  // character are refused one by one: the overlong \xC0\xAF gives two. The byte or key that breaks
  // a character off is still taken. Some literals are split because a letter such as a after \xFF
  // would be read as another hex digit.
  expect_decoded({
      {"ASCII", "A ~", {key('A'), key(' '), key('~')}},
      {"e acute", "\xC3\xA9", {key(0x82)}},
      {"box drawing", "\xE2\x95\x90", {key(0xCD)}},
      {"sharp s typed as beta", "\xCE\xB2", {key(0xE1)}},
      {"euro sign, which has no CP437 form", "\xE2\x82\xAC", {kRefused}},
      {"an emoji", "\xF0\x9F\x98\x80", {kRefused}},
      {"a C1 control character", "\xC2\x85", {kRefused}},
      {"the CP437 house glyph, a control code there", "\xE2\x8C\x82", {kRefused}},
      {"a byte that begins nothing",
       "\xFF"
       "a",
       {kRefused, key('a')}},
      {"a stray continuation byte",
       "\xA9"
       "a",
       {kRefused, key('a')}},
      {"a character broken off by a letter", "\xC3(", {kRefused, key('(')}},
      {"a character broken off by another", "\xE2\x82\xC3\xA9", {kRefused, key(0x82)}},
      {"an overlong form", "\xC0\xAF", {kRefused, kRefused}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {kRefused, kRefused, kRefused}},
      {"a surrogate", "\xED\xA0\x80", {kRefused, kRefused, kRefused}},
      {"a number past Unicode", "\xF4\x90\x80\x80", {kRefused, kRefused, kRefused, kRefused}},
      {"a key in the middle of a character", "\xC3\x1b[A", {kRefused, key(tk::kKeyUp)}},
  });
}

TEST(InputDecoder, ACharacterCutOffByAPauseIsRefused) {
  EXPECT_EQ(decode("\xC3", true), std::vector<TerminalInput>{kRefused});
  // A complete character leaves nothing behind for the pause to refuse.
  EXPECT_EQ(decode("\xC3\xA9", true), std::vector<TerminalInput>{key(0x82)});
  EXPECT_EQ(decode("", true), std::vector<TerminalInput>{});
}

TEST(InputDecoder, TypedControlCharactersAreKeysAndCtrlZStops) {
  // Both line ends are Enter, and both 8 and 127 are Backspace. Byte 26 gives an input of kind
  // stop with no key, while 3 stays an ordinary key.
  const struct {
    int byte;
    TerminalInput input;
  } cases[] = {
      {13, kEnter}, {10, kEnter}, {8, key(tk::kKeyBackspace)}, {127, key(tk::kKeyBackspace)}, {9, key(tk::kKeyTab)},
      {3, key(3)},  {0, key(0)},  {26, {Kind::stop, 0, 0, 0}}};
  // Built by length and not from a C string, so the zero byte is a character and not the end of
  // the text.
  for (const auto& c : cases) EXPECT_EQ(decode(std::string(1, static_cast<char>(c.byte))), std::vector<TerminalInput>{c.input}) << c.byte;
}

TEST(InputDecoder, KeysInEveryFormTerminalsSendThemWhateverTheirDescriptionSays) {
  // Modifier 1 means that no modifier key is held, so \x1b[1;1H is plain Home.
  std::vector<Case> cases = {
      {"Up, normal cursor keys", "\x1b[A", {key(tk::kKeyUp)}},
      {"Down", "\x1b[B", {key(tk::kKeyDown)}},
      {"Right", "\x1b[C", {key(tk::kKeyRight)}},
      {"Left", "\x1b[D", {key(tk::kKeyLeft)}},
      {"Up, application cursor keys", "\x1bOA", {key(tk::kKeyUp)}},
      {"Left, application cursor keys", "\x1bOD", {key(tk::kKeyLeft)}},
      {"Home, xterm", "\x1b[H", {key(tk::kKeyHome)}},
      {"End, xterm", "\x1b[F", {key(tk::kKeyEnd)}},
      {"Home, xterm application mode", "\x1bOH", {key(tk::kKeyHome)}},
      {"End, xterm application mode", "\x1bOF", {key(tk::kKeyEnd)}},
      {"Home, tmux, screen and the Linux console", "\x1b[1~", {key(tk::kKeyHome)}},
      {"End, tmux, screen and the Linux console", "\x1b[4~", {key(tk::kKeyEnd)}},
      {"Home, rxvt", "\x1b[7~", {key(tk::kKeyHome)}},
      {"End, rxvt", "\x1b[8~", {key(tk::kKeyEnd)}},
      {"Insert", "\x1b[2~", {key(tk::kKeyIns)}},
      {"Delete", "\x1b[3~", {key(tk::kKeyDel)}},
      {"PgUp", "\x1b[5~", {key(tk::kKeyPgUp)}},
      {"PgDn", "\x1b[6~", {key(tk::kKeyPgDn)}},
      {"Shift-Tab", "\x1b[Z", {key(tk::kKeyShiftTab)}},
      {"Home with an explicit plain modifier", "\x1b[1;1H", {key(tk::kKeyHome)}},
      {"F1 with an explicit plain modifier after ESC O", "\x1bO1P", {key(tk::kKeyF1)}},
      {"F11", "\x1b[23~", {key(tk::kKeyF11)}},
      {"F12", "\x1b[24~", {key(tk::kKeyF12)}},
  };
  const char* ss3_f1_to_f4[] = {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS"};
  // The numbers are not consecutive: F5 is 15 and F6 is 17, so a key cannot be computed by adding
  // its number to 10.
  const char* vt_f1_to_f10[] = {"\x1b[11~", "\x1b[12~", "\x1b[13~", "\x1b[14~", "\x1b[15~",
                                "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~"};
  const char* console_f1_to_f5[] = {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E"};
  for (int n = 1; n <= 10; ++n) {
    // The shorter tables end at F4 and F5; these conditions keep n - 1 inside them.
    if (n <= 4) cases.push_back({"F1-F4, xterm", ss3_f1_to_f4[n - 1], {key(tk::function_key(n))}});
    cases.push_back({"F1-F10, the numbered forms", vt_f1_to_f10[n - 1], {key(tk::function_key(n))}});
    if (n <= 5) cases.push_back({"F1-F5, the Linux console", console_f1_to_f5[n - 1], {key(tk::function_key(n))}});
  }
  expect_decoded(cases);
}

TEST(InputDecoder, AnyOtherSequenceIsReadWholeAsAnUnknownKey) {
  // The whole sequence must be used up even when its meaning is not known; otherwise the end of
  // Ctrl-Home, ;5H, would arrive as typed letters. The cases with more bytes behind them show that
  // reading goes on right after the final byte.
  expect_decoded({
      {"Ctrl-Home", "\x1b[1;5H", {kUnknown}},
      {"Shift-Up", "\x1b[1;2A", {kUnknown}},
      {"Ctrl-Delete", "\x1b[3;5~", {kUnknown}},
      {"Shift-F1", "\x1b[1;2P", {kUnknown}},
      {"Shift-F3, F13 of some terminals", "\x1b[25~", {kUnknown}},
      {"a report with a private marker", "\x1b[?1;2c", {kUnknown}},
      {"an intermediate byte", "\x1b[1 q", {kUnknown}},
      {"a keypad key in application mode", "\x1bOp", {kUnknown}},
      {"Shift-F1 with the modifier after ESC O", "\x1bO2P", {kUnknown}},
      {"Shift-F1 with both numbers after ESC O", "\x1bO1;2P", {kUnknown}},
      {"a Linux console sequence it does not know", "\x1b[[Z", {kUnknown}},
      {"followed by typing", "\x1b[1;5Hab", {kUnknown, key('a'), key('b')}},
      {"one after another", "\x1b[1;5H\x1b[24~\x1b[1~", {kUnknown, key(tk::kKeyF12), key(tk::kKeyHome)}},
  });
}

// The bytes of `before`, then a wait for more, then those of `after`.
std::vector<TerminalInput> decode_with_wait(std::string_view before, std::string_view after) {
  tk::InputDecoder decoder;
  std::vector<TerminalInput> out = feed(decoder, before);
  // Tells the decoder that the bytes so far were all there was. An Esc before it was a key pressed
  // alone, so an f after it is a letter and not Alt-f.
  decoder.caught_up();
  for (const TerminalInput& in : feed(decoder, after)) out.push_back(in);
  return out;
}

TEST(InputDecoder, InALatin1LocaleEachByteIsItsLatin1Character) {
  const testing_support::GeneratedLocale& latin1 = testing_support::latin1_locale();
  // LOCPATH tells the C library where to find the generated locale, so it must be set before
  // InLocale asks for it. Destruction runs the other way: the C locale is back before the variable
  // is restored.
  const testing_support::ScopedEnv locales("LOCPATH", latin1.directory.string());
  const InLocale in(latin1.name.c_str());
  ASSERT_EQ(tk::InputDecoder::for_locale(), tk::InputDecoder::Charset::locale);
  // Each byte is a character of its own here, so the two bytes that would be e acute in UTF-8 are
  // two characters, both refused.
  expect_decoded({
                     {"e acute", "caf\xE9", {key('c'), key('a'), key('f'), key(0x82)}},
                     {"u umlaut and a sharp s", "\xFC\xDF", {key(0x81), key(0xE1)}},
                     {"the currency sign, which has no CP437 form", "\xA4" "a", {kRefused, key('a')}},
                     {"UTF-8 for e acute, two Latin-1 characters CP437 lacks", "\xC3\xA9", {kRefused, kRefused}},
                     {"after Esc", "\x1b\xE9", {kEsc, key(0x82)}},
                 },
                 false, tk::InputDecoder::Charset::locale);
}

TEST(InputDecoder, InALocalesCharacterSetOfSeveralBytesABrokenCharacterIsRefused) {
  // A UTF-8 locale serves as the multibyte one. for_locale() would choose the decoder's own UTF-8
  // reading in it, so Charset::locale is passed explicitly to test the other path.
  const InLocale in("C.UTF-8");
  expect_decoded(
      {
          {"e acute", "\xC3\xA9", {key(0x82)}},
          {"box drawing", "\xE2\x95\x90", {key(0xCD)}},
          {"a byte that begins nothing",
           "\xFF"
           "a",
           {kRefused, key('a')}},
          {"a character broken off by a letter", "\xC3(", {kRefused, key('(')}},
          {"a character broken off by another", "\xE2\x82\xC3\xA9", {kRefused, key(0x82)}},
          {"a character broken off by a key", "\xC3\x1b[A", {kRefused, key(tk::kKeyUp)}},
      },
      false, tk::InputDecoder::Charset::locale);
  // Kept apart from the table above because it needs the pause at the end.
  expect_decoded({{"a character cut off by a pause", "\xC3", {kRefused}}}, true, tk::InputDecoder::Charset::locale);
}

TEST(InputDecoder, UTF8IsReadItselfInAUtf8LocaleAndInTheCLocale) {
  for (const char* name : {"C", "C.UTF-8"}) {
    const InLocale in(name);
    EXPECT_EQ(tk::InputDecoder::for_locale(), tk::InputDecoder::Charset::utf8) << name;
  }
}

TEST(InputDecoder, EscAndAPrintableCharacterSentTogetherAreAltAndThatCharacter) {
  // The character goes through std::uint8_t for alt_key, and its case is kept: the table expects
  // alt('C') for a capital.
  const auto alt = [](char c) { return key(tk::alt_key(static_cast<std::uint8_t>(c))); };
  // Esc and O may begin a function key, so they are held. When another Esc follows instead, they
  // come out as two keys, and the new Esc joins the a behind it. Inside a paste the Esc is refused
  // and the a is plain text.
  expect_decoded({
      {"a letter", "\x1b" "x", {alt('x')}},
      {"a capital letter", "\x1b" "C", {alt('C')}},
      {"a blank", "\x1b ", {alt(' ')}},
      {"a digit, then typing", "\x1b" "1ab", {alt('1'), key('a'), key('b')}},
      {"after Esc and O", "\x1bO\x1b" "a", {kEsc, key('O'), alt('a')}},
      {"in pasted text, which holds no keys", std::string(kPasteBegins) + "\x1b" "a" + std::string(kPasteEnds),
       {kRefused, key('a')}},
  });
}

TEST(InputDecoder, EscFollowedByAnythingElseStaysEscAndWhatFollows) {
  // Each of these comes after a wait. Letters and blanks then stay apart from the Esc, but [A
  // still completes an arrow key, because a terminal's sequence may arrive in two pieces.
  const struct {
    const char* what;
    const char* after;
    std::vector<TerminalInput> inputs;
  } typed_after_esc[] = {
      {"a hot letter typed fast", "f", {kEsc, key('f')}},
      {"a capital letter", "C", {kEsc, key('C')}},
      {"a blank", " ", {kEsc, key(' ')}},
      {"the rest of a key's sequence", "[A", {key(tk::kKeyUp)}},
  };
  for (const auto& c : typed_after_esc)
    EXPECT_EQ(decode_with_wait("\x1b", c.after), c.inputs) << c.what << ": " << describe(decode_with_wait("\x1b", c.after));
  // No wait here, yet no Alt either, because the next byte is not a printable ASCII character. How
  // far a broken sequence got decides what is reported: Esc and [ alone are two keys the user may
  // have typed, but once a digit has followed, the whole becomes one unknown key.
  expect_decoded({
      {"Esc twice, then a key", "\x1b\x1b\x1b[A", {kEsc, kEsc, key(tk::kKeyUp)}},
      {"Enter", "\x1b\r", {kEsc, kEnter}},
      {"an accented letter", "\x1b\xC3\xA9", {kEsc, key(0x82)}},
      {"Delete", "\x1b\x7f", {kEsc, key(tk::kKeyBackspace)}},
      {"Esc and [ then Enter", "\x1b[\r", {kEsc, key('['), kEnter}},
      {"a sequence broken off by Enter", "\x1b[1;5\r", {kUnknown, kEnter}},
      {"a sequence broken off by Esc", "\x1b[2\x1b[B", {kUnknown, key(tk::kKeyDown)}},
  });
  // Of the forty digits, 32 are swallowed with the sequence; the other eight and the ~ come out as
  // typed characters.
  const std::string too_long = "\x1b[" + std::string(40, '1') + "~";
  std::vector<TerminalInput> expected = {kUnknown};
  for (int i = 0; i < 8; ++i) expected.push_back(key('1'));
  expected.push_back(key('~'));
  EXPECT_EQ(decode(too_long), expected) << "no key's sequence is that long: the rest is typing";
}

TEST(InputDecoder, ALoneEscActsAtThePauseAfterItAndACutSequenceIsNoEsc) {
  tk::InputDecoder decoder;
  // Zero means that nothing is held and no pause needs timing. With an Esc held, the decoder asks
  // for kRestOfKeyMs, and pause() then releases the Esc and clears the wait.
  EXPECT_EQ(decoder.pause_due(), 0);
  EXPECT_EQ(feed(decoder, "\x1b"), std::vector<TerminalInput>{});
  EXPECT_EQ(decoder.pause_due(), tk::InputDecoder::kRestOfKeyMs);
  EXPECT_EQ(decoder.pause(), std::vector<TerminalInput>{kEsc});
  EXPECT_EQ(decoder.pause_due(), 0);

  // The same rule for what a pause cuts off: an Esc with [ or O is given back as typed, a longer
  // beginning is one unknown key, and an unfinished mouse report vanishes.
  expect_decoded({{"Esc and [", "\x1b[", {kEsc, key('[')}},
                  {"Esc and O", "\x1bO", {kEsc, key('O')}},
                  {"a key's sequence cut", "\x1b[1", {kUnknown}},
                  {"a key's sequence after ESC O cut", "\x1bO2", {kUnknown}},
                  {"a Linux console key cut", "\x1b[[", {kUnknown}},
                  {"a mouse report cut", "\x1b[M !", {}}},
                 true);
}

TEST(InputDecoder, MouseReportsInBothFormsGiveButtonsWheelAndMovesAtTheirCells) {
  // The oldest form: ESC [ M, then the button, column and row, each plus 32.
  const auto x10 = [](int button, int x, int y) {
    // Column 223 is the limit because 223 + 32 is 255, the largest byte. The cast to char may make
    // it negative, and feed turns it back into 255.
    return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + x) + static_cast<char>(32 + y);
  };
  // The button number is made of bits: 16 is Ctrl, 32 marks a move and 64 the wheel. So 35 is a
  // move with no button held, and 32 one with the left button down. The SGR form writes decimal
  // numbers and so reaches column 300; its final m marks a release, which gives nothing.
  expect_decoded({
      {"left button", x10(0, 3, 2), {at(tk::MOUSELFT, 3, 2)}},
      {"right button", x10(2, 80, 25), {at(tk::MOUSERT, 80, 25)}},
      {"left button with Ctrl", x10(16, 5, 6), {at(tk::MOUSELFT, 5, 6)}},
      {"middle button", x10(1, 3, 2), {}},
      {"a release", x10(3, 3, 2), {}},
      {"wheel up", x10(64, 10, 11), {at(tk::kMouseWheelUp, 10, 11)}},
      {"wheel down", x10(65, 10, 11), {at(tk::kMouseWheelDown, 10, 11)}},
      {"a move without a button", x10(35, 7, 8), {moved(7, 8)}},
      {"a move with the left button held", x10(32, 7, 8), {moved(7, 8)}},
      {"the last cell this form can tell", x10(0, 223, 223), {at(tk::MOUSELFT, 223, 223)}},
      {"SGR: left button", "\x1b[<0;10;5M", {at(tk::MOUSELFT, 10, 5)}},
      {"SGR: its release", "\x1b[<0;10;5m", {}},
      {"SGR: right button far out", "\x1b[<2;300;5M", {at(tk::MOUSERT, 300, 5)}},
      {"SGR: wheel up", "\x1b[<64;3;4M", {at(tk::kMouseWheelUp, 3, 4)}},
      {"SGR: wheel down", "\x1b[<65;3;4M", {at(tk::kMouseWheelDown, 3, 4)}},
      {"SGR: wheel sideways", "\x1b[<66;3;4M", {}},
      {"SGR: a move", "\x1b[<35;7;8M", {moved(7, 8)}},
      {"SGR: a report without its cell", "\x1b[<0M", {}},
      {"followed by a letter", "\x1b[<0;1;1Mq", {at(tk::MOUSELFT, 1, 1), key('q')}},
  });
}

TEST(InputDecoder, WhatCursesItselfReports) {
  tk::InputDecoder decoder;
  const TerminalInput resize{Kind::resize, 0, 0, 0}, mouse{Kind::mouse, 0, 0, 0};
  EXPECT_EQ(decoder.take(ci::kResize), std::vector<TerminalInput>{resize});
  EXPECT_EQ(decoder.take(ci::kMouse), std::vector<TerminalInput>{mouse});
  // Octal 01000 is 512, too large for a byte: a curses code that is neither a resize nor the mouse
  // gives no input.
  EXPECT_EQ(decoder.take(01000), std::vector<TerminalInput>{});
}

TEST(InputDecoder, PastedTextIsCharactersOnly) {
  // After a and e acute come eight refusals: the two line ends, the tab, Esc, bytes 3, 26 and 127,
  // and the euro sign. Byte 26 does not stop anything here. The last \r lies behind the end mark
  // and is Enter again.
  const std::string paste = std::string(kPasteBegins) + "a\xC3\xA9\r\n\t\x1b\x03\x1a\x7f\xE2\x82\xAC" "b" +
                            std::string(kPasteEnds) + "\r";
  const std::vector<TerminalInput> expected = {key('a'), key(0x82), kRefused, kRefused, kRefused, kRefused, kRefused,
                                               kRefused, kRefused, kRefused, key('b'), kEnter};
  EXPECT_EQ(decode(paste), expected) << describe(decode(paste));
}

TEST(InputDecoder, APasteWhoseEndMarkIsLostEndsAfterAQuietTimeOrAtTheFirstKey) {
  tk::InputDecoder decoder;
  // The \r is refused because the paste is still open; the decoder then asks for the longer
  // kPasteQuietMs and not for the time of a cut key.
  EXPECT_EQ(feed(decoder, std::string(kPasteBegins) + "a\r"), (std::vector<TerminalInput>{key('a'), kRefused}));
  EXPECT_EQ(decoder.pause_due(), tk::InputDecoder::kPasteQuietMs);
  EXPECT_EQ(feed(decoder, "\t"), std::vector<TerminalInput>{kRefused}) << "a tab neither ends it";
  // The quiet time ends the paste without producing a key, and the next \r is Enter.
  EXPECT_EQ(decoder.pause(), std::vector<TerminalInput>{});
  EXPECT_EQ(decoder.pause_due(), 0);
  EXPECT_EQ(feed(decoder, "\r"), std::vector<TerminalInput>{kEnter});

  const std::string pasting = std::string(kPasteBegins) + "a";
  // The \r at the end of each case shows whether the paste is still open. A key or a click ends
  // it, so \r is Enter. A mouse move and a second begin mark do not, so \r is refused. An end mark
  // that comes after the paste has already ended gives nothing.
  expect_decoded({
      {"an arrow key", pasting + "\x1b[D\r", {key('a'), key(tk::kKeyLeft), kEnter}},
      {"an unknown key", pasting + "\x1b[24~\r", {key('a'), key(tk::kKeyF12), kEnter}},
      {"a click, but not a move",
       pasting + "\x1b[<35;1;1M\r\x1b[<0;2;3M\r",
       {key('a'), moved(1, 1), kRefused, at(tk::MOUSELFT, 2, 3), kEnter}},
      {"a second begin mark", pasting + std::string(kPasteBegins) + "\r", {key('a'), kRefused}},
      {"an end mark after the end",
       pasting + "\x1b[A" + std::string(kPasteEnds) + "\r",
       {key('a'), key(tk::kKeyUp), kEnter}},
  });

  tk::InputDecoder lone;
  feed(lone, pasting + "\x1b");
  // The pause settles the held Esc as a key, and that key ends the paste, so the \r below is
  // Enter.
  EXPECT_EQ(lone.pause(), std::vector<TerminalInput>{kEsc}) << "a lone Esc is the user's";
  EXPECT_EQ(feed(lone, "\r"), std::vector<TerminalInput>{kEnter});
}

}  // namespace
