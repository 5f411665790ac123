/*
 * Hands exported files to outside parsers and turns what they print into test results. The xmllint
 * helpers build a command line with shell_quoted, run it through run_command and check the exit
 * status before they take anything from the output. read_gift goes through
 * testing_support::read_with_node instead. Nothing is kept between calls: what was read comes back
 * as the return value or in a vector the caller passes in.
 */
#include "tests/export/format_readers.h"

#include <sstream>
#include <utility>

#include "tests/support/node_reader.h"
#include "tests/support/process.h"

namespace fs = std::filesystem;

namespace export_testing {
namespace {

// The name goes into the command line unquoted, so pass a plain program name without blanks or
// shell characters.
bool on_path(const std::string& program) { return run_command("command -v " + program + " >/dev/null").status == 0; }

}  // namespace

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped between apostrophes, so an apostrophe closes the quotes, adds an
  // escaped one and opens them again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult run_command(const std::string& command) {
  testing_support::ProcessResult result = testing_support::run_process({"/bin/sh", "-c", command});
  return {result.exit_status, std::move(result.out), std::move(result.err)};
}

::testing::AssertionResult read_gift(const fs::path& file, std::vector<std::vector<std::string>>& facts) {
  return testing_support::read_with_node(QB_GIFT_READER, "gift-pegjs", file, facts);
}

::testing::AssertionResult well_formed_xml(const fs::path& file) {
  if (!on_path("xmllint"))
    return ::testing::AssertionFailure()
           << "xmllint is not on PATH: run scripts/install-deps --tests (Debian package libxml2-utils)";
  const CommandResult lint = run_command("xmllint --noout " + shell_quoted(file.string()));
  if (lint.status != 0) return ::testing::AssertionFailure() << "xmllint: " << lint.err;
  return ::testing::AssertionSuccess();
}

std::string xpath_string(const fs::path& file, const std::string& expression) {
  const CommandResult query =
      run_command("xmllint --xpath " + shell_quoted("string(" + expression + ")") + " " + shell_quoted(file.string()));
  // A failed query is recorded but does not stop the function, which returns whatever xmllint
  // printed.
  EXPECT_EQ(query.status, 0) << "xmllint --xpath " << expression << ": " << query.err;
  // xmllint ends the value with a line feed of its own.
  std::string value = query.out;
  // Only one line feed goes, so a value that itself ends with one keeps it.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

::testing::AssertionResult texts_without_blank_pieces(const fs::path& file, std::vector<std::string>& texts) {
  if (!on_path("xmllint"))
    return ::testing::AssertionFailure()
           << "xmllint is not on PATH: run scripts/install-deps --tests (Debian package libxml2-utils)";
  const CommandResult sax = run_command("xmllint --sax " + shell_quoted(file.string()));
  if (sax.status != 0) return ::testing::AssertionFailure() << "xmllint --sax: " << sax.err;
  struct PieceKind {
    std::string_view start;
    std::size_t shown;  // the most bytes xmllint shows of a piece
  };
  const PieceKind kinds[] = {{"SAX.characters(", 30}, {"SAX.pcdata(", 20}};
  texts.clear();
  bool in_text = false;
  std::istringstream lines(sax.out);
  for (std::string line; std::getline(lines, line);) {
    // The comma in the prefix keeps out elements whose names merely begin with "text". The entry
    // is added at the start tag, so an element without content still counts, as an empty string.
    if (line.starts_with("SAX.startElementNs(text,")) {
      in_text = true;
      texts.emplace_back();
      continue;
    }
    if (line.starts_with("SAX.endElementNs(text,")) in_text = false;
    if (!in_text) continue;
    for (const PieceKind& kind : kinds) {
      if (!line.starts_with(kind.start)) continue;
      // "SAX.characters(PIECE, LENGTH)": the length after the last comma tells where the piece ends.
      const std::size_t comma = line.rfind(", ");
      // The search for the comma runs from the end because a piece may hold ", " itself: in
      // "SAX.characters(a, b, 4)" the last comma gives length 4, and the 4 bytes after the 15 of
      // the prefix are "a, b".
      if (comma == std::string::npos || comma < kind.start.size() || !line.ends_with(")"))
        return ::testing::AssertionFailure() << "xmllint --sax wrote a line this reader does not know: " << line;
      const std::size_t length = std::stoul(line.substr(comma + 2));
      if (length > kind.shown)
        return ::testing::AssertionFailure() << "a piece of " << length << " bytes, more than xmllint shows: " << line;
      const std::string piece = line.substr(kind.start.size(), length);
      // A piece with any other character is added whole, with the white space around it.
      if (piece.find_first_not_of(" \t\r\n") != std::string::npos) texts.back() += piece;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace export_testing
