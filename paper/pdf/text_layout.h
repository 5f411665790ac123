#pragma once
// Cairo's and Pango's objects held by owners that free them, and paragraphs of text laid out in
// points (one unit of Cairo's PDF surface).

#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <string_view>

namespace paper::pdf {

template <auto free_function>
struct Freeing {
  template <typename T>
  void operator()(T* object) const {
    free_function(object);
  }
};

using Surface = std::unique_ptr<cairo_surface_t, Freeing<cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Freeing<cairo_destroy>>;
using FontDescription = std::unique_ptr<PangoFontDescription, Freeing<pango_font_description_free>>;
// Shared: a layout is drawn by the block that holds it, whenever its page is drawn.
using Layout = std::shared_ptr<PangoLayout>;
using Context = std::unique_ptr<PangoContext, Freeing<g_object_unref>>;
using FontMap = std::unique_ptr<PangoFontMap, Freeing<g_object_unref>>;

// The fonts the paper is set in: its text in the paper's font, and the kinds of text around it;
// the answer key's table a little smaller, so that nine questions' answers fit a row.
struct Fonts {
  FontDescription text;
  FontDescription bold;
  FontDescription title;
  FontDescription small;
  FontDescription table;
  FontDescription table_bold;
};

// What the pages of a paper are set with: the layouts' context, the fonts, and the width and
// height of a page's body (the page within its margins, above the footer).
struct Setting {
  PangoContext* context;
  const Fonts* fonts;
  double body_width;
  double body_height;
};

// Thrown out of the layout functions once the typesetting was asked to stop.
struct TypesettingStopped {};

// While it lives, every layout made asks `should_stop` first, and throws TypesettingStopped when
// it says so: a paper makes layouts all along, for every version and every page, so that a request
// to end the program takes effect at once.
class StopWhenAsked {
 public:
  explicit StopWhenAsked(const std::function<bool()>& should_stop);
  ~StopWhenAsked();
  StopWhenAsked(const StopWhenAsked&) = delete;
  StopWhenAsked& operator=(const StopWhenAsked&) = delete;
};

// `text` laid out in `font`, wrapped at word boundaries (inside a word only where a word is wider
// than the line) to `width` points, or on one line when `width` is 0. A word of many letters is
// given places to break between them, so that it is laid out in a time that grows with its length,
// not with its square.
Layout text_layout(PangoContext* context, std::string_view text, const PangoFontDescription* font, double width = 0);

// `text` on one line of `width` points, cut with an ellipsis where it is longer; only as much of
// it is laid out as a line could ever show.
Layout ellipsized_layout(PangoContext* context, std::string_view text, const PangoFontDescription* font, double width);

// The height of one line of text in `font`.
double line_height(PangoContext* context, const PangoFontDescription* font);

// The layout's height and width in points, as it takes space on the page.
double layout_height(PangoLayout* layout);
double layout_width(PangoLayout* layout);

// Draws the layout with its top left corner at x, y.
void show_layout(cairo_t* cr, PangoLayout* layout, double x, double y);

// A horizontal line `thickness` points thick and `width` long from x at height y: a rule, or a
// line to write on.
void horizontal_line(cairo_t* cr, double x, double y, double width, double thickness);

// The outline of a square of `side` points, its top left corner at x, y: a box to tick.
void square(cairo_t* cr, double x, double y, double side, double thickness);

}  // namespace paper::pdf
