/*
 * Turns a laid-out text into blocks that draw it later, at the height y they are given. The
 * drawing functions share ownership of the layout, so it stays alive as long as a block needs it.
 * A marked text too high for the body is cut at its lines, its element begun by the first block
 * and ended by the last, so these blocks must be drawn in order.
 */
#include "paper/pdf/text_blocks.h"

#include "paper/pdf/structure_tags.h"

namespace paper::pdf {

Block text_block(const Layout& layout, double x, double space_after) {
  Block block;
  block.height = layout_height(layout.get());
  block.space_after = space_after;
  block.draw = [layout, x](cairo_t* cr, double y) { show_layout(cr, layout.get(), x, y); };
  return block;
}

Block marked_block(const Layout& layout, double x, double space_after, const char* tag) {
  Block block = text_block(layout, x, space_after);
  block.draw = [layout, x, tag](cairo_t* cr, double y) {
    // Declared before the drawing, so that its destructor ends the element only after the text is
    // shown.
    const StructureTag marked(cr, tag);
    show_layout(cr, layout.get(), x, y);
  };
  return block;
}

std::vector<Block> marked_blocks(const Layout& layout, double x, double body_height, double space_after,
                                 const char* tag) {
  if (layout_height(layout.get()) <= body_height) return {marked_block(layout, x, space_after, tag)};
  std::vector<Block> blocks = line_blocks(layout, x);
  blocks.back().space_after = space_after;
  blocks.front().draw = [tag, first = blocks.front().draw](cairo_t* cr, double y) {
    begin_tag(cr, tag);
    first(cr, y);
  };
  // A text of a single line is both front and back: this then wraps the wrapper made above, and
  // the block runs begin, draw, end.
  blocks.back().draw = [tag, last = blocks.back().draw](cairo_t* cr, double y) {
    last(cr, y);
    end_tag(cr, tag);
  };
  return blocks;
}

std::vector<Block> line_blocks(const Layout& layout, double x) {
  std::vector<Block> blocks;
  PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const double top = static_cast<double>(logical.y) / PANGO_SCALE;
    const double left = x + static_cast<double>(logical.x) / PANGO_SCALE;
    // Pango measures the baseline from the layout's top; less the line's own top it counts from
    // the block's: 32 - 20 = 12 points.
    const double baseline = static_cast<double>(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE - top;
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    Block block;
    block.height = static_cast<double>(logical.height) / PANGO_SCALE;
    // The line is kept alive by the layout it belongs to, which the block holds.
    block.draw = [layout, line, left, baseline](cairo_t* cr, double y) {
      cairo_move_to(cr, left, y + baseline);
      pango_cairo_show_layout_line(cr, line);
    };
    blocks.push_back(std::move(block));
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return blocks;
}

}  // namespace paper::pdf
