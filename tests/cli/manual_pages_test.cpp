// The manual pages: they render cleanly, pass mandoc's checks, carry the version and its release
// date, and name every option, file, variable and exit status the programs have, as --help does.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "toolkit/system/version.h"

namespace {

using testing_support::read_bytes;
using testing_support::run_process;

struct Page {
  std::string program;
  std::string name;  // the program's name, as the page's title gives it in capitals
  std::string file;
  std::vector<std::string> options;  // as the command line spells them
  std::vector<std::string> names;    // files, variables and statuses the page must name
  std::vector<std::string> read;     // text the reader sees as it stands, across the page's macros
};

// roff writes each dash of an option as \-.
std::string roff(const std::string& option) {
  std::string out;
  for (char c : option) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

class ManualPage : public ::testing::TestWithParam<Page> {};

TEST_P(ManualPage, RendersWithoutWarnings) {
  const auto result = run_process({"groff", "-man", "-Tutf8", "-ww", "-z", GetParam().file});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.err, "");
  // Plain text without the overstriking of bold and italics, a paragraph a line, neither
  // stretched nor hyphenated.
  const auto text =
      run_process({"groff", "-man", "-Tascii", "-P-cbu", "-dAD=l", "-rLL=1000n", "-rHY=0", GetParam().file});
  for (const std::string& phrase : GetParam().read) EXPECT_NE(text.out.find(phrase), std::string::npos) << phrase;
}

TEST_P(ManualPage, PassesMandocsChecks) {
  const auto result = run_process({"mandoc", "-Tlint", "-Wstyle", GetParam().file});
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  EXPECT_EQ(result.out + result.err, "");
}

TEST_P(ManualPage, CarriesTheVersionAndItsReleaseDate) {
  const Page& p = GetParam();
  std::string title = p.name;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string page = read_bytes(p.file);
  EXPECT_EQ(page.substr(0, page.find('\n')), ".TH " + title + " 1 " + QB_RELEASE_DATE + " \"" + p.name + " " +
                                                 tk::kProgramVersion + "\" \"User Commands\"");
}

TEST_P(ManualPage, NamesEveryOptionAsTheHelpDoes) {
  const Page& p = GetParam();
  const std::string page = read_bytes(p.file);
  const std::string help = run_process({p.program, "--help"}).out;
  for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT",
                              "EXIT STATUS", "EXAMPLES"})
    EXPECT_NE(page.find(std::string(".SH ") + section + "\n"), std::string::npos) << section;
  for (const std::string& option : p.options) {
    EXPECT_NE(page.find(roff(option)), std::string::npos) << option << " is not in " << p.file;
    EXPECT_NE(help.find(option), std::string::npos) << option << " is not in --help";
  }
  for (const std::string& name : p.names) EXPECT_NE(page.find(name), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ManualPage,
    ::testing::Values(Page{QUILL_PROGRAM, "quill", QB_MAN_DIR "/quill.1",
                           {"--check", "--draws", "--export", "--seed", "--draw-time", "--choices", "-o", "--output",
                            "--paper", "--title", "--space", "--single-sided", "--key", "--results", "--csv", "--help",
                            "-h", "--version", "-V"},
                           {".LIB", ".IN1", "DR.TMP", ".SAV", "STUDENT.LOG", ".save", "TERM", "NO_COLOR", "PATH",
                            "TMPDIR", "SOURCE_DATE_EPOCH",
                            "\n.B 128 + n\n",
                            "\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "F1", "F9", "80 columns by 24 rows"},
                           {"FILE.LIB: item n (kind:name): message"}},
                      Page{BINDER_PROGRAM, "binder", QB_MAN_DIR "/binder.1",
                           {"-n", "--questions", "--prototype", "--no-check", "--init", "--help", "-h", "--version",
                            "-V"},
                           {".IN1", "PROTOTYP.PAS", "TESTRUN", ".SAV", "TERM", "NO_COLOR", "COMSPEC", "PATH", "TMPDIR",
                            "\n.B 128 + n\n", "\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "F1", "80 columns by 24 rows"},
                           {"make failed (\"make failed, exit status n\"),", "\"Bind anyway?\""}}));

}  // namespace
