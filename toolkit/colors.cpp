#include "toolkit/colors.h"

#include "toolkit/crt.h"

namespace tk {

const COLORSET DEFAULTCOLORSET = {
    0x1E, 0x07,  // text
    0x1F, 0x0F,  // control characters
    0x13, 0x07,  // frame
    0x3F, 0x70,  // header
    0x08, 0x0F,  // shadow
    0x4F, 0x70,  // highlight
    0x1B, 0x07,  // prompt
    0x1F, 0x0F,  // selected prompt
    0x17, 0x07,  // protected prompt
    0x1E, 0x07,  // field
    0x3F, 0x70,  // selected field
    0x17, 0x07,  // protected field
    0x13, 0x07,  // scroll bar
    0x3F, 0x70,  // slider
    0x30, 0x70,  // hot spot
    0x3E, 0x0F,  // block
    0x5F, 0x70,  // marker
    0x1B, 0x0F,  // delimiter
    0x1F, 0x0F,  // selected delimiter
    0x17, 0x07,  // protected delimiter
    0x3F, 0x70,  // selected item
    0x17, 0x07,  // protected item
    0x1F, 0x0F,  // hot letter of an item
    0x1F, 0x0F,  // alternate item
    0x3E, 0x70,  // alternate selected item
    0x1F, 0x0F,  // help A
    0x1F, 0x0F,  // help B
    0x1B, 0x70,  // help C
    0x1E, 0x09,  // unselected cross-reference
    0x5F, 0x70,  // selected cross-reference
    0x4F, 0x70,  // mouse cursor
};

std::uint8_t COLORMONO(std::uint8_t color, std::uint8_t mono) { return crt_is_mono() ? mono : color; }

}  // namespace tk
