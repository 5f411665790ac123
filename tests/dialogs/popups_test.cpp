// The popup dialogs of both programs.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/main_colors.h"
#include "dialogs/popups.h"
#include "dialogs/settings.h"
#include "tests/dialogs/dialog_layouts.h"
#include "tests/support/screen_assertions.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"

namespace {

using testing_support::row;
using testing_support::text_at;

// Runs a dialog on scripted keys over a screen of dots, then looks at the screens recorded at each
// key, the bells and the keys left unread. Tests that switch to the narrow band rely on the
// destructor to put the wide one back.
class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    KUUTILS::use_settings(dialog_tests::kWideBand);
    for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(80, '.'), 0x07);
  }
  ~PopupTest() override { KUUTILS::use_settings(dialog_tests::kWideBand); }

  // The screen while the dialog waited for its first key.
  const tk::Screen& waiting() const { return backend.at_key().front(); }
  // How many cells of row 5 show the input field's colour.
  int field_cells(const tk::Screen& s) const {
    int n = 0;
    // Each comparison adds 1 or 0. The sum counts cells by colour alone, so it works for an empty
    // field too.
    for (int x = 1; x <= 80; ++x) n += s.at(x, 5).attr == KUUTILS::MAINCOLORS.SELFIELDCOLOR;
    return n;
  }

  tk::HeadlessBackend backend;
  tk::Crt crt{backend};
};

TEST_F(PopupTest, ErrorMessageIsCentredUnderItsHeaderRingsOnceAndPutsTheScreenBack) {
  const std::vector<tk::Cell> before = tk::screen().cells();
  backend.type("x");
  KUUTILS::POPUPERRORMESSAGE("Failed to Load");
  const tk::Screen& s = waiting();
  const std::string text = "Failed to Load. Press any key...";  // 32 characters
  EXPECT_EQ(text_at(s, 1, 4, 1), "╒");
  EXPECT_EQ(text_at(s, 79, 4, 1), "╕");
  // The frame runs from column 1 to 79, and the header with its spaces is 7 wide: (79 - 7) / 2 =
  // 36 columns come before it.
  EXPECT_EQ(text_at(s, 37, 4, 7), " Error ");
  // (77 - 32) / 2 is 22, rounded down, so the text starts in column 24 and the cursor ends up in
  // column 56.
  EXPECT_EQ(text_at(s, 2 + (77 - 32) / 2, 5, 32), text);
  EXPECT_EQ(text_at(s, 2 + (77 - 32) / 2 - 1, 5, 1), " ");
  // The band clears its third row too, but column 80 lies outside the frame and keeps its dot.
  EXPECT_EQ(row(s, 6), "│" + std::string(77, ' ') + "│.");
  EXPECT_EQ(s.at(24, 5).attr, KUUTILS::MAINCOLORS.TEXTCOLOR);
  EXPECT_EQ(s.at(37, 4).attr, KUUTILS::MAINCOLORS.HEADERCOLOR);
  EXPECT_EQ(s.cursor_x, 2 + (77 - 32) / 2 + 32);
  EXPECT_EQ(backend.bells(), 1);
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_TRUE(tk::screen().cells() == before);
}

TEST_F(PopupTest, PressAnyKeySuffixOnlyForMessagesOfUpTo56Characters) {
  backend.type("a b");
  KUUTILS::POPUPMESSAGE("Message", "There is no answer line set!");
  // With the suffix of 18 characters this message would have 75 and still fit in the 77 columns,
  // so the limit is a length of its own and not the width of the band.
  const std::string long_msg(57, 'm');
  KUUTILS::POPUPMESSAGE("", long_msg);
  EXPECT_NE(row(backend.at_key()[0], 5).find("There is no answer line set!. Press any key..."), std::string::npos);
  EXPECT_EQ(backend.bells(), 0);
  EXPECT_EQ(text_at(backend.at_key()[1], 2 + (77 - 57) / 2, 5, 57), long_msg);
  EXPECT_EQ(row(backend.at_key()[1], 5).find("Press"), std::string::npos);
  // The frame character takes several bytes in UTF-8, so the line is put together in a loop
  // instead of by the repeating string constructor.
  EXPECT_EQ(row(backend.at_key()[1], 4), "╒" + [] {
    std::string s;
    for (int i = 0; i < 77; ++i) s += "═";
    return s;
  }() + "╕.") << "an empty header leaves the border plain";
}

TEST_F(PopupTest, AMessageClosesOnAnyKeyUnknownOnesTooButNotOnTheWheel) {
  backend.type("WheelDown WheelUp F12 Unknown F11 Click(1,1)");
  // The first message reads both wheel turns and then F12, and the other three read one key each,
  // which makes six waits for four messages.
  for (int i = 0; i < 4; ++i) KUUTILS::POPUPMESSAGE("Message", "Read me");
  EXPECT_EQ(backend.keys_left(), 0u);
  EXPECT_EQ(backend.at_key().size(), 6u) << "the first message waited through the wheel";
}

TEST_F(PopupTest, StringEntryEnterKeepsTheTextEscGivesTheOldOneBack) {
  std::string s = "Q1";
  backend.type("Bksp 2 Enter");
  EXPECT_TRUE(KUUTILS::POPUPGETSTRING("Opening", "What name will this program use?", false, true, 8, s));
  EXPECT_EQ(s, "Q2");
  // The field held Q3 when Esc came, so getting Q2 back shows that the edit was dropped.
  backend.type("Bksp 3 Esc");
  EXPECT_FALSE(KUUTILS::POPUPGETSTRING("Opening", "What name will this program use?", false, true, 8, s));
  EXPECT_EQ(s, "Q2");
}

TEST_F(PopupTest, StringEntryPromptAndFieldWidthsInQuill) {
  std::string s;
  // One Esc for each of the three dialogs; the checks below use the first screen of each.
  backend.type("Esc Esc Esc");
  KUUTILS::POPUPGETSTRING("", "", false, false, 8, s);
  KUUTILS::POPUPGETSTRING("Saving, old name =Q1", "New name =", true, true, 8, s);
  KUUTILS::POPUPGETSTRING("", "Enter new Directory and Path", true, true, 79, s);
  const auto& at = backend.at_key();
  EXPECT_EQ(at[0].at(2, 5).attr, KUUTILS::MAINCOLORS.SELFIELDCOLOR) << "no prompt: the field starts in column 1";
  EXPECT_EQ(field_cells(at[0]), 8);
  EXPECT_EQ(text_at(at[1], 2, 5, 11), " New name =");
  EXPECT_EQ(text_at(at[1], 29, 4, 22), " Saving, old name =Q1 ");
  EXPECT_EQ(field_cells(at[1]), 8);
  // The prompt takes 29 columns with its leading space, so a field meant for 79 characters is
  // shown 45 columns wide.
  EXPECT_EQ(field_cells(at[2]), 80 - 6 - 29);
}

TEST_F(PopupTest, StringEntryTakesMaxLenCharactersInItsNarrowerField) {
  std::string s;
  // Six characters more than the limit are typed; the field refuses them and keeps the first 79,
  // though it shows 45 at a time.
  backend.type("\"" + std::string(85, 'd') + "\" Enter");
  KUUTILS::POPUPGETSTRING("", "Enter new Directory and Path", true, true, 79, s);
  EXPECT_EQ(s, std::string(79, 'D'));
}

TEST_F(PopupTest, PromptsTooLongForAnyFieldStillLeaveOneToTypeIn) {
  std::string s;
  const std::string response(60, 'r');
  backend.type("remark Enter");
  // The prompt comes to 92 characters, more than the 77 columns of the band, and still has to give
  // way to a field of 20 without running over the right frame.
  KUUTILS::POPUPGETSTRING("", "Line 2 (teacher answer for [" + response + "]) =", false, false, 100, s);
  EXPECT_EQ(s, "remark");
  EXPECT_EQ(field_cells(waiting()), 20);
  EXPECT_EQ(text_at(waiting(), 79, 5, 1), "│");
}

// quill's fields say on row 25, until the next key, how many characters they hold; binder's, whose
// progress window stands over that row, ring the bell alone.
TEST_F(PopupTest, AFullFieldRingsForEachCharacterItRefusesAndInQuillSaysHowManyItHolds) {
  for (const auto& layout : {dialog_tests::kWideBand, dialog_tests::kNarrowBand}) {
    SCOPED_TRACE(layout.full_field_note ? "quill" : "binder");
    KUUTILS::use_settings(layout);
    // Bells and screens carry over from the first layout to the second, so both are counted from
    // here.
    const int bells = backend.bells();
    const std::size_t first = backend.at_key().size();
    std::string s;
    backend.type("abcdefghij Bksp Enter");
    KUUTILS::POPUPGETSTRING("", "New name =", false, false, 8, s);
    EXPECT_EQ(s, "abcdefg");
    EXPECT_EQ(backend.bells() - bells, 2);
    const auto& at = backend.at_key();
    // Ten letters, Backspace and Enter. Screens 0 to 7 await the letters that fit, and screen 8
    // shows the field just filled.
    ASSERT_EQ(at.size() - first, 12u);
    EXPECT_EQ(row(at[first + 8], 25), std::string(80, '.')) << "a field that is full but refused nothing says nothing";
    // The i has been refused on screen 9 and the j on screen 10. The Backspace that follows
    // removes the h and takes the note away.
    for (std::size_t key : {first + 9, first + 10}) {
      if (layout.full_field_note) {
        EXPECT_EQ(row(at[key], 25), " This field holds 8 characters");
        EXPECT_EQ(at[key].at(2, 25).attr, 0x1E);
      } else {
        EXPECT_EQ(row(at[key], 25), std::string(80, '.'));
      }
    }
    EXPECT_EQ(row(at[first + 11], 25), std::string(80, '.')) << "until the next key";
    EXPECT_EQ(row(tk::screen(), 25), std::string(80, '.')) << "shown over the screen, which keeps its row";
  }
}

TEST_F(PopupTest, BinderBandAndFieldWidth) {
  KUUTILS::use_settings(dialog_tests::kNarrowBand);
  std::string count = "4";
  backend.type("Bksp 3 Enter x");
  KUUTILS::POPUPGETSTRING("How many questions on test?", "Enter a number[1..9]", true, true, 1, count);
  EXPECT_EQ(count, "3");
  KUUTILS::POPUPERRORMESSAGE("Could not find BOX.TPU aborting");
  const tk::Screen& entry = backend.at_key()[0];
  EXPECT_EQ(text_at(entry, 9, 4, 1), "╒");
  EXPECT_EQ(text_at(entry, 61, 4, 1), "╕");
  EXPECT_EQ(text_at(entry, 10, 5, 21), " Enter a number[1..9]");
  // The band has 51 columns from 10 to 60 and the prompt takes 21, so 30 of the field's 78 are
  // visible.
  EXPECT_EQ(field_cells(entry), 51 - 21) << "the 78-column field is shown up to the band's edge";
  EXPECT_EQ(text_at(entry, 62, 5, 1), ".");
  // The entry read three keys, so the message waited for the one with index 3.
  const tk::Screen& message = backend.at_key()[3];
  const std::string text = "Could not find BOX.TPU aborting. Press any key...";  // 49 of the band's 51
  // Two columns are left over, one on each side, so the text starts in column 11.
  EXPECT_EQ(text_at(message, 10 + (51 - 49) / 2, 5, 49), text);
}

TEST_F(PopupTest, YesNoShowsTheDefaultAndTakesOnlyItsKeys) {
  // Enter and a left click give the default answer, in either case of letter. Esc and a right
  // click give false and set escaped. F1, x and Space are passed over until a Y comes.
  const struct {
    char default_answer;
    const char* keys;
    bool result;
    bool escaped;
  } cases[] = {
      {'y', "Enter", true, false},       {'N', "Enter", false, false}, {'N', "y", true, false},
      {'Y', "n", false, false},          {'N', "F1 x Space Y", true, false}, {'Y', "Esc", false, true},
      {'Y', "RClick(5,5)", false, true}, {'y', "Click(5,5)", true, false},   {'n', "Click(5,5)", false, false},
  };
  for (const auto& c : cases) {
    backend.type(c.keys);
    // Starts as the opposite of what is expected, so a dialog that left it alone would fail the
    // check.
    bool escaped = !c.escaped;
    EXPECT_EQ(KUUTILS::POPUPYESNO("Warning message", "OK to save=> Q1.LIB?", c.default_answer, escaped), c.result)
        << c.default_answer << " " << c.keys;
    EXPECT_EQ(escaped, c.escaped) << c.default_answer << " " << c.keys;
    EXPECT_EQ(backend.keys_left(), 0u);
  }
  // The default was given as a small y and is shown as a capital.
  EXPECT_EQ(text_at(backend.at_key()[0], 2, 5, 26), " OK to save=> Q1.LIB? [Y] ");
  EXPECT_EQ(backend.at_key()[0].cursor_x, 2 + 26);
}

TEST_F(PopupTest, ConfirmActionIsTrueOnlyForAYes) {
  const struct {
    const char* keys;
    // Enter gives false because the question offers N as its default, as the last check shows.
    bool result;
  } cases[] = {{"y", true}, {"Y", true}, {"Enter", false}, {"n", false}, {"Esc", false}, {"RClick(1,1)", false}};
  for (const auto& c : cases) {
    backend.type(c.keys);
    EXPECT_EQ(KUUTILS::CONFIRMACTION("Re-Initializing entire system."), c.result) << c.keys;
  }
  EXPECT_EQ(text_at(backend.at_key()[0], 2, 5, 19), " Are you sure? [N] ");
}

}  // namespace

namespace {

TEST(PopupBand, IsClosedWhenTheProgramEndsWhileItWaits) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  const std::vector<tk::Cell> before = tk::screen().cells();
  // No keys were scripted, so the first wait throws. The band has to be closed while the exception
  // passes through the popup, or its window would stay current and the screen covered.
  EXPECT_THROW(KUUTILS::POPUPMESSAGE("Message", "waiting"), tk::ScriptExhausted);
  EXPECT_EQ(tk::current_window(), nullptr);
  EXPECT_TRUE(tk::screen().cells() == before);
}

}  // namespace

namespace {

// The screen a popup shows on a terminal `width` columns wide while it waits for its first key.
tk::Screen popup_at_width(int width, const KUUTILS::DialogSettings& settings, const std::function<void()>& popup) {
  tk::HeadlessBackend backend(width, 25);
  tk::Crt crt(backend);
  KUUTILS::use_settings(settings);
  for (int y = 1; y <= 25; ++y) tk::screen().write(1, y, std::string(static_cast<std::size_t>(width), '.'), 0x07);
  // A single Esc is enough for the three kinds of popup used here: entry, message and yes/no
  // question.
  backend.type("Esc");
  popup();
  KUUTILS::use_settings(dialog_tests::kWideBand);
  // Returned by value, because the backend that holds the recorded screens ends with this
  // function.
  return backend.at_key().front();
}

TEST(PopupsOnAWideTerminal, LookExactlyAsOnEightyColumns) {
  using dialog_tests::kNarrowBand;
  using dialog_tests::kWideBand;
  const auto entry = [](std::string header, std::string prompt, int max_len, std::string text) {
    // The dialog takes the text by reference, so the lambda must be mutable to lend out its own
    // copy. Esc gives the old text back, so the same popup can be run again at the next width.
    return [=]() mutable { KUUTILS::POPUPGETSTRING(header, prompt, true, true, max_len, text); };
  };
  const struct {
    const char* name;
    KUUTILS::DialogSettings settings;
    std::function<void()> popup;
  } cases[] = {
      {"Change", kWideBand, entry("Old Directory andPath = /work", "Enter new Directory and Path", 79, "/work")},
      {"Edit", kWideBand, entry("Updating entry, [ENTER] keeps entry the same", "'What do'...:", 100, "'What do'")},
      {"kind", kWideBand,
       entry("What kind of thing will you create?", "(I)nt, (R)eal, (S)tring, (E)rror, (A)nswer, (Q)uestion", 1, "")},
      {"count", kNarrowBand, entry("How many questions on test?", "Enter a number[1..9]", 1, "4")},
      {"prototype", kNarrowBand, entry("Obtaining Prototype File", "File name for prototype: ", 8, "PROTOTYP.PAS")},
      {"message", kWideBand, [] { KUUTILS::POPUPMESSAGE("Message", std::string(60, 'm')); }},
      {"yes/no", kNarrowBand, [] {
         bool escaped = false;
         KUUTILS::POPUPYESNO("Is it OK to continue?", "/work, Continue?", 'N', escaped);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tk::Screen narrow = popup_at_width(80, c.settings, c.popup);
    // Columns 1 to 80 must match the narrow terminal in text, colour and cursor, and the columns
    // beyond must still hold their dots.
    for (int width : {120, 200}) {
      const tk::Screen wide = popup_at_width(width, c.settings, c.popup);
      for (int y = 1; y <= 25; ++y) {
        EXPECT_EQ(text_at(wide, 1, y, 80), text_at(narrow, 1, y, 80)) << width << " columns, row " << y;
        EXPECT_EQ(text_at(wide, 81, y, width - 80), std::string(static_cast<std::size_t>(width - 80), '.'));
        // Stops at the first wrong colour, where a check that went on could report thousands of
        // cells.
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(wide.at(x, y).attr, narrow.at(x, y).attr) << width << ": " << x << "," << y;
      }
      EXPECT_EQ(wide.cursor_x, narrow.cursor_x) << width;
      EXPECT_EQ(wide.cursor_y, narrow.cursor_y) << width;
    }
  }
  const tk::Screen change = popup_at_width(120, kWideBand, cases[0].popup);
  // Checks one popup against known text, since the comparisons above would also pass if both
  // widths were wrong in the same way. The prompt takes 29 columns and /work 5.
  EXPECT_EQ(text_at(change, 2, 5, 34), " Enter new Directory and Path/work");
}

}  // namespace
