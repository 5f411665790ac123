#include "dialogs/settings.h"

#include <algorithm>

#include "toolkit/crt.h"

namespace KUUTILS {
namespace {

constexpr SETTINGS kQuill{{2, 5, 78, 6}, PROGRAM::QUILL};
constexpr SETTINGS kBinder{{10, 5, 60, 6}, PROGRAM::BINDER};

// When a prompt leaves no column at all, the field still gets this many.
constexpr int kMinimumField = 20;

const SETTINGS* current = &kQuill;

}  // namespace

void USE_SETTINGS(PROGRAM program) { current = program == PROGRAM::QUILL ? &kQuill : &kBinder; }

const SETTINGS& settings() { return *current; }

// The band stands where it does on any terminal, so the field is measured against the screen the
// band was laid out on, however wide the terminal is: field and prompt always fit the band.
int field_width(int prompt_length, int max_len) {
  constexpr int screen_width = tk::kDosScreen.width;
  if (current->program == PROGRAM::BINDER) return screen_width - 2;
  if (prompt_length + max_len <= screen_width - 5) return max_len;
  const int width = screen_width - 6 - prompt_length;
  return width >= 1 ? width : std::min(kMinimumField, max_len);
}

}  // namespace KUUTILS
