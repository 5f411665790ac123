#pragma once
// The one-line editor: a prompt and an input field, narrower than the longest string it takes
// when needed, in which the text scrolls sideways.

#include <cstdint>
#include <string>
#include <string_view>

#include "colors.h"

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
  // `s` as it came in. In a full field the cursor stands on the last character, and typing
  // there replaces it, so a one-character answer is changed by typing the new one. Row and column count from the current window when SEWINDOWRELATIVE is on.
  void READSTRING(std::string_view prompt, int row, int col, int max_len, int width, std::string& s);
  std::uint16_t GETLASTCOMMAND() const { return last_command_; }

 private:
  const COLORSET& colors_;
  std::uint16_t options_ = 0;
  std::uint16_t last_command_ = 0;
};

}  // namespace tk
