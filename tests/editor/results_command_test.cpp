// The results command around its engine: a signal that would end quill, noted while the report is
// written, ends the results with its status once the report is out, and no CSV is written after it.

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "check/question_drawing.h"
#include "editor/results_command.h"
#include "tests/support/check_questions.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Standard output as a terminal would take it, while a signal comes from outside.
class SignalledOutput : public std::streambuf {
 protected:
  int overflow(int c) override {
    ::raise(SIGTERM);
    return c;
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    ::raise(SIGTERM);
    return n;
  }
};

TEST(ResultsCommand, ASignalNotedWhileTheReportIsWrittenEndsTheResultsBeforeTheCsv) {
  testing_support::TempDir dir;
  export_testing::write_library("APPLES.LIB", check_questions::apples());
  SignalledOutput terminal;
  std::ostream out(&terminal);
  std::ostringstream err;
  KUPROCS::ResultsOptions options;
  options.files = {"APPLES.LIB"};
  options.csv = "class.csv";
  EXPECT_EQ(KUPROCS::report_results(options, check::draw_question, out, err), 128 + SIGTERM);
  EXPECT_EQ(err.str(), "quill: the results were interrupted\n");
  EXPECT_FALSE(std::filesystem::exists("class.csv"));
}

}  // namespace
