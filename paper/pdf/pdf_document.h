#pragma once
// One PDF file of a paper on Cairo's PDF surface: its bytes handed to a writer as Cairo makes
// them, its metadata, its pages with their labels, the outline a viewer jumps by, and the
// structure of its content (a tagged PDF), which a screen reader follows.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "paper/paper_typesetting.h"
#include "paper/pdf/text_layout.h"

namespace paper::pdf {

class PdfDocument {
 public:
  // A document of pages `width` x `height` points written to `writer`, which must outlive it,
  // titled `title`, created at `created` (seconds since 1970, UTC) or, without it, now. The whole
  // document is marked as one structure element, Document.
  PdfDocument(const PdfWriter& writer, double width, double height, const std::string& title,
              std::optional<std::int64_t> created);
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  cairo_t* cr() const { return cr_.get(); }
  // Whether its writer took no more: the rest of it goes nowhere.
  bool failed() const { return failed_; }
  // The number (from 1) of the page being drawn.
  std::size_t page() const { return pages_ + 1; }
  // An entry of the outline at the top level that leads to the page being drawn.
  void add_outline(const std::string& name);
  // Ends the page being drawn, labelled `label` ("V3.1" is page 1 of version 3 for the viewer and
  // the print dialog).
  void end_page(const std::string& label);
  // Ends the document; why it could not be made, or empty.
  std::string finish();

 private:
  // Cairo's write function: hands the bytes to the document's writer.
  static cairo_status_t write_bytes(void* document, const unsigned char* data, unsigned int length);

  const PdfWriter& writer_;
  bool failed_ = false;
  Surface surface_;
  Cairo cr_;
  std::size_t pages_ = 0;
};

}  // namespace paper::pdf
