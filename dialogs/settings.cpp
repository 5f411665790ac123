#include "settings.h"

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

int field_width(int prompt_length, int max_len) {
  if (current->program == PROGRAM::BINDER) return tk::CURRENTWIDTH() - 2;
  if (prompt_length + max_len <= tk::SCREENWIDTH() - 5) return max_len;
  const int width = tk::SCREENWIDTH() - 6 - prompt_length;
  return width >= 1 ? width : std::min(kMinimumField, max_len);
}

}  // namespace KUUTILS
