// The headless back end, as display and input to whoever holds either: scripted keys in order,
// keys that come while the program is busy only to a look that does not wait, the screen read
// back as shown at each key, resizes that give the display its size, and console lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/screen_assertions.h"
#include "toolkit/platform/display.h"
#include "toolkit/platform/headless_backend.h"
#include "toolkit/platform/input.h"
#include "toolkit/platform/keys.h"
#include "toolkit/platform/screen.h"

namespace {

using testing_support::row;

tk::Screen screen_with(const std::string& text) {
  tk::Screen s;
  s.resize(20, 3);
  s.write(1, 1, text, 0x07);
  return s;
}

class HeadlessBackendTest : public ::testing::Test {
 protected:
  tk::HeadlessBackend backend{20, 3};
  tk::Display& display = backend;
  tk::Input& input = backend;
};

TEST_F(HeadlessBackendTest, KeysComeInScriptOrderWithTheScreenShownWhenEachWasAskedFor) {
  backend.type("Enter x");
  backend.push(tk::KeyEvent{tk::MOUSELFT, 4, 2});
  display.present(screen_with("first"));
  EXPECT_EQ(input.read_event().key.key, tk::kKeyEnter);
  display.repaint(screen_with("second"));
  EXPECT_EQ(input.read_event().key.key, 'x');
  const tk::Event click = input.read_event();
  EXPECT_EQ(click.kind, tk::Event::Kind::key);
  EXPECT_EQ(click.key.key, tk::MOUSELFT);
  EXPECT_EQ(click.key.x, 4);
  EXPECT_EQ(click.key.y, 2);
  EXPECT_EQ(backend.keys_left(), 0u);
  // A program that asks once more ends the run, and the screen it asked on is kept too.
  display.present(screen_with("last"));
  EXPECT_THROW(input.read_event(), tk::ScriptExhausted);
  ASSERT_EQ(backend.at_key().size(), 4u);
  EXPECT_EQ(row(backend.at_key()[0], 1), "first");
  EXPECT_EQ(row(backend.at_key()[1], 1), "second");
  EXPECT_EQ(row(backend.at_key()[2], 1), "second");
  EXPECT_EQ(row(backend.at_key()[3], 1), "last");
  EXPECT_EQ(row(backend.shown(), 1), "last");
}

TEST_F(HeadlessBackendTest, ScreensAtKeysAreKeptOnlyWhenAskedTo) {
  backend.keep_screens(false);
  backend.type("a");
  display.present(screen_with("shown"));
  input.read_event();
  EXPECT_TRUE(backend.at_key().empty());
  EXPECT_EQ(row(backend.shown(), 1), "shown");
}

TEST_F(HeadlessBackendTest, KeysTypedWhileBusyComeOnlyToALookThatDoesNotWait) {
  backend.type("Enter");
  backend.type_while_busy("Esc q");
  EXPECT_EQ(input.poll_event()->key.key, tk::kKeyEsc);
  EXPECT_EQ(input.poll_event()->key.key, 'q');
  EXPECT_FALSE(input.poll_event().has_value());
  EXPECT_EQ(input.read_event().key.key, tk::kKeyEnter);
}

TEST_F(HeadlessBackendTest, AResizeInTheScriptGivesTheDisplayItsSizeWhenItIsRead) {
  backend.push_event(tk::Event{tk::Event::Kind::resize, {0, 100, 40}});
  EXPECT_EQ(display.width(), 20);
  EXPECT_EQ(display.height(), 3);
  EXPECT_EQ(input.read_event().kind, tk::Event::Kind::resize);
  EXPECT_EQ(display.width(), 100);
  EXPECT_EQ(display.height(), 40);
}

TEST_F(HeadlessBackendTest, ConsoleLinesAreReadInOrderThenEmptyAsAtTheEndOfInput) {
  backend.add_console_line("yes");
  backend.add_console_line("");
  backend.add_console_line("no");
  display.console_write("Press <ENTER>...");
  display.console_write("\n");
  const auto never = [] { return false; };
  EXPECT_EQ(input.console_read_line(never), "yes");
  EXPECT_EQ(input.console_read_line(never), "");
  EXPECT_EQ(input.console_read_line(never), "no");
  EXPECT_EQ(input.console_read_line(never), "");
  EXPECT_EQ(backend.console_output(), "Press <ENTER>...\n");
}

TEST(HeadlessBackend, BellsAndSuspensionsAreCountedAndColoursAndMouseAreAsMade) {
  tk::HeadlessBackend mono(80, 25, /*colors=*/false, /*mouse=*/false);
  tk::Display& display = mono;
  display.ring_bell();
  display.ring_bell();
  display.suspend();
  display.resume();
  EXPECT_EQ(mono.bells(), 2);
  EXPECT_EQ(mono.suspensions(), 1);
  EXPECT_FALSE(display.has_colors());
  EXPECT_FALSE(static_cast<tk::Input&>(mono).has_mouse());
  EXPECT_EQ(static_cast<tk::Input&>(mono).terminal_descriptor(), -1);
}

}  // namespace
