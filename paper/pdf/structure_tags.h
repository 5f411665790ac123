#pragma once
// The structure of a paper's content, which makes it a tagged PDF that a screen reader follows:
// elements that Cairo marks around what is drawn between their beginning and their end.

#include <cairo.h>

namespace paper::pdf {

// A structure element of the document around what is drawn while it lives: a heading ("H1"), a
// paragraph ("P"), a list and its items ("L", "LI"), a table ("Table", "TR", "TH", "TD"). Cairo
// keeps every element of a document until it is finished, so a paper has no more of them than
// its structure needs.
class StructureTag {
 public:
  StructureTag(cairo_t* cr, const char* name);
  ~StructureTag();
  StructureTag(const StructureTag&) = delete;
  StructureTag& operator=(const StructureTag&) = delete;

 private:
  cairo_t* cr_;
  const char* name_;
};

// The same as begin and end, for elements that a page break divides (a list of questions, a
// table), begun where their first block is drawn and ended after their last.
void begin_tag(cairo_t* cr, const char* name);
void end_tag(cairo_t* cr, const char* name);

}  // namespace paper::pdf
