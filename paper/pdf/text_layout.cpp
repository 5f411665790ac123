#include "paper/pdf/text_layout.h"

namespace paper::pdf {

Layout text_layout(PangoContext* context, std::string_view text, const PangoFontDescription* font, double width) {
  Layout layout(pango_layout_new(context), g_object_unref);
  pango_layout_set_font_description(layout.get(), font);
  if (width > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  // Plain text, never markup: a question may well hold < and &.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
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
