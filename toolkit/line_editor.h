#pragma once
// The one-line editor: a prompt and an input field, narrower than the longest string it takes
// when needed, in which the text scrolls sideways.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/colors.h"
#include "toolkit/key_table.h"

namespace tk {

inline constexpr std::uint16_t SEWINDOWRELATIVE = 0x0001;
inline constexpr std::uint16_t SEMAPCTRLS = 0x0002;
inline constexpr std::uint16_t SEFORCEUPPER = 0x0004;
inline constexpr std::uint16_t SETRIMBLANKS = 0x0008;

class SIMPLELINEEDITOR {
 public:
  explicit SIMPLELINEEDITOR(const COLORSET& colors) : colors_(colors) {}
  void SEOPTIONSON(std::uint16_t options) { options_ |= options; }
  void SEOPTIONSOFF(std::uint16_t options) { options_ &= static_cast<std::uint16_t>(~options); }

  // Edits `s` in a field of `width` cells after `prompt`, taking at most `max_len` characters.
  // Enter (or the left mouse button) keeps the edited text; Esc (or the right button) leaves
  // `s` as it came in. A full field refuses more with the bell; a text that comes in longer than
  // `max_len` is kept whole, and typing is refused until it fits. Only a one-character field takes
  // a typed character over the one there, wherever the cursor was put, so that such an answer is
  // changed by typing the new one. The text scrolls sideways so that the cursor is always in view.
  // Row and column count from the current window when SEWINDOWRELATIVE is on.
  void READSTRING(std::string_view prompt, int row, int col, int max_len, int width, std::string& s);
  std::uint16_t GETLASTCOMMAND() const { return last_command_; }
  std::vector<KeyCode> taken_keys() const { return key_table().keys(); }
  // Told, after the bell, of each character refused because the field holds `max_len` already.
  void on_full(std::function<void(int max_len)> told) { on_full_ = std::move(told); }

 private:
  enum class Action { left, right, home, end, erase_before, erase_at, accept, give_back, type };
  static KeyTable<Action> key_table();

  const COLORSET& colors_;
  std::uint16_t options_ = 0;
  std::uint16_t last_command_ = 0;
  std::function<void(int max_len)> on_full_;
};

}  // namespace tk
