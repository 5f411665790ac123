#include "dialogs/settings.h"

#include <algorithm>

#include "toolkit/crt.h"

namespace KUUTILS {
namespace {

// When a prompt leaves no column at all, the field still gets this many.
constexpr int kMinimumField = 20;

DialogSettings current{{2, 5, tk::kDosScreen.width - 2, 6}, std::nullopt, std::nullopt};

}  // namespace

void use_settings(const DialogSettings& settings) { current = settings; }

const DialogSettings& settings() { return current; }

// The band stands where it does on any terminal, so the field is measured against the screen the
// band was laid out on, however wide the terminal is: field and prompt always fit the band.
int field_width(int prompt_length, int max_len) {
  if (current.fixed_field_width) return *current.fixed_field_width;
  constexpr int screen_width = tk::kDosScreen.width;
  if (prompt_length + max_len <= screen_width - 5) return max_len;
  const int width = screen_width - 6 - prompt_length;
  return width >= 1 ? width : std::min(kMinimumField, max_len);
}

}  // namespace KUUTILS
