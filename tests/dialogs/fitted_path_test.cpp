// Paths fitted to the room of a popup.

#include <gtest/gtest.h>

#include <string>

#include "dialogs/fitted_path.h"

namespace {

TEST(FitPath, APathTooLongForItsRoomGivesUpItsBeginningAndTheWordsAroundItStay) {
  const std::string deep = "/home/teacher/" + std::string(60, 'd') + "/Q1.LIB";
  const struct {
    std::string path;
    std::size_t room;
    std::string expected;
  } cases[] = {
      {"/work/Q1.LIB", 71, "OK to save=> /work/Q1.LIB?"},
      {"/work/Q1.LIB", 26, "OK to save=> /work/Q1.LIB?"},  // exactly its room
      {"/work/Q1.LIB", 25, "OK to save=> ...k/Q1.LIB?"},
      {deep, 71, "OK to save=> ..." + std::string(71 - 14 - 3 - 7, 'd') + "/Q1.LIB?"},
      {deep, 17, "OK to save=> ...?"},  // no room for any of the path
      {deep, 5, "OK to save=> ...?"},   // nor for the words: they still show whole
      {"", 20, "OK to save=> ?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string fitted = KUUTILS::fit_path("OK to save=> ", c.path, "?", c.room);
    EXPECT_EQ(fitted, c.expected);
    if (c.expected.size() > c.room) continue;
    EXPECT_LE(fitted.size(), c.room);
  }
}

}  // namespace
