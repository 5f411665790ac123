#pragma once
// What the terminal sends, as the toolkit's keys: the bytes curses reads, decoded from UTF-8 or
// the locale's character set and mapped to code page 437, with escape sequences read to their
// end. Curses is left to recognise nothing but a resize, and the decoder knows no terminal, so
// every rule can be tested without one.

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "toolkit/platform/keys.h"

namespace tk {

// The numbers curses reads besides bytes, as ncurses gives them (the ncurses input checks at
// compile time that its curses agrees).
namespace curses_input {
inline constexpr int kMouse = 0631, kResize = 0632;
}  // namespace curses_input

struct SequenceMeaning;

struct TerminalInput {
  enum class Kind {
    key,         // a key to hand on; a mouse button or the wheel carries its cell
    refused,     // typed or pasted, but nothing the toolkit may take: the bell rings
    resize,      // the terminal changed its size
    mouse,       // a mouse event waits in curses (a mouse that is no part of the terminal)
    mouse_move,  // the mouse moved to a cell
    stop,        // Ctrl-Z: the program is to stop for the shell
  };
  Kind kind = Kind::key;
  KeyCode key = 0;
  int x = 0;
  int y = 0;
  bool operator==(const TerminalInput&) const = default;
};

class InputDecoder {
 public:
  // How typed bytes are characters: in UTF-8, or in the character set of the locale in force
  // (LC_CTYPE), as the C library reads it.
  enum class Charset { utf8, locale };
  // The one for the locale in force: its own, but UTF-8 in a UTF-8 locale and where the locale
  // says nothing of bytes past ASCII (the C locale), whose terminals send UTF-8.
  static Charset for_locale();
  explicit InputDecoder(Charset charset = Charset::utf8) : charset_(charset) {}

  // How long the input may stay quiet before pause() is due, in milliseconds: an Esc, an escape
  // sequence or a character waits a moment for the rest of its bytes, pasted text a little longer
  // for its end; 0 when nothing waits.
  static constexpr int kRestOfKeyMs = 50;
  static constexpr int kPasteQuietMs = 500;
  int pause_due() const;

  // What one number read from curses gives: nothing while a character or a sequence is still
  // coming in, and more than one input when a byte breaks off what came before it.
  std::vector<TerminalInput> take(int value);
  // The input stayed quiet for pause_due(): what waited for more is taken as it stands (a lone
  // Esc is Esc, a broken character is refused), or, with nothing waiting, pasting has ended.
  std::vector<TerminalInput> pause();
  // Everything the terminal sent so far has been taken, and more has to be waited for. Esc and
  // a printable character that came with it are Alt and that character; one that came after
  // such a wait was typed after Esc, and stays Esc and the character.
  void caught_up();

 private:
  enum class Sequence { none, esc, csi, ss3, console_key, x10_mouse };

  std::vector<TerminalInput> take_byte(std::uint8_t byte);
  std::vector<TerminalInput> take_control(std::uint8_t byte);
  std::vector<TerminalInput> continue_sequence(std::uint8_t byte);
  std::vector<TerminalInput> end_sequence(const SequenceMeaning& meaning);
  std::vector<TerminalInput> break_sequence();
  std::vector<TerminalInput> lone_esc();
  std::vector<TerminalInput> drop_character();
  std::vector<TerminalInput> locale_byte(std::uint8_t byte);
  std::vector<TerminalInput> character(char32_t c) const;

  Charset charset_;
  bool pasting_ = false;
  // Whether the Esc being read was followed by a wait for more.
  bool esc_waited_ = false;
  // The escape sequence being read: its kind and its bytes after ESC [, ESC O or ESC [ M.
  Sequence sequence_ = Sequence::none;
  std::string bytes_;
  // The character being decoded: its bits so far, the bytes still to come and the range the
  // next one must lie in (which rules out overlong forms, surrogates and numbers past Unicode);
  // in the locale's character set, what the C library keeps of it, and 1 while it is not done.
  char32_t partial_ = 0;
  int pending_ = 0;
  std::uint8_t low_ = 0x80, high_ = 0xBF;
  std::mbstate_t state_{};
};

}  // namespace tk
