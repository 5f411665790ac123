// The typesetter module: a paper set with Pango on Cairo's PDF surface. Each version starts on an
// odd page, so that a stack printed on both sides parts into the students' sheets, and every page
// has a footer; the answer key comes last, on pages of its own.

#include <cairo-pdf.h>

#include <new>
#include <string>
#include <vector>

#include "paper/paper_module.h"
#include "paper/pdf/answer_key_pages.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/text_layout.h"
#include "paper/pdf/version_pages.h"

namespace paper::pdf {
namespace {

constexpr double kMillimetre = 72 / 25.4;
constexpr double kMargin = 20 * kMillimetre;
// The footer stands in the bottom margin, this far below the body.
constexpr double kFooterGap = 6 * kMillimetre;

struct PageSize {
  double width;
  double height;
};

PageSize page_size(PaperSize size) {
  switch (size) {
    case PaperSize::letter:
      return {8.5 * 72, 11 * 72};
    case PaperSize::a4:
      break;
  }
  return {210 * kMillimetre, 297 * kMillimetre};
}

// A run of pages with a footer of its own: a version, or the answer key.
struct Section {
  std::string label;
  std::vector<Block> blocks;
};

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Empty when fontconfig finds the paper's font itself, not one it would take in its place.
std::string missing_font(PangoFontMap* map, PangoContext* context, const PangoFontDescription* wanted) {
  const std::string problem = std::string("the font ") + kPaperFont +
                              " cannot be found by fontconfig (Debian: sudo apt-get install fonts-dejavu-core)";
  PangoFont* font = pango_font_map_load_font(map, context, wanted);
  if (font == nullptr) return problem;
  const FontDescription found(pango_font_describe(font));
  g_object_unref(font);
  const char* family = pango_font_description_get_family(found.get());
  const char* family_wanted = pango_font_description_get_family(wanted);
  if (family == nullptr || g_ascii_strcasecmp(family, family_wanted) != 0) return problem;
  return {};
}

// title · Version 2 of 20 · Page 1 of 2, below a rule.
void draw_footer(cairo_t* cr, const Setting& setting, const std::string& title, const std::string& label,
                 std::size_t page, std::size_t pages, double y) {
  const PangoFontDescription* font = setting.fonts->small.get();
  horizontal_line(cr, kMargin, y, setting.body_width, 0.4);
  const Layout left = ellipsized_layout(setting.context, title, font, setting.body_width * 0.38);
  const Layout centre = text_layout(setting.context, label, font);
  const Layout right =
      text_layout(setting.context, "Page " + std::to_string(page) + " of " + std::to_string(pages), font);
  show_layout(cr, left.get(), kMargin, y + 3);
  show_layout(cr, centre.get(), kMargin + (setting.body_width - layout_width(centre.get())) / 2, y + 3);
  show_layout(cr, right.get(), kMargin + setting.body_width - layout_width(right.get()), y + 3);
}

TypesetPaper typeset(const Paper& paper) {
  TypesetPaper result;
  const PageSize size = page_size(paper.size);

  // A font map of the paper's own, at the PDF surface's 72 units an inch, without hinting, which
  // has no place in print.
  const FontMap map(pango_cairo_font_map_new());
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map.get()), 72);
  const Context context(pango_font_map_create_context(map.get()));
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context.get(), options);
  cairo_font_options_destroy(options);

  Fonts fonts{FontDescription(pango_font_description_from_string(kPaperFont)),
              FontDescription(pango_font_description_from_string(kPaperFont)),
              FontDescription(pango_font_description_from_string(kPaperFont)),
              FontDescription(pango_font_description_from_string(kPaperFont))};
  pango_font_description_set_weight(fonts.bold.get(), PANGO_WEIGHT_BOLD);
  pango_font_description_set_weight(fonts.title.get(), PANGO_WEIGHT_BOLD);
  pango_font_description_set_size(fonts.title.get(), 16 * PANGO_SCALE);
  pango_font_description_set_size(fonts.small.get(), 9 * PANGO_SCALE);
  result.problem = missing_font(map.get(), context.get(), fonts.text.get());
  if (!result.problem.empty()) return result;

  const Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &result.pdf, size.width, size.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, paper.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "quill");
  const Cairo cr(cairo_create(surface.get()));

  const Setting setting{context.get(), &fonts, size.width - 2 * kMargin, size.height - 2 * kMargin};
  std::vector<Section> sections;
  for (std::size_t v = 0; v < paper.versions.size(); ++v)
    sections.push_back({version_label(v + 1, paper.versions.size()),
                        version_blocks(setting, paper.title, v + 1, paper.versions.size(), paper.versions[v])});
  sections.push_back({kAnswerKeyLabel, answer_key_blocks(setting, paper)});

  for (std::size_t s = 0; s < sections.size(); ++s) {
    const std::vector<PlannedPage> pages = plan_pages(sections[s].blocks, setting.body_height);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (const PlacedBlock& placed : pages[p]) {
        cairo_save(cr.get());
        cairo_translate(cr.get(), kMargin, kMargin);
        placed.block->draw(cr.get(), placed.y);
        cairo_restore(cr.get());
      }
      draw_footer(cr.get(), setting, paper.title, sections[s].label, p + 1, pages.size(),
                  size.height - kMargin + kFooterGap);
      cairo_show_page(cr.get());
    }
    // The next section starts on an odd page: the back of this one's last sheet stays blank.
    if (s + 1 < sections.size() && pages.size() % 2 == 1) cairo_show_page(cr.get());
  }
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    result.pdf.clear();
    result.problem = std::string("the PDF could not be made: ") + cairo_status_to_string(status);
  }
  return result;
}

}  // namespace
}  // namespace paper::pdf

extern "C" __attribute__((visibility("default"))) void quill_typeset_paper(const paper::Paper* paper,
                                                                           const std::function<bool()>* should_stop,
                                                                           paper::TypesetPaper* result) {
  try {
    const paper::pdf::StopWhenAsked stopping(*should_stop);
    *result = paper::pdf::typeset(*paper);
  } catch (const paper::pdf::TypesettingStopped&) {
    result->pdf.clear();
    result->problem = "the typesetting was stopped";
  } catch (const std::bad_alloc&) {
    result->pdf.clear();
    result->problem = "the PDF could not be made: out of memory";
  }
}
