#pragma once
// What the terminal sends, as the toolkit's keys: the bytes curses reads, decoded from UTF-8 and
// mapped to code page 437, with escape sequences read to their end. Curses is left to recognise
// nothing but a resize, and the decoder knows no terminal, so every rule can be tested without one.

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/keys.h"

namespace tk {

// The numbers curses reads besides bytes, as ncurses gives them (the ncurses back end checks at
// compile time that its curses agrees).
namespace curses_input {
inline constexpr int MOUSE = 0631, RESIZE = 0632;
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

 private:
  enum class Sequence { none, esc, csi, ss3, console_key, x10_mouse };

  std::vector<TerminalInput> take_byte(std::uint8_t byte);
  std::vector<TerminalInput> take_control(std::uint8_t byte);
  std::vector<TerminalInput> continue_sequence(std::uint8_t byte);
  std::vector<TerminalInput> end_sequence(const SequenceMeaning& meaning);
  std::vector<TerminalInput> break_sequence();
  std::vector<TerminalInput> lone_esc();
  std::vector<TerminalInput> drop_character();
  std::vector<TerminalInput> character(char32_t c) const;

  bool pasting_ = false;
  // The escape sequence being read: its kind and its bytes after ESC [, ESC O or ESC [ M.
  Sequence sequence_ = Sequence::none;
  std::string bytes_;
  // The character being decoded: its bits so far, the bytes still to come and the range the
  // next one must lie in (which rules out overlong forms, surrogates and numbers past Unicode).
  char32_t partial_ = 0;
  int pending_ = 0;
  std::uint8_t low_ = 0x80, high_ = 0xBF;
};

}  // namespace tk
