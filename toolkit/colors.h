#pragma once
// Colour sets: for each screen element a DOS attribute (background in the high nibble, foreground
// in the low) for colour displays and one for monochrome displays.

#include <cstdint>

namespace tk {

struct COLORSET {
  std::uint8_t TEXTCOLOR, TEXTMONO;
  std::uint8_t CTRLCOLOR, CTRLMONO;
  std::uint8_t FRAMECOLOR, FRAMEMONO;
  std::uint8_t HEADERCOLOR, HEADERMONO;
  std::uint8_t SHADOWCOLOR, SHADOWMONO;
  std::uint8_t HIGHLIGHTCOLOR, HIGHLIGHTMONO;
  std::uint8_t PROMPTCOLOR, PROMPTMONO;
  std::uint8_t SELPROMPTCOLOR, SELPROMPTMONO;
  std::uint8_t PROPROMPTCOLOR, PROPROMPTMONO;
  std::uint8_t FIELDCOLOR, FIELDMONO;
  std::uint8_t SELFIELDCOLOR, SELFIELDMONO;
  std::uint8_t PROFIELDCOLOR, PROFIELDMONO;
  std::uint8_t SCROLLBARCOLOR, SCROLLBARMONO;
  std::uint8_t SLIDERCOLOR, SLIDERMONO;
  std::uint8_t HOTSPOTCOLOR, HOTSPOTMONO;
  std::uint8_t BLOCKCOLOR, BLOCKMONO;
  std::uint8_t MARKERCOLOR, MARKERMONO;
  std::uint8_t DELIMCOLOR, DELIMMONO;
  std::uint8_t SELDELIMCOLOR, SELDELIMMONO;
  std::uint8_t PRODELIMCOLOR, PRODELIMMONO;
  std::uint8_t SELITEMCOLOR, SELITEMMONO;
  std::uint8_t PROITEMCOLOR, PROITEMMONO;
  std::uint8_t HIGHITEMCOLOR, HIGHITEMMONO;
  std::uint8_t ALTITEMCOLOR, ALTITEMMONO;
  std::uint8_t ALTSELITEMCOLOR, ALTSELITEMMONO;
  std::uint8_t FLEXAHELPCOLOR, FLEXAHELPMONO;
  std::uint8_t FLEXBHELPCOLOR, FLEXBHELPMONO;
  std::uint8_t FLEXCHELPCOLOR, FLEXCHELPMONO;
  std::uint8_t UNSELXREFCOLOR, UNSELXREFMONO;
  std::uint8_t SELXREFCOLOR, SELXREFMONO;
  std::uint8_t MOUSECOLOR, MOUSEMONO;
};

// The toolkit's own colours, for windows whose callers name no set of their own.
extern const COLORSET DEFAULTCOLORSET;

// The attribute for the display in use: `mono` when the terminal shows no colours.
std::uint8_t COLORMONO(std::uint8_t color, std::uint8_t mono);

}  // namespace tk
