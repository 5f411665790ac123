/*
 * Begins and ends PDF structure elements through Cairo, keeping the name's pointer, whose text
 * must outlive the tag.
 */
#include "paper/pdf/structure_tags.h"

namespace paper::pdf {

StructureTag::StructureTag(cairo_t* cr, const char* name) : cr_(cr), name_(name) { begin_tag(cr, name); }

StructureTag::~StructureTag() { end_tag(cr_, name_); }

void begin_tag(cairo_t* cr, const char* name) { cairo_tag_begin(cr, name, ""); }

void end_tag(cairo_t* cr, const char* name) { cairo_tag_end(cr, name); }

}  // namespace paper::pdf
