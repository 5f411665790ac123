/*
 * Runs poppler's command line tools on a PDF and parses what they print into pages, words, fields
 * and fonts. Each reader builds a command line, passes it to one shared runner and returns that
 * runner's failure at once. The caller's container is cleared only after the tool has succeeded,
 * so a failed run leaves it as it was.
 */
#include "tests/support/pdf_reader.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

namespace testing_support {
namespace {

// Runs one of poppler's tools; a failure names what to install or what the tool said.
::testing::AssertionResult run_poppler(const std::vector<std::string>& argv, std::string& out) {
  ProcessResult result;
  try {
    // A program that cannot be started throws here, while one that starts and fails comes back
    // with an exit status; the two get different messages.
    result = run_process(argv);
  } catch (const std::runtime_error&) {
    return ::testing::AssertionFailure() << argv[0]
                                         << " is not installed: run scripts/install-deps (Debian package poppler-utils)";
  }
  if (result.exit_status != 0)
    return ::testing::AssertionFailure() << argv[0] << " could not read " << argv.back() << " (exit "
                                         << result.exit_status << "): " << result.err;
  out = std::move(result.out);
  return ::testing::AssertionSuccess();
}

// &amp; comes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;" and stays so.
// Stepping past each replacement likewise keeps the "&" just written out of the next search.
std::string unescaped(std::string text) {
  for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
                                          {"&amp;", "&"}}) {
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
  argv.insert(argv.end(), {file.string(), "-"});
  std::string text;
  if (auto read = run_poppler(argv, text); !read) return read;
  // Each page ends with a form feed.
  pages.clear();
  // "one\ftwo\f" gives "one" and "two"; an empty page gives an empty string and keeps its number,
  // and anything after the last feed is not a page.
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  return ::testing::AssertionSuccess();
}

std::string words_of(const std::string& text) {
  std::string words;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r' || c == '\v';
    // A blank is dropped at the start and after another blank, so " a \n b " becomes "a b " and
    // the line after the loop takes off the last one.
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::vector<std::string> pdf_page_words(const std::filesystem::path& file) {
  std::vector<std::string> pages;
  // EXPECT_TRUE records the failure without leaving the function, so the caller goes on with an
  // empty list.
  EXPECT_TRUE(read_pdf_pages(file, pages));
  for (std::string& page : pages) page = words_of(page);
  return pages;
}

::testing::AssertionResult read_pdf_words(const std::filesystem::path& file, std::vector<PdfPage>& pages) {
  std::string html;
  if (auto read = run_poppler({"pdftotext", "-enc", "UTF-8", "-bbox", file.string(), "-"}, html); !read) return read;
  pages.clear();
  // The -bbox output is matched line by line: a page line opens a new page, and the word lines
  // after it belong to that page.
  const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word)) {
      // Guards pages.back(), which must not be called on an empty vector.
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
    // Splits at the first colon only, so a value with colons, such as a time, stays whole: "Pages:
    // 3" gives "Pages" and "3". A field with nothing after it is kept as an empty string.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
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
  // Two reads pass over the headings, which the row pattern would refuse.
  std::getline(lines, line);
  std::getline(lines, line);
  // The greedy middle part takes the type and encoding however many words they have; the match is
  // anchored from the right by three yes/no columns and the two numbers of the object ID. The
  // first of the three is the embedded flag.
  const std::regex row(R"((\S+)\s+.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*)");
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) return ::testing::AssertionFailure() << "pdffonts wrote: " << line;
    fonts.push_back({m[1], m[2] == "yes"});
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
