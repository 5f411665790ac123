#pragma once
// The export read back by parsers that others wrote: GIFT by gift-pegjs (through a small Node
// script), Moodle XML by xmllint. A reader that is not installed fails the test with a message
// that says how to install it; it never passes in silence.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace export_testing {

struct CommandResult {
  int status = -1;  // the exit status; 128 + n when signal n ended the shell
  std::string out;
  std::string err;
};

// Runs a command line with /bin/sh, as testing_support::run_process runs a program: standard
// input empty, no terminal.
CommandResult run_command(const std::string& command);
// A word for the shell: the text in apostrophes.
std::string shell_quoted(const std::string& text);

// What gift-pegjs read from a GIFT file, one line per fact, each split at its tabs (see
// read_gift.js). Fails the test when the reader is missing or the parser refuses the file.
::testing::AssertionResult read_gift(const std::filesystem::path& file, std::vector<std::vector<std::string>>& facts);

// Whether xmllint finds the file well-formed; its complaint otherwise.
::testing::AssertionResult well_formed_xml(const std::filesystem::path& file);
// The string value of an XPath expression on the file, as xmllint gives it.
std::string xpath_string(const std::filesystem::path& file, const std::string& expression);

// The content of every <text> element of the file, in document order, as Moodle's reader takes
// it: the pieces of character data libxml2 hands a SAX reader (xmllint --sax shows them), without
// the pieces that are only white space, which PHP's parser skips with XML_OPTION_SKIP_WHITE.
// xmllint shows at most 20 bytes of a CDATA piece and 30 of another, so the texts must be short;
// a longer piece fails the test.
::testing::AssertionResult texts_without_blank_pieces(const std::filesystem::path& file,
                                                      std::vector<std::string>& texts);

}  // namespace export_testing
