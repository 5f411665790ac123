#pragma once
// A PDF read back by poppler's tools, as a reader's PDF viewer would read it: the text of each
// page, where each word stands, the fonts, the document's facts, its outline and its structure;
// its page labels and its syntax by qpdf. Tools that are not installed fail the test with a
// message that says how to install them; they never pass in silence.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The text of each page as pdftotext reads it; with `layout`, words keep their columns.
::testing::AssertionResult read_pdf_pages(const std::filesystem::path& file, std::vector<std::string>& pages,
                                          bool layout = false);

struct PdfWord {
  std::string text;
  double x_min = 0, y_min = 0, x_max = 0, y_max = 0;  // points from the top left corner
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

// The text's words with one blank between them, whatever lines and columns they were set in.
std::string words_of(const std::string& text);

// The words of each page of the file (read_pdf_pages, then words_of); a file that cannot be read
// fails the test and has no pages.
std::vector<std::string> pdf_page_words(const std::filesystem::path& file);

// Each page's size and words with their boxes (pdftotext -bbox).
::testing::AssertionResult read_pdf_words(const std::filesystem::path& file, std::vector<PdfPage>& pages);

// What pdfinfo says, field by field ("Pages", "Page size", "Title" ...).
::testing::AssertionResult read_pdf_info(const std::filesystem::path& file, std::map<std::string, std::string>& info);

struct PdfFont {
  std::string name;
  bool embedded = false;
};

// The fonts pdffonts lists.
::testing::AssertionResult read_pdf_fonts(const std::filesystem::path& file, std::vector<PdfFont>& fonts);

// The entries of the outline (pdftohtml -xml): each one's title and the page (from 1) it leads to.
struct PdfOutlineEntry {
  std::string title;
  int page = 0;
  bool operator==(const PdfOutlineEntry&) const = default;
};
void PrintTo(const PdfOutlineEntry& entry, std::ostream* os);
::testing::AssertionResult read_pdf_outline(const std::filesystem::path& file, std::vector<PdfOutlineEntry>& outline);

// The structure of a tagged PDF as pdfinfo -struct prints it: an element a line, indented by
// two blanks a level, "(block)" and the like dropped ("Document", "  Sect", "    H1" ...).
::testing::AssertionResult read_pdf_structure(const std::filesystem::path& file, std::vector<std::string>& elements);

// Each page's label, as a viewer shows it and a print dialog takes it (qpdf's page labels, with
// the numbers they count written out: "V1.1", "V1.2" ...); a page without one is its number.
::testing::AssertionResult read_pdf_page_labels(const std::filesystem::path& file, std::vector<std::string>& labels);

// Whether qpdf --check finds the file's syntax and streams sound.
::testing::AssertionResult pdf_syntax_is_sound(const std::filesystem::path& file);

}  // namespace testing_support
