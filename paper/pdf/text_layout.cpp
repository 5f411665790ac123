#include "paper/pdf/text_layout.h"

#include <string>

namespace paper::pdf {
namespace {

// Pango looks for where to break a word wider than the line all along the word again for every
// line it fills: a word this long is given a place to break after every so many letters.
constexpr std::size_t kLongestUnbrokenRun = 32;
// A zero-width space: a place to break that shows nothing.
constexpr std::string_view kBreakHere = "\u200B";
// More characters than a line of any width a paper has could show.
constexpr std::size_t kMostOnALine = 1000;

// One paper is typeset at a time.
const std::function<bool()>* stop_asked = nullptr;

void stop_if_asked() {
  if (stop_asked != nullptr && *stop_asked && (*stop_asked)()) throw TypesettingStopped{};
}

bool starts_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
bool breaks_here(char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '-'; }

// `text` with a place to break in every run of more than kLongestUnbrokenRun characters without
// one; the text itself when it has none.
std::string with_places_to_break(std::string_view text) {
  std::string broken;
  std::size_t run = 0;
  for (const char byte : text) {
    if (starts_character(byte)) {
      if (run == kLongestUnbrokenRun) {
        broken += kBreakHere;
        run = 0;
      }
      run = breaks_here(byte) ? 0 : run + 1;
    }
    broken += byte;
  }
  return broken;
}

Layout laid_out(PangoContext* context, std::string_view text, const PangoFontDescription* font) {
  stop_if_asked();
  Layout layout(pango_layout_new(context), g_object_unref);
  pango_layout_set_font_description(layout.get(), font);
  // Plain text, never markup: a question may well hold < and &.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

StopWhenAsked::StopWhenAsked(const std::function<bool()>& should_stop) { stop_asked = &should_stop; }

StopWhenAsked::~StopWhenAsked() { stop_asked = nullptr; }

Layout text_layout(PangoContext* context, std::string_view text, const PangoFontDescription* font, double width) {
  if (width <= 0) return laid_out(context, text, font);
  const Layout layout = laid_out(context, with_places_to_break(text), font);
  pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  return layout;
}

Layout ellipsized_layout(PangoContext* context, std::string_view text, const PangoFontDescription* font,
                         double width) {
  std::size_t characters = 0, end = 0;
  while (end < text.size() && !(starts_character(text[end]) && characters++ == kMostOnALine)) ++end;
  const Layout layout = laid_out(context, text.substr(0, end), font);
  pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  return layout;
}

double line_height(PangoContext* context, const PangoFontDescription* font) {
  return layout_height(text_layout(context, "X", font).get());
}

double layout_height(PangoLayout* layout) {
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  return static_cast<double>(height) / PANGO_SCALE;
}

double layout_width(PangoLayout* layout) {
  int width = 0, height = 0;
  pango_layout_get_size(layout, &width, &height);
  return static_cast<double>(width) / PANGO_SCALE;
}

void show_layout(cairo_t* cr, PangoLayout* layout, double x, double y) {
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

void horizontal_line(cairo_t* cr, double x, double y, double width, double thickness) {
  cairo_save(cr);
  cairo_set_line_width(cr, thickness);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + width, y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void square(cairo_t* cr, double x, double y, double side, double thickness) {
  cairo_save(cr);
  cairo_set_line_width(cr, thickness);
  cairo_rectangle(cr, x, y, side, side);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace paper::pdf
