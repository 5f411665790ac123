#include "toolkit/platform/escape_sequences.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tk {
namespace {

using Kind = SequenceMeaning::Kind;

constexpr SequenceMeaning kUnknown{};
constexpr SequenceMeaning kNothing{Kind::nothing, 0, 0, 0};

SequenceMeaning key(KeyCode k) { return {Kind::key, k, 0, 0}; }

// ESC [ n ~ in xterm, the Linux console, screen, tmux and rxvt: Home and End have two numbers each.
constexpr std::array<std::pair<int, KeyCode>, 22> kTildeKeys = {{
    {1, kKeyHome},
    {7, kKeyHome},
    {4, kKeyEnd},
    {8, kKeyEnd},
    {2, kKeyIns},
    {3, kKeyDel},
    {5, kKeyPgUp},
    {6, kKeyPgDn},
    {11, function_key(1)},
    {12, function_key(2)},
    {13, function_key(3)},
    {14, function_key(4)},
    {15, function_key(5)},
    {17, function_key(6)},
    {18, function_key(7)},
    {19, function_key(8)},
    {20, function_key(9)},
    {21, function_key(10)},
    {23, kKeyF11},
    {24, kKeyF12},
    {200, 0},
    {201, 0},
}};

// The keys whose sequence ends in a letter, after ESC [ or ESC O.
std::optional<KeyCode> letter_key(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    default: return std::nullopt;
  }
}

constexpr int kDefault = -1;

// The numbers of a parameter string such as "1;5", an empty one standing for its default; none
// when the string holds anything else (a private marker, an intermediate byte).
std::optional<std::vector<int>> numbers(std::string_view parameters) {
  std::vector<int> out{kDefault};
  for (const char c : parameters) {
    if (c == ';') {
      out.push_back(kDefault);
    } else if (c >= '0' && c <= '9') {
      int& n = out.back();
      n = std::min((n == kDefault ? 0 : n) * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// A button code of the terminal's mouse reports: the low bits the button, 32 for motion, 64 for
// the wheel; 4, 8 and 16 are Shift, Alt and Ctrl, which change nothing here.
SequenceMeaning mouse(int code, int x, int y, bool pressed) {
  if (x < 1 || y < 1 || code < 0 || (code & 128)) return kNothing;
  if (code & 32) return {Kind::mouse_move, 0, x, y};
  if (code & 64) {
    if ((code & 3) > 1) return kNothing;  // the wheel tilted sideways
    return {Kind::key, (code & 3) == 0 ? kMouseWheelUp : kMouseWheelDown, x, y};
  }
  if (!pressed) return kNothing;
  if ((code & 3) == 0) return {Kind::key, MOUSELFT, x, y};
  if ((code & 3) == 2) return {Kind::key, MOUSERT, x, y};
  return kNothing;
}

}  // namespace

SequenceMeaning csi_meaning(std::string_view parameters, std::uint8_t final_byte) {
  // The mouse reports terminals send when asked for reports without a limit on the cell.
  if (parameters.starts_with('<') && (final_byte == 'M' || final_byte == 'm')) {
    const auto n = numbers(parameters.substr(1));
    if (!n || n->size() != 3) return kNothing;
    return mouse((*n)[0], (*n)[1], (*n)[2], final_byte == 'M');
  }
  const auto n = numbers(parameters);
  if (!n || n->size() > 2) return kUnknown;
  const int first = (*n)[0];
  // A second number is the modifier: 1 (or none) for a key pressed alone.
  const int modifier = n->size() == 2 ? (*n)[1] : kDefault;
  if (final_byte == '~') {
    for (const auto& [number, k] : kTildeKeys) {
      if (number != first) continue;
      if (number == 200) return {Kind::paste_begin, 0, 0, 0};
      if (number == 201) return {Kind::paste_end, 0, 0, 0};
      return modifier == kDefault || modifier == 1 ? key(k) : kUnknown;
    }
    return kUnknown;
  }
  if (first != kDefault && first != 1) return kUnknown;
  if (modifier != kDefault && modifier != 1) return kUnknown;
  if (final_byte == 'Z' && n->size() == 1) return key(kKeyShiftTab);
  if (const auto k = letter_key(final_byte)) return key(*k);
  return kUnknown;
}

SequenceMeaning ss3_meaning(std::string_view parameters, std::uint8_t final_byte) {
  // Some terminals give a modifier here, as ESC O 2 P or ESC O 1;2 P for Shift-F1.
  const auto n = numbers(parameters);
  if (!n || std::any_of(n->begin(), n->end(), [](int v) { return v != kDefault && v != 1; })) return kUnknown;
  if (final_byte >= 'P' && final_byte <= 'S') return key(function_key(final_byte - 'P' + 1));
  if (const auto k = letter_key(final_byte)) return key(*k);
  return kUnknown;
}

SequenceMeaning console_function_key(std::uint8_t letter) {
  if (letter >= 'A' && letter <= 'E') return key(function_key(letter - 'A' + 1));
  return kUnknown;
}

SequenceMeaning x10_mouse(std::uint8_t button, std::uint8_t column, std::uint8_t row) {
  const int code = button - 32;
  // Its low bits are 3 for a release, which does not say which button it was.
  return mouse(code, column - 32, row - 32, (code & 3) != 3);
}

}  // namespace tk
