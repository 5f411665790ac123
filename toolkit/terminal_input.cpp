#include "terminal_input.h"

#include <array>
#include <utility>

#include "cp437.h"

namespace tk {
namespace {

using Kind = TerminalInput::Kind;

TerminalInput key(KeyCode k) { return {Kind::key, k}; }
TerminalInput refused() { return {Kind::refused, 0}; }

constexpr std::array<std::pair<int, KeyCode>, 13> kKeys = {{{curses_input::UP, KEY_UP},
                                                            {curses_input::DOWN, KEY_DOWN},
                                                            {curses_input::LEFT, KEY_LEFT},
                                                            {curses_input::RIGHT, KEY_RIGHT},
                                                            {curses_input::HOME, KEY_HOME},
                                                            {curses_input::END, KEY_END},
                                                            {curses_input::PGUP, KEY_PGUP},
                                                            {curses_input::PGDN, KEY_PGDN},
                                                            {curses_input::INS, KEY_INS},
                                                            {curses_input::DEL, KEY_DEL},
                                                            {curses_input::BACKSPACE, KEY_BACKSPACE},
                                                            {curses_input::ENTER, KEY_ENTER},
                                                            {curses_input::BTAB, KEY_SHIFT_TAB}}};

}  // namespace

std::vector<TerminalInput> InputDecoder::take(int value) {
  if (pending_ > 0) {
    if (value >= low_ && value <= high_) {
      partial_ = (partial_ << 6) | static_cast<char32_t>(value & 0x3F);
      low_ = 0x80;
      high_ = 0xBF;
      return --pending_ == 0 ? character(partial_) : std::vector<TerminalInput>{};
    }
    // The character broke off: it is refused, and what came instead is taken on its own.
    std::vector<TerminalInput> out = pause();
    for (const TerminalInput& in : take(value)) out.push_back(in);
    return out;
  }
  if (value >= 0 && value <= 0xFF) return take_byte(static_cast<std::uint8_t>(value));
  switch (value) {
    case curses_input::PASTE_BEGIN: pasting_ = true; return {};
    case curses_input::PASTE_END: pasting_ = false; return {};
    case curses_input::RESIZE: return {{Kind::resize, 0}};
    case curses_input::MOUSE: return {{Kind::mouse, 0}};
    default: break;
  }
  // Pasted text is characters only: a key inside it came from text that held control sequences.
  if (pasting_) return {refused()};
  if (value >= curses_input::F1 && value <= curses_input::F10) return {key(function_key(value - curses_input::F1 + 1))};
  for (const auto& [from, to] : kKeys)
    if (value == from) return {key(to)};
  return {};  // a key the toolkit has no use for
}

std::vector<TerminalInput> InputDecoder::pause() {
  if (pending_ == 0) return {};
  pending_ = 0;
  low_ = 0x80;
  high_ = 0xBF;
  return {refused()};
}

std::vector<TerminalInput> InputDecoder::take_byte(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) return take_control(byte);
  if (byte < 0x80) return character(byte);
  // The first byte of a character of two, three or four bytes; anything else cannot begin one.
  if (byte >= 0xC2 && byte <= 0xDF) {
    pending_ = 1;
    partial_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    pending_ = 2;
    partial_ = byte & 0x0F;
    if (byte == 0xE0) low_ = 0xA0;
    if (byte == 0xED) high_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    pending_ = 3;
    partial_ = byte & 0x07;
    if (byte == 0xF0) low_ = 0x90;
    if (byte == 0xF4) high_ = 0x8F;
  } else {
    return {refused()};
  }
  return {};
}

std::vector<TerminalInput> InputDecoder::take_control(std::uint8_t byte) const {
  // In pasted text a line end or a tab is part of the text, never a key: the field refuses it
  // rather than taking the text as entered.
  if (pasting_) return {refused()};
  switch (byte) {
    case 13:
    case 10: return {key(KEY_ENTER)};
    case 27: return {key(KEY_ESC)};
    case 8:
    case 0x7F: return {key(KEY_BACKSPACE)};
    case 9: return {key(KEY_TAB)};
    case 26: return {{Kind::stop, 0}};
    default: return {key(byte)};  // Ctrl and a letter: the menus ignore it, the fields refuse it
  }
}

std::vector<TerminalInput> InputDecoder::character(char32_t c) const {
  if (const auto cp = unicode_to_cp437(c)) return {key(*cp)};
  return {refused()};
}

}  // namespace tk
