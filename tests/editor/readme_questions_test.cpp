// The worked questions of the README's "Writing formulas" check clean with the real compiler, as
// the README stands: each is the block of Edit's rows after "<!-- question: NAME -->".

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "check/check_report.h"
#include "check/question_drawing.h"
#include "question/items.h"
#include "tests/support/readme_blocks.h"
#include "tests/support/temp_dir.h"

namespace {

// An item from its row as Edit lists it: kind, ":", first line, "<=>", second line.
question::OPLINES item_of(const std::string& row) {
  const auto separator = row.find("<=>");
  EXPECT_TRUE(row.size() > 2 && row[1] == ':' && separator != std::string::npos) << row;
  if (separator == std::string::npos) return {};
  return {row[0], row.substr(2, separator - 2), row.substr(separator + 3)};
}

std::map<std::string, question::ItemList> readme_questions() {
  std::map<std::string, question::ItemList> questions;
  for (const auto& [name, rows] : testing_support::readme_blocks("question")) {
    question::ItemList& items = questions[name];
    for (const std::string& row : rows) items.APPEND(item_of(row));
  }
  return questions;
}

TEST(ReadmeQuestions, CheckCleanOverTheDefaultDraws) {
  testing_support::TempDir dir;
  const auto questions = readme_questions();
  ASSERT_EQ(questions.size(), 3u);
  for (const auto& [name, items] : questions) {
    SCOPED_TRACE(name);
    const check::DrawOutcome outcome = check::draw_question(items);
    ASSERT_EQ(outcome.status, check::DrawStatus::ran) << outcome.message;
    const check::CheckReport report = check::check_report(name + ".LIB", items, outcome);
    EXPECT_EQ(report.problems, 0u) << report.text;
    EXPECT_EQ(report.warnings, 0u) << report.text;
  }
}

}  // namespace
