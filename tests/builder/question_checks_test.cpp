// binder's check of a test's include files: each file is drawn from a seed of its own, so that
// two questions of the same formulas get other numbers, and the seed each problem names draws
// that draw again with its file alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "builder/question_checks.h"
#include "check/question_drawing.h"
#include "tests/support/files.h"
#include "tests/support/kit_sample.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(QuestionChecks, EachFileIsDrawnFromItsOwnSeedOfOneRunAndItsProblemsSeedRedrawsItAlone) {
  testing_support::TempDir dir;
  const std::string text = testing_support::sample_dividing_by_zero();
  // The same question twice, in two files of the test, and again in a file of the second question.
  for (const char* file : {"A.IN1", "B.IN1", "C.IN1"}) testing_support::write_bytes(file, text);
  KUTEST::QuestionChecks checks({{1, "A.IN1", "A.IN1"}, {2, "B.IN1", "B.IN1"}, {2, "C.IN1", "C.IN1"}});
  const std::regex problem("^[ABC]\\.IN1: line [0-9]+ \\(.*\\): run-time error \"Floating point division by zero\" in "
                           "[0-9]+ of 1000 draws \\(first in draw ([0-9]+), seed ([0-9]+)\\)\n");
  std::vector<std::uint32_t> first_seeds;
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const KUTEST::QuestionCheck check = checks.check(i);
    ASSERT_TRUE(check.checked) << check.not_checked;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(check.findings, m, problem)) << check.findings;
    const auto draw = static_cast<std::uint32_t>(std::stoul(m[1].str()));
    const auto seed = static_cast<std::uint32_t>(std::stoul(m[2].str()));
    first_seeds.push_back(seed - (draw - 1));
    // The seed named draws the failing draw again, the file drawn alone.
    check::DrawSettings alone;
    alone.draws = 1;
    alone.seed = seed;
    const check::DrawOutcome redrawn = check::draw_include_text(text, alone);
    ASSERT_EQ(redrawn.instances.size(), 1u);
    EXPECT_TRUE(redrawn.instances.front().failed);
    EXPECT_EQ(redrawn.instances.front().error, "Floating point division by zero");
  }
  // File i of the run from i million seeds on: no two share one.
  EXPECT_EQ(first_seeds[1], first_seeds[0] + 1'000'000u);
  EXPECT_EQ(first_seeds[2], first_seeds[0] + 2'000'000u);
}

}  // namespace
