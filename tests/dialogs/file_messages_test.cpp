// Error texts about files, fitted to each program's popup band.

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "dialogs/file_messages.h"
#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"

namespace {

TEST(FileFailureMessage, NamesTheFileAndTheReasonAndCutsALongPathFromTheFront) {
  // Only the text of this reason is needed; the test touches no file.
  const std::error_code is_dir = std::make_error_code(std::errc::is_a_directory);
  const std::string deep = "/home/teacher/" + std::string(100, 'd') + "/DR.TMP";
  std::string deep_accents = "/home/teacher/";
  // Each é is two bytes in UTF-8 but one character in the popup, so a cut that counted bytes would
  // keep too little of the path.
  for (int i = 0; i < 100; ++i) deep_accents += "é";
  deep_accents += "/DR.TMP";
  // The wide band has 77 columns. The action with its dots takes 16, the file name 7 and the
  // reason 16, which leaves 38 for the path; the narrow band's 51 leave 12. The euro sign has no
  // place in CP437 and comes out as \xFE.
  const struct {
    KUUTILS::DialogSettings settings;
    std::string action;
    std::string file;
    std::string expected;
  } cases[] = {
      {dialog_tests::kWideBand, "Cannot write", "/work/DR.TMP", "Cannot write /work/DR.TMP: Is a directory"},
      {dialog_tests::kWideBand, "Cannot erase", deep,
       "Cannot erase ..." + std::string(77 - 16 - 7 - 16, 'd') + "/DR.TMP: Is a directory"},
      // Names on disk are UTF-8; the popup shows them in CP437, cut by characters.
      {dialog_tests::kWideBand, "Cannot write", "/work/€uro/café.IN1",
       "Cannot write /work/\xFEuro/caf\x82.IN1: Is a directory"},
      {dialog_tests::kWideBand, "Cannot erase", deep_accents,
       "Cannot erase ..." + std::string(77 - 16 - 7 - 16, '\x82') + "/DR.TMP: Is a directory"},
      {dialog_tests::kNarrowBand, "Cannot write", deep,
       "Cannot write ..." + std::string(51 - 16 - 7 - 16, 'd') + "/DR.TMP: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    KUUTILS::use_settings(c.settings);
    EXPECT_EQ(KUUTILS::file_failure_message(c.action, c.file, is_dir), c.expected);
  }
  // The settings outlive the test and the last case leaves the narrow band in force.
  KUUTILS::use_settings(dialog_tests::kWideBand);
}

}  // namespace
