// The terminal session: ending on request from outside, resizes and mouse movement.

#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/screen_assertions.h"
#include "toolkit/crt.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/system/program_exit.h"

namespace {

// The signal number travels in the second field, where a mouse move carries its column and a
// resize its width; the other two fields stay 0.
tk::Event terminate_event(int sig) { return tk::Event{tk::Event::Kind::terminate, {0, sig, 0}}; }

// The hook runs before the exception leaves read_key(): it is told why the program ends, and the
// string it returns becomes the exception's line. The code follows the shell's convention, so
// SIGTERM, signal 15, gives 128 + 15 = 143.
TEST(Crt, ARequestToEndRunsTheHookAndEndsWithTheSignalsCode) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  std::string heard;
  tk::OnTermination hook([&](std::string_view ending) {
    heard = ending;
    return std::string("question kept in Q1.LIB.save");
  });
  backend.push_event(terminate_event(SIGTERM));
  try {
    tk::read_key();
    FAIL() << "the program should end";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 128 + SIGTERM);
    EXPECT_EQ(e.line(), "question kept in Q1.LIB.save");
    EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::err);
  }
  EXPECT_EQ(heard, "ended by signal 15 (Terminated)");
}

TEST(Crt, TheHookIsInForceOnlyWhileItsGuardLives) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  bool ran = false;
  { tk::OnTermination hook([&](std::string_view) { return (ran = true, std::string()); }); }
  // The guard died at the closing brace above, before the request is even queued. The program
  // still has to end, only without a call to the hook, whose reference to a local would otherwise
  // outlive its use.
  backend.push_event(terminate_event(SIGHUP));
  EXPECT_THROW(tk::read_key(), tk::ProgramExit);
  EXPECT_FALSE(ran);
}

// Each look takes what was typed up to and including the first Esc and throws away the keys before
// it. So "a Enter" is gone after one look, while the y behind Esc stays queued and is dropped by
// the look after that.
TEST(Crt, EscWhileWorkRunsIsSeenWithoutWaitingAndOtherKeysAreDropped) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  EXPECT_FALSE(tk::escape_pressed()) << "nothing typed, nothing waited for";
  backend.type_while_busy("a Enter");
  EXPECT_FALSE(tk::escape_pressed());
  EXPECT_FALSE(tk::escape_pressed());
  backend.type_while_busy("x Esc y");
  EXPECT_TRUE(tk::escape_pressed());
  EXPECT_FALSE(tk::escape_pressed()) << "what came after Esc waits for the next look";
  backend.push_while_busy(tk::Event{tk::Event::Kind::key, {tk::MOUSERT, 3, 4}});
  EXPECT_TRUE(tk::escape_pressed()) << "the right mouse button is Esc";
  // Reading q here shows that none of the keys typed during the work is left over for the next
  // ordinary read.
  backend.type("q");
  EXPECT_EQ(tk::read_key().key, 'q');
}

// While work runs the request cannot end the program at once, so it is reported as if Esc had been
// pressed, which makes the work stop. It is also remembered: the next read_key() throws with 128 +
// 1 = 129 for SIGHUP instead of returning the q.
TEST(Crt, ARequestToEndWhileWorkRunsStopsTheWorkAndEndsTheProgramAtTheNextKey) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  backend.push_while_busy(terminate_event(SIGHUP));
  EXPECT_TRUE(tk::escape_pressed());
  backend.type("q");
  try {
    tk::read_key();
    FAIL() << "the program should end";
  } catch (const tk::ProgramExit& e) {
    EXPECT_EQ(e.code(), 128 + SIGHUP);
  }
}

// One read_key() call works through both events before it returns the a, so a caller never has to
// tell them from keys.
TEST(Crt, ResizesAndMouseMovesAreHandledAndNeverReturnedAsKeys) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  backend.push_event(tk::Event{tk::Event::Kind::mouse_move, {0, 7, 9}});
  backend.push_event(tk::Event{tk::Event::Kind::resize, {0, 100, 30}});
  backend.type("a");
  EXPECT_EQ(tk::read_key().key, 'a');
  EXPECT_EQ(tk::screen().mouse.x, 7);
  EXPECT_EQ(tk::screen().mouse.y, 9);
  EXPECT_TRUE(tk::screen().mouse.placed);
  EXPECT_EQ(tk::SCREENWIDTH(), 80) << "the grid keeps its size until the program takes the new one";
  tk::REINITCRT();
  EXPECT_EQ(tk::SCREENWIDTH(), 100);
  EXPECT_EQ(tk::SCREENHEIGHT(), 30);
}

// The first Alt-f is split by a plain read into Esc and a pending f. That f must come out next
// even though the second read asks for whole Alt keys, or half a key would be lost. Only the
// second Alt-f, met with nothing pending, is returned whole.
TEST(Crt, AltAndACharacterIsEscThenTheCharacterUnlessTheOneWhoReadsTakesAltKeys) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend);
  backend.type("Alt-f Alt-f a");
  EXPECT_EQ(tk::read_key().key, tk::kKeyEsc);
  EXPECT_EQ(tk::read_key(tk::AltKeys::whole).key, 'f') << "the character comes next, whoever reads it";
  EXPECT_EQ(tk::read_key(tk::AltKeys::whole).key, tk::alt_key('f'));
  EXPECT_EQ(tk::read_key().key, 'a');
}

tk::Event resize(int width, int height) { return tk::Event{tk::Event::Kind::resize, {0, width, height}}; }

TEST(Crt, AMinimumSizeKeepsTheScreenAtLeastThatLarge) {
  tk::HeadlessBackend backend(60, 20);
  tk::Crt crt(backend, tk::kDosScreen);
  EXPECT_EQ(tk::SCREENWIDTH(), 80);
  EXPECT_EQ(tk::SCREENHEIGHT(), 25);
  const struct {
    int width, height, screen_width, screen_height;
  } cases[] = {{100, 30, 100, 30}, {70, 40, 80, 40}, {120, 10, 120, 25}};
  // Width and height are raised to the minimum separately: 70 x 40 becomes 80 x 40, and 120 x 10
  // becomes 120 x 25.
  for (const auto& c : cases) {
    backend.set_size(c.width, c.height);
    tk::REINITCRT();
    EXPECT_EQ(tk::SCREENWIDTH(), c.screen_width) << c.width << " x " << c.height;
    EXPECT_EQ(tk::SCREENHEIGHT(), c.screen_height) << c.width << " x " << c.height;
  }
}

TEST(Crt, WhileTheTerminalIsTooSmallANoticeShowsAndKeysAreRefusedUntilItGrows) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend, tk::kDosScreen);
  tk::screen().write(1, 1, "the screen", 0x1E);
  backend.push_event(resize(60, 20));
  backend.type("a Enter");
  backend.push_event(resize(79, 25));
  backend.type("b");
  backend.push_event(resize(80, 25));
  backend.type("c");
  EXPECT_EQ(tk::read_key().key, 'c');
  EXPECT_EQ(backend.bells(), 3);
  const std::vector<tk::Screen>& shown = backend.at_key();
  // A screen is kept for each wait, and a resize ends a wait just as a key does: three resizes and
  // the keys a, Enter, b and c make seven. Index 0 is the screen before the first resize, 1 the
  // notice at 60 x 20, 4 the one at 79 x 25, and 6 the restored screen on which c is read. The
  // three bells are for a, Enter and b.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[1].width(), 60);
  // Each line of the notice is centred by itself: 25 characters in 60 columns leave 35, of which
  // 17 go to the left.
  EXPECT_EQ(testing_support::row(shown[1], 9), "                 This terminal is 60 x 20.");
  EXPECT_EQ(testing_support::row(shown[1], 10), "             Make it at least 80 x 25 to go on.");
  EXPECT_FALSE(shown[1].cursor_shown);
  EXPECT_NE(testing_support::row(shown[4], 12).find("This terminal is 79 x 25."), std::string::npos);
  EXPECT_TRUE(shown[6].cells() == tk::screen().cells()) << "the screen comes back as it was";
  EXPECT_EQ(testing_support::row(shown[6], 1), "the screen");
}

// Two sizes are at work: 80 x 24 decides whether the notice shows, and 80 x 25 is what the program
// is laid out in below that. So 80 x 24 is used as it is, yet 80 x 23 gives a screen of 25 rows
// behind the notice.
TEST(Crt, TheProgramsScreenIsTheTerminalsFromTheSmallestSizeOnAndLaidOutWholeBelowIt) {
  const struct {
    int width, height, screen_width, screen_height;
    bool notice;
  } cases[] = {{80, 24, 80, 24, false}, {100, 24, 100, 24, false}, {80, 25, 80, 25, false},
               {80, 23, 80, 25, true},  {79, 24, 80, 25, true},    {60, 20, 80, 25, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    tk::HeadlessBackend backend(c.width, c.height);
    tk::Crt crt(backend, tk::kSmallestScreen, tk::kDosScreen);
    EXPECT_EQ(tk::SCREENWIDTH(), c.screen_width);
    EXPECT_EQ(tk::SCREENHEIGHT(), c.screen_height);
    backend.type("x");
    // A refused key rings the bell and read_key() goes on waiting; with nothing more in the
    // script, that wait ends in ScriptExhausted.
    if (c.notice)
      EXPECT_THROW(tk::read_key(), tk::ScriptExhausted) << "the key is refused";
    else
      EXPECT_EQ(tk::read_key().key, 'x');
    EXPECT_EQ(backend.bells(), c.notice ? 1 : 0);
    const std::string notice = "Make it at least 80 x 24 to go on.";
    bool shown = false;
    // The screen shown has the terminal's size, not the program's, so only c.height rows can be
    // searched.
    for (int y = 1; y <= c.height; ++y) shown |= testing_support::row(backend.at_key().at(0), y).find(notice) != std::string::npos;
    EXPECT_EQ(shown, c.notice);
  }
}

TEST(Crt, QOrCtrlCAtTheNoticeEndsTheProgramWithOneAndTheHooksLine) {
  for (const char* key : {"q", "Q", "Ctrl-C"}) {
    SCOPED_TRACE(key);
    tk::HeadlessBackend backend;
    tk::Crt crt(backend, tk::kSmallestScreen, tk::kDosScreen);
    std::string heard;
    tk::OnTermination hook([&](std::string_view ending) {
      heard = ending;
      return "quill: " + std::string(ending);
    });
    // In a terminal large enough to work in, it is a key like any other.
    backend.type(key);
    // Ctrl-C arrives as the control character 3; the other two arrive as the letter itself.
    EXPECT_EQ(tk::read_key().key, std::string_view(key) == "Ctrl-C" ? 3 : key[0]);
    backend.push_event(resize(70, 20));
    backend.type(std::string("a ") + key);
    try {
      tk::read_key();
      FAIL() << "the program goes on";
    } catch (const tk::ProgramExit& e) {
      // No signal is involved here, so the code is a plain 1 rather than 128 and a signal number.
      EXPECT_EQ(e.code(), 1);
      EXPECT_EQ(e.stream(), tk::ProgramExit::Stream::err);
      EXPECT_EQ(e.line(), "quill: ended in a terminal of 70 x 20, smaller than 80 x 24");
    }
    EXPECT_EQ(heard, "ended in a terminal of 70 x 20, smaller than 80 x 24");
    EXPECT_EQ(backend.bells(), 1) << "the a was refused";
    EXPECT_EQ(testing_support::row(backend.at_key().back(), 11), "                    q or Ctrl-C ends the program.");
  }
}

// The row is laid over what is sent to the terminal and never written into the program's screen,
// which is why the old row returns by itself. The resize in between is not a key, so the row still
// stands at index 1, where a is awaited, and is gone at index 2, where b is.
TEST(Crt, ARowShownUntilTheNextKeyStandsOverTheScreenAndGoesWithTheKey) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend, tk::kSmallestScreen, tk::kDosScreen);
  tk::screen().write(1, 25, " F1 Help", 0x1E);
  tk::show_until_key(25, " A word", 0x4F);
  backend.push_event(resize(90, 30));
  backend.type("a b");
  EXPECT_EQ(tk::read_key().key, 'a');
  EXPECT_EQ(tk::read_key().key, 'b');
  const std::vector<tk::Screen>& shown = backend.at_key();
  ASSERT_EQ(shown.size(), 3u);
  for (std::size_t key : {0u, 1u}) {
    EXPECT_EQ(testing_support::row(shown[key], 25), " A word") << key;
    EXPECT_EQ(shown[key].at(80, 25).attr, 0x4F) << "padded over the whole row";
  }
  EXPECT_EQ(testing_support::row(shown[2], 25), " F1 Help");
  EXPECT_EQ(testing_support::row(tk::screen(), 25), " F1 Help") << "the screen keeps its own row";
}

TEST(Crt, TheNoticeFitsAnyTerminalHoweverSmall) {
  tk::HeadlessBackend backend;
  tk::Crt crt(backend, tk::kDosScreen);
  const struct {
    int width, height;
  } sizes[] = {{1, 1}, {0, 0}, {12, 2}, {200, 1}, {1, 60}};
  for (const auto& size : sizes) backend.push_event(resize(size.width, size.height));
  backend.push_event(resize(80, 25));
  backend.type("x");
  EXPECT_EQ(tk::read_key().key, 'x');
  // Index 3 follows the third resize, to 12 x 2. Both lines are cut to their first 12 characters,
  // and whatever does not fit in two rows is left out.
  EXPECT_EQ(testing_support::row(backend.at_key()[3], 1), "This termina");
  EXPECT_EQ(testing_support::row(backend.at_key()[3], 2), "Make it at l");
}

}  // namespace
