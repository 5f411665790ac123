// The screens the README shows as text are the screens quill draws: each capture there is
// compared with the headless back end's screen, so that neither can drift from the other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/editor_flow.h"
#include "tests/support/readme_blocks.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::row;

// Puts a newline after each row, the last one too, so both sides of a comparison are one text
// built the same way.
std::string as_capture(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& r : rows) out += r + "\n";
  return out;
}

// Screen rows count from 1, so the loop starts there and takes in row height() as well.
std::vector<std::string> rows_of(const tk::Screen& s) {
  std::vector<std::string> rows;
  for (int y = 1; y <= s.height(); ++y) rows.push_back(row(s, y));
  return rows;
}

class ReadmeScreens : public testing_support::EditorFlow {
 protected:
  // The walk-through's question, as its steps make it.
  question::Opening walk_through_question() const {
    question::ItemList items;
    for (const question::OPLINES& item :
         {question::OPLINES{'I', "I_APPLES", "Random(10)+2"}, question::OPLINES{'R', "R_TOTAL", "I_APPLES*0.25"},
          question::OPLINES{'S', "FRUIT", "'apples'"},
          question::OPLINES{'Q', "' What do ' + A_I_APPLES+' apples at 0.25 each cost? '", ""},
          question::OPLINES{'E', "I_APPLES", "That is the number of apples"}, question::OPLINES{'A', "R_TOTAL", ""}})
      items.APPEND(item);
    // Opens the loop with the question already loaded, so a script for it starts at the main menu
    // and spends no keys on a name.
    question::Opening opening;
    opening.kind = question::Opening::Kind::loaded;
    opening.items = std::move(items);
    opening.file = (dir.path() / "Q1.LIB").string();
    return opening;
  }
  // A missing capture fails with the screen's text in the message, ready for the README. The
  // ASSERT leaves only this helper, not the test that called it.
  void expect_capture(const std::string& name, const tk::Screen& screen) {
    const auto captures = testing_support::readme_blocks("screen");
    const auto found = captures.find(name);
    ASSERT_TRUE(found != captures.end()) << "README.md has no capture <!-- screen: " << name << " -->; it would be:\n"
                                     << as_capture(rows_of(screen));
    EXPECT_EQ(as_capture(found->second), as_capture(rows_of(screen)));
  }
  testing_support::TempDir dir;
};

TEST_F(ReadmeScreens, TheMainScreenAfterNamingTheQuestion) {
  // Keys count from 0: Q, 1 and Enter are 0 to 2, so screen 3 is the one that waits for a key
  // after the name is entered.
  EXPECT_FALSE(run("Q1 Enter", testing_support::run_quill));
  expect_capture("main screen", backend.at_key().at(3));
}

TEST_F(ReadmeScreens, TheItemPickListOfEdit) {
  // Here e is key 0, taken by the main menu, and screen 1 is the pick list it opens.
  EXPECT_FALSE(run("e", [this](question::QuestionDocument& d) { KUPROCS::MainLoop(d).run(walk_through_question()); }));
  expect_capture("pick list", backend.at_key().at(1));
}

}  // namespace
