#pragma once
// What a program chooses of how the dialogs look and behave: where the popup band stands, how wide
// the input field of a string entry is, and where a full field says so.

#include <cstdint>
#include <optional>

#include "toolkit/platform/screen.h"

namespace KUUTILS {

struct DialogSettings {
  // The interior of the popup band.
  tk::Rect band;
  // The width of POPUPGETSTRING's input field whatever the prompt and MAXLEN; a field wider than
  // the band runs past its border. None: MAXLEN where the field fits beside the prompt on the
  // screen the band is laid out on, else what is left there, and a prompt too long for the band
  // gives up its end to the field.
  std::optional<int> fixed_field_width;
  // Where an input field that refuses a character for its length says how many it holds ("This
  // field holds 100 characters") until the next key: the row (on a screen of fewer rows, its last)
  // in these colours. None: the bell alone says it, where windows stand over every free row.
  struct FieldNote {
    int row;
    std::uint8_t color;
    std::uint8_t mono;
  };
  std::optional<FieldNote> full_field_note;
};

// Chooses the settings the dialogs follow; each program's main chooses its own once. Until then
// the band stands across the whole screen and the field fits beside the prompt.
void use_settings(const DialogSettings& settings);
const DialogSettings& settings();

// The field width POPUPGETSTRING gives an entry with this prompt (its leading blank included).
int field_width(int prompt_length, int max_len);

}  // namespace KUUTILS
