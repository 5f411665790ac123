// The confirmation of the working directory, shortened to binder's popup band.

#include <gtest/gtest.h>

#include <string>

#include "builder/confirmation_prompt.h"
#include "builder/dialog_settings.h"
#include "dialogs/settings.h"

namespace {

TEST(ConfirmationPrompt, ALongDirectoryLosesItsLeftEndSoThatTheQuestionShowsWhole) {
  const KUUTILS::DialogSettings before = KUUTILS::settings();
  KUUTILS::use_settings(KUTEST::kBinderDialogs);
  // The band is 51 wide: a blank, the directory, ", Continue?" and " [N] " leave 34 for the directory.
  const std::string fits = "/home/teacher/" + std::string(20, 'f');
  const struct {
    std::string directory;
    std::string prompt;
  } cases[] = {
      {"/home/t/tests/week1", "/home/t/tests/week1, Continue?"},
      {fits, fits + ", Continue?"},
      {fits + "g", ".../teacher/" + std::string(20, 'f') + "g, Continue?"},
      {"/home/teacher/school/courses/2026/tests/week1", ".../courses/2026/tests/week1, Continue?"},
      {"/home/" + std::string(40, 'n'), "..." + std::string(31, 'n') + ", Continue?"},
      {"/home/" + std::string(40, 'n') + "/x", ".../x, Continue?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    const std::string prompt = KUTEST::confirmation_prompt(c.directory);
    EXPECT_EQ(prompt, c.prompt);
    EXPECT_LE(1 + prompt.size() + 5, 51u);
  }
  KUUTILS::use_settings(before);
}

}  // namespace
