// F9 where the question is being written: in the composer's menu and in Edit's list, one draw of
// the question as it stands in a popup, F9 there drawing another, Esc going back with nothing
// changed; the key named on row 1 of the composer and on row 25 under Edit's list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/settings.h"
#include "editor/commands.h"
#include "editor/dialog_settings.h"
#include "question/question_document.h"
#include "tests/support/check_questions.h"
#include "tests/support/files.h"
#include "tests/support/recording_backend.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screen_assertions.h"
#include "tests/support/temp_dir.h"
#include "toolkit/crt.h"

namespace fs = std::filesystem;

namespace {

using testing_support::row;
using testing_support::shows;
using testing_support::text_at;

// The apples question before its text is written.
question::ItemList apples_without_text() {
  question::ItemList items = check_questions::apples();
  items.DELETE(4);
  return items;
}

class PreviewKey : public ::testing::Test {
 protected:
  explicit PreviewKey(int width = 80, int height = 25) : backend(width, height) {
    KUUTILS::use_settings(KUPROCS::kQuillDialogs);
    open_question(apples_without_text());
  }
  // The question Q1 holding `items`, as Load leaves it.
  void open_question(question::ItemList items) {
    document = question::QuestionDocument::loaded(std::move(items), "Q1.LIB");
  }
  // Runs the command on the keys, which it must use up.
  void run(std::string_view keys, const std::function<void(question::QuestionDocument&)>& command) {
    backend.type(keys);
    command(document);
    EXPECT_EQ(backend.keys_left(), 0u);
  }
  void create(std::string_view keys) { run(keys, KUPROCS::create_item); }
  void edit(std::string_view keys) { run(keys, KUPROCS::edit_item); }
  const tk::Screen& at(std::size_t key) const { return backend.at_key().at(key); }
  // The screens shown while a key was awaited whose row 4 holds the preview's header.
  std::vector<const tk::Screen*> previews() const {
    std::vector<const tk::Screen*> shown;
    for (const tk::Screen& s : backend.at_key())
      if (row(s, 4).find(" Preview of Q1") != std::string::npos) shown.push_back(&s);
    return shown;
  }
  // The screens before F9 and after the Esc that closed the first preview.
  std::pair<const tk::Screen*, const tk::Screen*> around_first_preview() const {
    const std::vector<tk::Screen>& screens = backend.at_key();
    for (std::size_t k = 1; k + 1 < screens.size(); ++k)
      if (row(screens[k], 4).find(" Preview of Q1") != std::string::npos) return {&screens[k - 1], &screens[k + 1]};
    return {nullptr, nullptr};
  }
  void expect_back_as_before() const {
    const auto [before, after] = around_first_preview();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->cells() == after->cells()) << "before F9\n"
                                                    << testing_support::dump(*before) << "after Esc\n"
                                                    << testing_support::dump(*after);
  }
  // The seed the preview's header names.
  static std::string seed_of(const tk::Screen& s) {
    const std::string header = row(s, 4);
    const auto at = header.find(", seed ");
    if (at == std::string::npos) return {};
    const auto end = header.find(' ', at + 7);
    return header.substr(at + 7, end - at - 7);
  }
  bool presented_with(const std::string& text) const {
    return std::ranges::any_of(backend.presented, [&](const tk::Screen& s) { return shows(s, text); });
  }

  testing_support::TempDir dir;
  testing_support::RecordingBackend backend;
  tk::Crt crt{backend};
  question::QuestionDocument document;
};

// The keys of a composer that writes "What do", the apples and "apples cost?", then F9, F9 again
// and Esc, and ends the item.
constexpr std::string_view kComposeAndPreview =
    "q Enter t \"What do\" Enter v Enter t \"apples cost?\" Enter F9 F9 Esc e";

TEST_F(PreviewKey, F9InTheComposerDrawsTheTextWithThePieceJustAddedAndF9AgainDrawsAnother) {
  create(kComposeAndPreview);
  EXPECT_TRUE(presented_with("Checking... Esc stops")) << "shown while the compiler runs";
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 2u);
  const tk::Screen& first = *shown[0];
  const std::string question = text_at(first, 3, 5, 40);
  EXPECT_TRUE(question.starts_with("What do ")) << testing_support::dump(first);
  const std::string apples = question.substr(8, question.find(' ', 8) - 8);
  EXPECT_EQ(question.substr(8 + apples.size()), " apples cost?" + std::string(40 - 21 - apples.size(), ' '))
      << "the piece just added is drawn too\n" << testing_support::dump(first);
  EXPECT_EQ(text_at(first, 3, 7, 8), "Answer: ") << testing_support::dump(first);
  EXPECT_EQ(text_at(first, 3, 8, 14 + apples.size() + 30),
            "Wrong answer: " + apples + "  That is the number of apples");
  EXPECT_NE(row(first, 10).find("F9 draws another   Esc closes"), std::string::npos) << testing_support::dump(first);

  const std::string seed = seed_of(first);
  ASSERT_FALSE(seed.empty()) << row(first, 4);
  EXPECT_EQ(seed_of(*shown[1]), std::to_string(std::stoul(seed) + 1)) << "another draw, from the next seed";
  EXPECT_TRUE(text_at(*shown[1], 3, 5, 8) == "What do ") << testing_support::dump(*shown[1]);

  const question::OPLINES* item = document.ZELLINES.at(document.ZELLINES.SIZE());
  EXPECT_EQ(item->LINE, "' What do ' + A_I_APPLES+' apples cost? '") << "the item goes on as composed";
  EXPECT_EQ(document.ZELLINES.SIZE(), 6u);
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
}

TEST_F(PreviewKey, EscInTheComposerGoesBackToTheMenuAsItWasWithItsHighlightAndRunningText) {
  // Text highlighted, F9, Esc: Enter then chooses Text.
  create("q Enter t first Enter Right F9 Esc Enter second Enter e");
  EXPECT_EQ(document.ZELLINES.at(document.ZELLINES.SIZE())->LINE, "' first '+' second '");
  ASSERT_EQ(previews().size(), 1u);
  expect_back_as_before();
  const tk::Screen& before_end = backend.at_key().back();
  EXPECT_EQ(text_at(before_end, 5, 23, 20), "' first '+' second '")
      << "the running text still goes to its window\n" << testing_support::dump(before_end);
}

TEST_F(PreviewKey, TheComposerNamesF9AtTheRightEndOfRow1) {
  create("q Enter e");
  // Screen 0 awaited q and screen 1 Enter, so screen 2 is the composer waiting for e.
  const tk::Screen& menu = at(2);
  EXPECT_EQ(text_at(menu, 69, 1, 12), " F9 Preview ");
  for (int x : {69, 70, 80}) EXPECT_EQ(menu.at(x, 1).attr, 0x1E) << "the keys row's colours, column " << x;
  EXPECT_EQ(text_at(menu, 24, 1, 45), std::string(45, ' '));
  EXPECT_EQ(text_at(menu, 76, 25, 1), "╛") << "row 25 holds the running text's frame";
}

TEST_F(PreviewKey, AnEmptyItemIsLeftOutOfTheDrawAndAFailingDrawShowsItsProblem) {
  // Before any piece the question has no text; the draw shows the rest of it.
  create("q Enter F9 Esc e");
  auto shown = previews();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text_at(*shown[0], 3, 5, 18), "(no question text)") << testing_support::dump(*shown[0]);
  EXPECT_EQ(text_at(*shown[0], 3, 7, 8), "Answer: ");

  question::ItemList dividing = apples_without_text();
  dividing.at(1)->LINE_2 = "10 div Random(1)";
  open_question(dividing);
  create("q Enter F9 Esc e");
  shown = previews();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(text_at(*shown[1], 3, 5, 62), "Q1.LIB: item 1 (I:I_APPLES): run-time error \"Division by zero\"")
      << testing_support::dump(*shown[1]);

  open_question(check_questions::formula_typo());
  create("q Enter F9 Esc e");
  shown = previews();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(text_at(*shown[2], 3, 5, 45), "Q1.LIB: item 2 (R:R_TOTAL): does not compile:")
      << testing_support::dump(*shown[2]);
  EXPECT_EQ(row(*shown[2], 4).find(", seed"), std::string::npos) << "nothing was drawn";
}

TEST_F(PreviewKey, F9InEditsListPreviewsTheQuestionAndEscLeavesEverythingAsItWas) {
  open_question(check_questions::apples());
  // Down to the third row, F9, Esc; Enter then edits the third item, the string variable.
  edit("Down Down F9 Esc Enter Enter Enter");
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text_at(*shown[0], 3, 5, 8), "What do ") << testing_support::dump(*shown[0]);
  expect_back_as_before();
  EXPECT_TRUE(shows(at(5), "FRUIT...:FRUIT")) << "the highlighted row is edited\n" << testing_support::dump(at(5));
  EXPECT_FALSE(document.QUESTION_SAVED) << "choosing the item to edit marks the question as changed";

  open_question(document.ZELLINES);  // as it stands, saved
  edit("F9 Esc Esc");
  EXPECT_TRUE(document.QUESTION_SAVED) << "the preview changes nothing";
  EXPECT_EQ(document.ZELLINES.SIZE(), 6u);
  EXPECT_EQ(document.ZELLINES.at(3)->LINE_2, "'apples'");
  EXPECT_TRUE(testing_support::names_in(dir.path()).empty()) << "no file is left behind";
}

TEST_F(PreviewKey, EscWhileTheDrawRunsGoesBackToTheListWithoutAPreview) {
  question::ItemList looping = check_questions::apples();
  looping.at(1)->LINE_2 = "Random(10)+2; while true do";  // the draw would loop until its time is up
  open_question(looping);
  backend.type_while_busy("Esc");
  edit("F9 Esc");
  EXPECT_TRUE(previews().empty()) << testing_support::dump(at(1));
  EXPECT_TRUE(at(0).cells() == at(1).cells()) << "the list as it was\n" << testing_support::dump(at(1));
  EXPECT_TRUE(document.QUESTION_SAVED);
}

// Edit starts on the main screen without its keys row, which names F9 Check only in the menu.
TEST_F(PreviewKey, Row25UnderEditsListNamesF9PreviewAndIsBlankAgainUnderTheItemsPopups) {
  open_question(check_questions::apples());
  edit("Enter Enter Enter");
  EXPECT_EQ(row(at(0), 25), " F1 Help  F9 Preview");
  for (int x : {1, 2, 80}) EXPECT_EQ(at(0).at(x, 25).attr, 0x1E) << "column " << x;
  EXPECT_EQ(row(at(1), 25), "") << "the item's popups are no list";
  EXPECT_EQ(at(1).at(1, 25).attr, 0x07);
}

TEST_F(PreviewKey, WithoutFreePascalAnErrorPopupSaysHowToInstallItAndTheListGoesOn) {
  // PATH will name this empty directory, so no compiler can be found.
  fs::create_directory("empty");
  const testing_support::ScopedEnv path("PATH", (dir.path() / "empty").string());
  edit("F9 Enter Esc");
  EXPECT_NE(row(at(1), 5).find("Free Pascal is missing: sudo apt-get install fp-compiler fp-units-rtl"),
            std::string::npos)
      << row(at(1), 5);
  EXPECT_GE(backend.bells(), 1);
  // Screen 1 is the error popup, which Enter closes; screen 2 is the list waiting for Esc.
  EXPECT_TRUE(at(0).cells() == at(2).cells()) << "the list as it was\n" << testing_support::dump(at(2));
}

// A question of many wrong answers on a screen of 24 rows.
class PreviewKeyOn24Rows : public PreviewKey {
 protected:
  PreviewKeyOn24Rows() : PreviewKey(80, 24) {
    question::ItemList items = apples_without_text();
    for (int w = 1; w <= 20; ++w) items.APPEND({'E', "I_APPLES+" + std::to_string(w), "Remark " + std::to_string(w)});
    open_question(items);
  }
};

TEST_F(PreviewKeyOn24Rows, ThePopupFitsAndScrollsToTheLastWrongAnswerAndTheComposersKeyIsNamed) {
  create("q Enter t \"How many?\" Enter F9 End Esc e");
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 2u);
  const tk::Screen& first = *shown[0];
  EXPECT_EQ(text_at(first, 1, 24, 1), "╘") << "the frame ends on row 24\n" << testing_support::dump(first);
  EXPECT_EQ(text_at(first, 3, 5, 9), "How many?");
  EXPECT_NE(row(first, 23).find("F9 draws another   Esc closes   Up, Down scroll"), std::string::npos) << row(first, 23);
  // Rows 5 to 21 of the screen show 17 of them. End puts the 24th at the bottom, so the top one is
  // 24 - 17 + 1 = 8.
  EXPECT_NE(row(first, 23).find("rows 1-17 of 24"), std::string::npos) << row(first, 23);
  const tk::Screen& end = *shown[1];
  EXPECT_NE(row(end, 21).find("  Remark 20"), std::string::npos) << testing_support::dump(end);
  EXPECT_NE(row(end, 23).find("rows 8-24 of 24"), std::string::npos) << row(end, 23);
  EXPECT_EQ(text_at(first, 69, 1, 12), " F9 Preview ");
}

TEST_F(PreviewKeyOn24Rows, EditsListNamesNoKeyOnARowItDoesNotHave) {
  edit("F9 Esc Esc");
  EXPECT_EQ(previews().size(), 1u);
  EXPECT_EQ(at(0).height(), 24);
}

// A wider terminal: the popup stands as on 80 columns, the composer's key at the right end.
class PreviewKeyOnAWideTerminal : public PreviewKey {
 protected:
  PreviewKeyOnAWideTerminal() : PreviewKey(132, 40) {}
};

TEST_F(PreviewKeyOnAWideTerminal, ThePopupStandsAsOn80ColumnsAndTheKeyAtTheRowsRightEnd) {
  create("q Enter t x Enter F9 Esc e");
  const auto shown = previews();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text_at(*shown[0], 1, 4, 1), "╒");
  EXPECT_EQ(text_at(*shown[0], 79, 4, 1), "╕");
  // Twelve characters ending at column 132 start at 121, as they start at 69 on 80 columns.
  EXPECT_EQ(text_at(*shown[0], 121, 1, 12), " F9 Preview ");
}

}  // namespace
