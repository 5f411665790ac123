#pragma once
// What the terminal sends, as the toolkit's keys: the bytes and key codes curses reads, decoded
// from UTF-8 and mapped to code page 437. It knows curses' numbers but not curses itself, so every
// rule can be tested without a terminal.

#include <cstdint>
#include <vector>

#include "keys.h"

namespace tk {

// The numbers curses reads for keys and events besides bytes, as ncurses gives them (the ncurses
// back end checks at compile time that its curses agrees), and the two it is told to give for the
// marks a terminal puts around pasted text.
namespace curses_input {
inline constexpr int DOWN = 0402, UP = 0403, LEFT = 0404, RIGHT = 0405, HOME = 0406, BACKSPACE = 0407;
inline constexpr int F1 = 0411, F10 = 0422;
inline constexpr int DEL = 0512, INS = 0513, PGDN = 0522, PGUP = 0523, ENTER = 0527, BTAB = 0541, END = 0550;
inline constexpr int MOUSE = 0631, RESIZE = 0632;
inline constexpr int PASTE_BEGIN = 01000, PASTE_END = 01001;
}  // namespace curses_input

struct TerminalInput {
  enum class Kind {
    key,      // a key to hand on
    refused,  // typed or pasted, but nothing the toolkit may take: the bell rings
    resize,   // the terminal changed its size
    mouse,    // a mouse report waits to be read
    stop,     // Ctrl-Z: the program is to stop for the shell
  };
  Kind kind = Kind::key;
  KeyCode key = 0;
  bool operator==(const TerminalInput&) const = default;
};

class InputDecoder {
 public:
  // What one number read from curses gives: nothing while a character's bytes are still coming
  // in, and two inputs when a byte breaks off one character and begins the next.
  std::vector<TerminalInput> take(int value);
  // A pause in the input: a character whose bytes stopped coming is refused.
  std::vector<TerminalInput> pause();

 private:
  std::vector<TerminalInput> take_byte(std::uint8_t byte);
  std::vector<TerminalInput> take_control(std::uint8_t byte) const;
  std::vector<TerminalInput> character(char32_t c) const;

  bool pasting_ = false;
  // The character being decoded: its bits so far, the bytes still to come and the range the
  // next one must lie in (which rules out overlong forms, surrogates and numbers past Unicode).
  char32_t partial_ = 0;
  int pending_ = 0;
  std::uint8_t low_ = 0x80, high_ = 0xBF;
};

}  // namespace tk
