#include "toolkit/platform/terminal_input.h"

#include <langinfo.h>

#include <cstring>

#include "toolkit/platform/escape_sequences.h"
#include "toolkit/system/cp437.h"

namespace tk {
namespace {

using Kind = TerminalInput::Kind;

TerminalInput key(KeyCode k) { return {Kind::key, k, 0, 0}; }
TerminalInput refused() { return {Kind::refused, 0, 0, 0}; }

// No key's sequence is this long: bytes past it are no sequence.
constexpr std::size_t kLongestSequence = 32;

bool is_final_byte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

void append(std::vector<TerminalInput>& to, const std::vector<TerminalInput>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

InputDecoder::Charset InputDecoder::for_locale() {
  const char* set = ::nl_langinfo(CODESET);
  return std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "ANSI_X3.4-1968") == 0 ? Charset::utf8 : Charset::locale;
}

int InputDecoder::pause_due() const {
  if (pending_ > 0 || sequence_ != Sequence::none) return kRestOfKeyMs;
  return pasting_ ? kPasteQuietMs : 0;
}

std::vector<TerminalInput> InputDecoder::take(int value) {
  if (value == curses_input::kResize) return {{Kind::resize, 0, 0, 0}};
  if (value == curses_input::kMouse) return {{Kind::mouse, 0, 0, 0}};
  if (value < 0 || value > 0xFF) return {};  // curses is asked to recognise nothing else
  const auto byte = static_cast<std::uint8_t>(value);
  if (sequence_ != Sequence::none) return continue_sequence(byte);
  // A control byte breaks off a character in any character set.
  if (pending_ > 0 && charset_ == Charset::locale && byte >= 0x20 && byte != 0x7F) return locale_byte(byte);
  if (pending_ > 0) {
    if (charset_ == Charset::utf8 && byte >= low_ && byte <= high_) {
      partial_ = (partial_ << 6) | static_cast<char32_t>(byte & 0x3F);
      low_ = 0x80;
      high_ = 0xBF;
      return --pending_ == 0 ? character(partial_) : std::vector<TerminalInput>{};
    }
    // The character broke off: it is refused, and what came instead is taken on its own.
    std::vector<TerminalInput> out = drop_character();
    append(out, take_byte(byte));
    return out;
  }
  return take_byte(byte);
}

std::vector<TerminalInput> InputDecoder::pause() {
  if (pending_ > 0) return drop_character();
  if (sequence_ == Sequence::esc) return lone_esc();
  if (sequence_ != Sequence::none) return break_sequence();
  pasting_ = false;  // the end mark of the paste was lost on the way
  return {};
}

void InputDecoder::caught_up() {
  if (sequence_ == Sequence::esc) esc_waited_ = true;
}

std::vector<TerminalInput> InputDecoder::take_byte(std::uint8_t byte) {
  if (byte < 0x20 || byte == 0x7F) return take_control(byte);
  if (byte < 0x80) return character(byte);
  if (charset_ == Charset::locale) return locale_byte(byte);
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

std::vector<TerminalInput> InputDecoder::take_control(std::uint8_t byte) {
  if (byte == 27) {
    sequence_ = Sequence::esc;
    esc_waited_ = false;
    return {};
  }
  // In pasted text a line end or a tab is part of the text, never a key: the field refuses it
  // rather than taking the text as entered.
  if (pasting_) return {refused()};
  switch (byte) {
    case 13:
    case 10:
      return {key(kKeyEnter)};
    case 8:
    case 0x7F:
      return {key(kKeyBackspace)};
    case 9:
      return {key(kKeyTab)};
    case 26: return {{Kind::stop, 0, 0, 0}};
    default: return {key(byte)};  // Ctrl and a letter: the menus ignore it, the fields refuse it
  }
}

std::vector<TerminalInput> InputDecoder::continue_sequence(std::uint8_t byte) {
  std::vector<TerminalInput> out;
  switch (sequence_) {
    case Sequence::none: break;
    case Sequence::esc:
      if (byte == '[' || byte == 'O') {
        sequence_ = byte == '[' ? Sequence::csi : Sequence::ss3;
        bytes_.clear();
        return {};
      }
      sequence_ = Sequence::none;
      if (!esc_waited_ && !pasting_ && byte >= 0x20 && byte < 0x7F) return {key(alt_key(byte))};
      // Esc and a letter typed fast: Esc, then the letter.
      out.push_back(pasting_ ? refused() : key(kKeyEsc));
      append(out, take(byte));
      return out;
    case Sequence::csi:
      if (bytes_.empty() && byte == '[') {
        sequence_ = Sequence::console_key;
        return {};
      }
      if (bytes_.empty() && byte == 'M') {
        sequence_ = Sequence::x10_mouse;
        return {};
      }
      if (byte >= 0x20 && byte <= 0x3F && bytes_.size() < kLongestSequence) {
        bytes_ += static_cast<char>(byte);
        return {};
      }
      if (is_final_byte(byte)) return end_sequence(csi_meaning(bytes_, byte));
      break;
    case Sequence::ss3:
      if (byte >= 0x30 && byte <= 0x3F && bytes_.size() < kLongestSequence) {
        bytes_ += static_cast<char>(byte);
        return {};
      }
      if (is_final_byte(byte)) return end_sequence(ss3_meaning(bytes_, byte));
      break;
    case Sequence::console_key:
      if (is_final_byte(byte)) return end_sequence(console_function_key(byte));
      break;
    case Sequence::x10_mouse:
      // Raw bytes, whatever their values: a button and a cell.
      bytes_ += static_cast<char>(byte);
      if (bytes_.size() < 3) return {};
      return end_sequence(x10_mouse(static_cast<std::uint8_t>(bytes_[0]), static_cast<std::uint8_t>(bytes_[1]),
                                    static_cast<std::uint8_t>(bytes_[2])));
  }
  // A byte that cannot go on with the sequence: the sequence was broken, the byte is taken alone.
  out = break_sequence();
  append(out, take(byte));
  return out;
}

std::vector<TerminalInput> InputDecoder::end_sequence(const SequenceMeaning& meaning) {
  sequence_ = Sequence::none;
  bytes_.clear();
  switch (meaning.kind) {
    case SequenceMeaning::Kind::paste_begin: pasting_ = true; return {};
    case SequenceMeaning::Kind::paste_end: pasting_ = false; return {};
    case SequenceMeaning::Kind::nothing: return {};
    case SequenceMeaning::Kind::mouse_move: return {{Kind::mouse_move, 0, meaning.x, meaning.y}};
    case SequenceMeaning::Kind::key: break;
  }
  // Pasted text holds no keys: a key means the paste's end mark was lost and the user is back.
  pasting_ = false;
  return {{Kind::key, meaning.key, meaning.x, meaning.y}};
}

std::vector<TerminalInput> InputDecoder::break_sequence() {
  const bool bare = bytes_.empty() && (sequence_ == Sequence::csi || sequence_ == Sequence::ss3);
  const char letter = sequence_ == Sequence::csi ? '[' : 'O';
  const bool mouse = sequence_ == Sequence::x10_mouse;
  sequence_ = Sequence::none;
  bytes_.clear();
  // Esc and [ or O alone may well have been typed; anything longer was a key whose sequence was
  // cut, or a mouse report, which says nothing cut.
  if (bare) return {pasting_ ? refused() : key(kKeyEsc), key(static_cast<KeyCode>(letter))};
  if (mouse) return {};
  return {pasting_ ? refused() : key(kKeyUnknown)};
}

std::vector<TerminalInput> InputDecoder::lone_esc() {
  sequence_ = Sequence::none;
  pasting_ = false;  // no paste ends in a lone Esc: the user pressed it
  return {key(kKeyEsc)};
}

std::vector<TerminalInput> InputDecoder::drop_character() {
  pending_ = 0;
  low_ = 0x80;
  high_ = 0xBF;
  state_ = std::mbstate_t{};
  return {refused()};
}

std::vector<TerminalInput> InputDecoder::locale_byte(std::uint8_t byte) {
  const char c = static_cast<char>(byte);
  wchar_t wc = 0;
  const std::size_t n = std::mbrtowc(&wc, &c, 1, &state_);
  if (n == static_cast<std::size_t>(-2)) {
    pending_ = 1;
    return {};
  }
  if (n != static_cast<std::size_t>(-1)) {
    pending_ = 0;
    return character(static_cast<char32_t>(wc));
  }
  // No character: what came before it is refused, and the byte is taken on its own.
  if (pending_ == 0) return drop_character();
  std::vector<TerminalInput> out = drop_character();
  append(out, take_byte(byte));
  return out;
}

std::vector<TerminalInput> InputDecoder::character(char32_t c) const {
  if (const auto cp = unicode_to_cp437(c)) return {key(*cp)};
  return {refused()};
}

}  // namespace tk
