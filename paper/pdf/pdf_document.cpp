#include "paper/pdf/pdf_document.h"

#include <cairo-pdf.h>

#include <ctime>
#include <new>
#include <string_view>

namespace paper::pdf {
namespace {

constexpr const char* kDocumentTag = "Document";


// "2024-09-02T08:30:00Z", the form Cairo takes a date in.
std::string iso_date(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

PdfDocument::PdfDocument(const PdfWriter& writer, double width, double height, const std::string& title,
                         std::optional<std::int64_t> created)
    : writer_(writer),
      surface_(cairo_pdf_surface_create_for_stream(write_bytes, this, width, height)),
      cr_(cairo_create(surface_.get())) {
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "quill");
  if (created)
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATE_DATE, iso_date(*created).c_str());
  cairo_tag_begin(cr_.get(), kDocumentTag, "");
}

cairo_status_t PdfDocument::write_bytes(void* document, const unsigned char* data, unsigned int length) {
  // Cairo is never told of a writer that took no more: the PDF surface of Cairo 1.16 crashes when
  // it finishes a tagged document after a write error. What follows goes nowhere, and the
  // typesetter stops at the next page.
  auto& self = *static_cast<PdfDocument*>(document);
  if (self.failed_) return CAIRO_STATUS_SUCCESS;
  try {
    self.failed_ = !self.writer_(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (const std::bad_alloc&) {
    self.failed_ = true;
  }
  return CAIRO_STATUS_SUCCESS;
}

void PdfDocument::add_outline(const std::string& name) {
  const std::string destination = "page=" + std::to_string(page());
  cairo_pdf_surface_add_outline(surface_.get(), CAIRO_PDF_OUTLINE_ROOT, name.c_str(), destination.c_str(),
                                static_cast<cairo_pdf_outline_flags_t>(0));
}

void PdfDocument::end_page(const std::string& label) {
  cairo_pdf_surface_set_page_label(surface_.get(), label.c_str());
  cairo_show_page(cr_.get());
  ++pages_;
}

std::string PdfDocument::finish() {
  cairo_tag_end(cr_.get(), kDocumentTag);
  cairo_surface_finish(surface_.get());
  if (const cairo_status_t status = cairo_surface_status(surface_.get()); status != CAIRO_STATUS_SUCCESS)
    return std::string("the PDF could not be made: ") + cairo_status_to_string(status);
  if (failed_) return "the PDF could not be written";
  return {};
}

}  // namespace paper::pdf
