// The typesetter module: a paper set with Pango on Cairo's PDF surface, written as it is set, a
// page at a time. Every version has as many pages as the longest needs, and starts on an odd page
// unless the paper is single-sided, so that a stack printed on both sides parts into the
// students' sheets by a fixed count; every page has a footer; the answer key comes last, on pages
// of its own, or in a PDF of its own.

#include <algorithm>
#include <functional>
#include <new>
#include <string>

#include "paper/paper_module.h"
#include "paper/pdf/answer_key_pages.h"
#include "paper/pdf/page_plan.h"
#include "paper/pdf/pdf_document.h"
#include "paper/pdf/text_layout.h"
#include "paper/pdf/version_pages.h"

namespace paper::pdf {
namespace {

constexpr double kMillimetre = 72 / 25.4;
constexpr double kMargin = 20 * kMillimetre;
// The footer stands in the bottom margin, this far below the body; a page's running head in the
// top margin, this far above it.
constexpr double kFooterGap = 6 * kMillimetre;
constexpr double kHeadGap = 5 * kMillimetre;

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

// A run of pages of one document with a footer of its own: a version, or the answer key.
struct Section {
  std::string footer;   // "Version 3 of 20"
  std::string outline;  // "Version 3"
  std::string label;    // what a page's label begins with: "V3." for "V3.1", "V3.2" ...
  // As many pages as it is to have, at least as many as it takes; and whether it is to end on an
  // even page, a blank one after it where needed, so that the next starts on the front of a sheet.
  std::size_t pages = 1;
  bool even = false;
  // Its blocks, in order, and the head of each page after the first (none for no head).
  std::function<void(PagePlanner& planner)> blocks;
  std::function<void(cairo_t* cr, double x, double y)> running_head;
};

class Typesetter {
 public:
  Typesetter(const Paper& paper, const Setting& setting, double page_height)
      : paper_(paper), setting_(setting), height_(page_height) {}

  // How many pages the blocks of a section take.
  std::size_t pages_of(const std::function<void(PagePlanner& planner)>& blocks) const {
    return count_pages(setting_.body_height, blocks);
  }

  // Draws the section's pages into `document`, each page once it is planned.
  void draw(PdfDocument& document, const Section& section) const {
    cairo_t* cr = document.cr();
    document.add_outline(section.outline);
    const auto finish_page = [&](std::size_t page) {
      if (page > 1 && section.running_head) section.running_head(cr, kMargin, kMargin - kHeadGap);
      draw_footer(cr, section.footer, page, section.pages);
      document.end_page(section.label + std::to_string(page));
    };
    PagePlanner planner(setting_.body_height, [&](const PlannedPage& page, std::size_t number) {
      for (const PlacedBlock& placed : page) {
        cairo_save(cr);
        cairo_translate(cr, kMargin, kMargin);
        (placed.again && placed.block->draw_again ? placed.block->draw_again : placed.block->draw)(cr, placed.y);
        cairo_restore(cr);
      }
      finish_page(number);
    });
    section.blocks(planner);
    // The pages it does not fill are there all the same, headed and numbered, room to work.
    for (std::size_t page = planner.finish() + 1; page <= section.pages; ++page) finish_page(page);
    if (section.even && section.pages % 2 == 1) document.end_page(section.label + std::to_string(section.pages + 1));
  }

 private:
  // title · Version 2 of 20 · Page 1 of 2, below a rule.
  void draw_footer(cairo_t* cr, const std::string& label, std::size_t page, std::size_t pages) const {
    const PangoFontDescription* font = setting_.fonts->small.get();
    const double y = height_ - kMargin + kFooterGap;
    horizontal_line(cr, kMargin, y, setting_.body_width, 0.4);
    const Layout left = ellipsized_layout(setting_.context, paper_.title, font, setting_.body_width * 0.38);
    const Layout centre = text_layout(setting_.context, label, font);
    const Layout right =
        text_layout(setting_.context, "Page " + std::to_string(page) + " of " + std::to_string(pages), font);
    show_layout(cr, left.get(), kMargin, y + 3);
    show_layout(cr, centre.get(), kMargin + (setting_.body_width - layout_width(centre.get())) / 2, y + 3);
    show_layout(cr, right.get(), kMargin + setting_.body_width - layout_width(right.get()), y + 3);
  }

  const Paper& paper_;
  const Setting& setting_;
  double height_;
};

std::string typeset(Paper& paper, const PdfWriter& versions_out, const PdfWriter* key_out) {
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

  const auto font = [](int points, PangoWeight weight) {
    FontDescription description(pango_font_description_from_string(kPaperFont));
    if (points != 0) pango_font_description_set_size(description.get(), points * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), weight);
    return description;
  };
  const Fonts fonts{font(0, PANGO_WEIGHT_NORMAL), font(0, PANGO_WEIGHT_BOLD), font(16, PANGO_WEIGHT_BOLD),
                    font(9, PANGO_WEIGHT_NORMAL), font(10, PANGO_WEIGHT_NORMAL), font(10, PANGO_WEIGHT_BOLD)};
  if (std::string problem = missing_font(map.get(), context.get(), fonts.text.get()); !problem.empty()) return problem;

  const Setting setting{context.get(), &fonts, size.width - 2 * kMargin, size.height - 2 * kMargin};
  const Typesetter typesetter(paper, setting, size.height);
  const VersionPages versions(setting, paper);
  const AnswerKeyPages key(setting, paper);

  // Every version gets as many pages as the longest takes: its pages are planned once to count
  // them, and set only then, so that no version's pages are held while another's are counted.
  std::size_t version_pages = 1;
  for (std::size_t v = 1; v <= paper.versions.size(); ++v)
    version_pages = std::max(
        version_pages, typesetter.pages_of([&](PagePlanner& planner) { versions.add_blocks(v, planner); }));
  const auto key_blocks = [&](PagePlanner& planner) { key.add_blocks(planner); };
  Section key_section{kAnswerKeyLabel, kAnswerKeyLabel, "Key.", typesetter.pages_of(key_blocks), false, key_blocks,
                      nullptr};

  PdfDocument document(versions_out, size.width, size.height, paper.title, paper.created);
  for (std::size_t v = 1; v <= paper.versions.size() && !document.failed(); ++v) {
    typesetter.draw(document,
                    {version_label(v, paper.versions.size()), "Version " + std::to_string(v),
                     "V" + std::to_string(v) + ".", version_pages, !paper.single_sided,
                     [&, v](PagePlanner& planner) { versions.add_blocks(v, planner); },
                     [&, v](cairo_t* cr, double x, double y) { versions.draw_running_head(cr, v, x, y); }});
    // The key needs no text of a version.
    for (PaperQuestion& question : paper.versions[v - 1].questions) std::string().swap(question.text);
  }
  if (key_out == nullptr) {
    if (!document.failed()) typesetter.draw(document, key_section);
    return document.finish();
  }
  std::string problem = document.finish();
  PdfDocument key_document(*key_out, size.width, size.height, std::string(kAnswerKeyLabel) + ": " + paper.title,
                           paper.created);
  typesetter.draw(key_document, key_section);
  const std::string key_problem = key_document.finish();
  return problem.empty() ? key_problem : problem;
}

}  // namespace
}  // namespace paper::pdf

extern "C" __attribute__((visibility("default"))) void quill_typeset_paper(paper::Paper* paper,
                                                                           const paper::PdfWriter* versions,
                                                                           const paper::PdfWriter* key,
                                                                           const std::function<bool()>* should_stop,
                                                                           std::string* problem) {
  try {
    const paper::pdf::StopWhenAsked stopping(*should_stop);
    *problem = paper::pdf::typeset(*paper, *versions, key);
  } catch (const paper::pdf::TypesettingStopped&) {
    *problem = "the typesetting was stopped";
  } catch (const std::bad_alloc&) {
    *problem = "the PDF could not be made: out of memory";
  }
}
