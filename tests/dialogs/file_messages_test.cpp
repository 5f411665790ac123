// Error texts about files, fitted to each program's popup band.

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "dialogs/file_messages.h"
#include "dialogs/settings.h"

namespace {

TEST(FileFailureMessage, NamesTheFileAndTheReasonAndCutsALongPathFromTheFront) {
  // The reason's text, with its colon and blank, is 16 characters long. It is never cut; only the
  // path gives way.
  const std::error_code is_dir = std::make_error_code(std::errc::is_a_directory);
  const std::string deep = "/home/teacher/" + std::string(100, 'd') + "/DR.TMP";
  std::string deep_accents = "/home/teacher/";
  // é is two bytes in UTF-8, so the path is built by appending, and a cut that counted bytes would
  // keep too few letters.
  for (int i = 0; i < 100; ++i) deep_accents += "é";
  deep_accents += "/DR.TMP";
  const struct {
    KUUTILS::PROGRAM program;
    std::string action;
    std::string file;
    std::string expected;
  } cases[] = {
      {KUUTILS::PROGRAM::QUILL, "Cannot write", "/work/DR.TMP", "Cannot write /work/DR.TMP: Is a directory"},
      {KUUTILS::PROGRAM::QUILL, "Cannot erase", deep,
       "Cannot erase ..." + std::string(77 - 16 - 7 - 16, 'd') + "/DR.TMP: Is a directory"},
      // Names on disk are UTF-8; the popup shows them in CP437, cut by characters.
      {KUUTILS::PROGRAM::QUILL, "Cannot write", "/work/€uro/café.IN1",
       "Cannot write /work/\xFEuro/caf\x82.IN1: Is a directory"},
      {KUUTILS::PROGRAM::QUILL, "Cannot erase", deep_accents,
       "Cannot erase ..." + std::string(77 - 16 - 7 - 16, '\x82') + "/DR.TMP: Is a directory"},
      {KUUTILS::PROGRAM::BINDER, "Cannot write", deep,
       "Cannot write ..." + std::string(51 - 16 - 7 - 16, 'd') + "/DR.TMP: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The program sets the width to fit. Words and dots (16), /DR.TMP (7) and the reason (16)
    // leave 77 - 39 = 38 letters in QUILL and 51 - 39 = 12 in BINDER.
    KUUTILS::USE_SETTINGS(c.program);
    EXPECT_EQ(KUUTILS::file_failure_message(c.action, c.file, is_dir), c.expected);
  }
  // There is no fixture here to put the global settings back after the BINDER case.
  KUUTILS::USE_SETTINGS(KUUTILS::PROGRAM::QUILL);
}

}  // namespace
