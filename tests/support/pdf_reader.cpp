/*
 * Runs command-line PDF tools as child processes and turns the text, HTML, XML or JSON they print
 * into plain values for tests to compare. The readers share one path: run_tool starts the program
 * and turns a failed start or a non-zero exit into an assertion failure, then the reader takes the
 * captured output apart by lines or with a regular expression. A reader clears the caller's
 * container only after its tools have succeeded, so a tool's failure leaves the old contents
 * there. Output that was read but has an unexpected form can still fail halfway, with the
 * container partly filled.
 */
#include "tests/support/pdf_reader.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

namespace testing_support {
namespace {

// Runs a tool of `package`; a failure names what to install or what the tool said.
::testing::AssertionResult run_tool(const std::vector<std::string>& argv, const char* package, std::string& out) {
  ProcessResult result;
  // run_process throws std::runtime_error when the program cannot be started, which is told apart
  // here from a tool that ran and failed.
  try {
    result = run_process(argv);
  } catch (const std::runtime_error&) {
    return ::testing::AssertionFailure() << argv[0] << " is not installed: run scripts/install-deps --tests "
                                         << "(Debian package " << package << ")";
  }
  if (result.exit_status != 0)
    return ::testing::AssertionFailure() << argv[0] << " could not read " << argv.back() << " (exit "
                                         << result.exit_status << "): " << result.err;
  // Reached only with exit status 0; on the failures above `out` stays as the caller had it.
  out = std::move(result.out);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult run_poppler(const std::vector<std::string>& argv, std::string& out) {
  return run_tool(argv, "poppler-utils", out);
}

std::string unescaped(std::string text) {
  // &amp;amp; has to come last: "&amp;amp;lt;" stands for the text "&amp;lt;", and decoding the
  // ampersand first would turn it into "<".
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
                                          {"&amp;", "&"}}) {
    // The search goes on behind the character just put in, so an ampersand that was decoded does
    // not become part of another match.
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += std::string(character).size())
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

}  // namespace

::testing::AssertionResult read_pdf_pages(const std::filesystem::path& file, std::vector<std::string>& pages,
                                          bool layout) {
  std::vector<std::string> argv{"pdftotext", "-enc", "UTF-8"};
  if (layout) argv.push_back("-layout");
  // The "-" in place of an output file sends the text to standard output, where run_process
  // captures it.
  argv.insert(argv.end(), {file.string(), "-"});
  std::string text;
  if (auto read = run_poppler(argv, text); !read) return read;
  // Each page ends with a form feed.
  pages.clear();
  // What follows the last form feed is not a page and is dropped: "A\fB\f" gives "A" and "B". A
  // page without text gives an empty string, so indexes still match page numbers less one.
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  return ::testing::AssertionSuccess();
}

std::string words_of(const std::string& text) {
  std::string words;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r' || c == '\v';
    // A blank is dropped at the start and after another blank, so " a \n b " is "a b " when the
    // loop ends.
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : c;
  }
  // The loop leaves one blank at the end at the most, so removing one is enough.
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::vector<std::string> pdf_page_words(const std::filesystem::path& file) {
  std::vector<std::string> pages;
  // EXPECT_TRUE records the failure and carries on; `pages` is then still empty, and so is the
  // result.
  EXPECT_TRUE(read_pdf_pages(file, pages));
  for (std::string& page : pages) page = words_of(page);
  return pages;
}

::testing::AssertionResult read_pdf_words(const std::filesystem::path& file, std::vector<PdfPage>& pages) {
  std::string html;
  if (auto read = run_poppler({"pdftotext", "-enc", "UTF-8", "-bbox", file.string(), "-"}, html); !read) return read;
  pages.clear();
  const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  // The text group stops at the next "<", which is enough because a "<" within a word is written
  // as an entity; unescaped() brings it back.
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word)) {
      // A word belongs to the page whose tag was seen last, so a word without one has nowhere to
      // go.
      if (pages.empty()) return ::testing::AssertionFailure() << "a word before the first page: " << line;
      pages.back().words.push_back({unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult read_pdf_info(const std::filesystem::path& file, std::map<std::string, std::string>& info) {
  std::string text;
  if (auto read = run_poppler({"pdfinfo", "-enc", "UTF-8", file.string()}, text); !read) return read;
  info.clear();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t colon = line.find(':');
    // Lines without a colon are passed over. The first colon divides the others, so "Title: A: B"
    // gives "Title" the value "A: B".
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    // A field with nothing but blanks after its colon is kept with an empty value; a name that
    // comes twice keeps the later value.
    info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult read_pdf_fonts(const std::filesystem::path& file, std::vector<PdfFont>& fonts) {
  std::string text;
  if (auto read = run_poppler({"pdffonts", file.string()}, text); !read) return read;
  // name type encoding emb sub uni object ID, after two lines of heading; the type may be two words.
  fonts.clear();
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  // Anchored at the row's end, where the columns are regular: three yes/no flags and two numbers.
  // Whatever lies between name and flags is skipped, so "F  CID TrueType  Identity-H  yes yes no
  // 12 0" gives the name "F" and, from the first flag, embedded.
  const std::regex row(R"((\S+)\s+.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*)");
  while (std::getline(lines, line)) {
    std::smatch m;
    // A row of another form fails the read, so that no font goes missing from the list unnoticed.
    if (!std::regex_match(line, m, row)) return ::testing::AssertionFailure() << "pdffonts wrote: " << line;
    fonts.push_back({m[1], m[2] == "yes"});
  }
  return ::testing::AssertionSuccess();
}

// GoogleTest finds this by the argument's type and uses it to print entries when a comparison
// fails.
void PrintTo(const PdfOutlineEntry& entry, std::ostream* os) { *os << '"' << entry.title << "\" page " << entry.page; }

::testing::AssertionResult read_pdf_outline(const std::filesystem::path& file, std::vector<PdfOutlineEntry>& outline) {
  std::string xml;
  if (auto read = run_poppler({"pdftohtml", "-xml", "-stdout", "-i", "-q", file.string()}, xml); !read) return read;
  outline.clear();
  const std::regex item(R"re(<item page="([0-9]+)">([^<]*)</item>)re");
  // Searches the whole text, not line by line, so entries of nested lists come out too, in
  // document order and without their level.
  for (std::sregex_iterator m(xml.begin(), xml.end(), item), end; m != end; ++m)
    outline.push_back({unescaped((*m)[2]), std::stoi((*m)[1])});
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult read_pdf_structure(const std::filesystem::path& file, std::vector<std::string>& elements) {
  std::string text;
  if (auto read = run_poppler({"pdfinfo", "-struct", file.string()}, text); !read) return read;
  elements.clear();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Without " (" `end` is npos and substr keeps the whole line; the indentation in front stays
    // in either case.
    const std::size_t end = line.find(" (");
    elements.push_back(line.substr(0, end));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult read_pdf_page_labels(const std::filesystem::path& file, std::vector<std::string>& labels) {
  std::map<std::string, std::string> info;
  if (auto read = read_pdf_info(file, info); !read) return read;
  // The label ranges tell only where each one starts, so the number of pages has to come from
  // pdfinfo.
  const int pages = std::stoi(info["Pages"]);
  std::string json;
  if (auto read = run_tool({"qpdf", "--json", "--json-key=pagelabels", file.string()}, "qpdf", json); !read)
    return read;
  // Each range: the page it starts at, the prefix of its labels, whether they count on and from what.
  struct Range {
    int index;
    std::string prefix;
    bool counted;
    int start;
  };
  std::vector<Range> ranges;
  // Prefix, style and start may each be absent. A range is taken as counting when it has a "/St";
  // otherwise its pages all get the bare prefix.
  const std::regex range(
      R"re("index": ([0-9]+),\s*"label": \{\s*(?:"/P": "u:([^"]*)",?\s*)?(?:"/S": "/D",?\s*)?(?:"/St": ([0-9]+))?)re");
  for (std::sregex_iterator m(json.begin(), json.end(), range), end; m != end; ++m)
    ranges.push_back({std::stoi((*m)[1]), (*m)[2], (*m)[3].matched, (*m)[3].matched ? std::stoi((*m)[3]) : 0});
  labels.clear();
  for (int page = 0; page < pages; ++page) {
    // The last range that starts at or before the page wins, which relies on the ranges standing
    // in ascending order. Both `page` and `index` count from 0.
    const Range* in = nullptr;
    for (const Range& r : ranges)
      if (r.index <= page) in = &r;
    if (in == nullptr) {
      labels.push_back(std::to_string(page + 1));
      continue;
    }
    // With index 2, prefix "V1." and start 1, page 2 gets 1 + 2 - 2, "V1.1", and page 3 gets
    // "V1.2".
    labels.push_back(in->prefix + (in->counted ? std::to_string(in->start + page - in->index) : ""));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult pdf_syntax_is_sound(const std::filesystem::path& file) {
  std::string out;
  if (auto checked = run_tool({"qpdf", "--check", file.string()}, "qpdf", out); !checked) return checked;
  // Exit status 0 alone is not enough: qpdf must also have said in its output that it found
  // nothing.
  if (out.find("No syntax or stream encoding errors found") == std::string::npos)
    return ::testing::AssertionFailure() << "qpdf --check: " << out;
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
