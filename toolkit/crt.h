#pragma once
// The toolkit's session with one terminal: the virtual screen, the display that shows it and the
// input its keys come from, the stack of windows on it and the mouse cursor. Exactly one session
// is active at a time; tests make a fresh one for each case.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/platform/display.h"
#include "toolkit/platform/input.h"
#include "toolkit/platform/keys.h"
#include "toolkit/platform/screen.h"
#include "toolkit/surface.h"

namespace tk {

class RAWWINDOW;

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The text screen the DOS programs were laid out for.
inline constexpr ScreenSize kDosScreen{80, 25};
// The smallest terminal they work in: the DOS screen without its last row, where the windows that
// reach it are cut off.
inline constexpr ScreenSize kSmallestScreen{80, 24};

class Crt {
 public:
  // With a minimum size, the screen is never smaller than it; while the terminal is smaller, a
  // notice asks for a larger one in place of the screen, and keys are refused with the bell, all
  // but q and Ctrl-C, which end the program. The screen is then laid out at least as large as
  // `laid_out` too, so that it is whole once the terminal has grown.
  Crt(Display& display, Input& input, ScreenSize minimum = {}, ScreenSize laid_out = {});
  // A back end that is display and input in one, as the headless one is.
  template <class Backend>
    requires std::derived_from<Backend, Display> && std::derived_from<Backend, Input>
  explicit Crt(Backend& backend, ScreenSize minimum = {}, ScreenSize laid_out = {})
      : Crt(static_cast<Display&>(backend), static_cast<Input&>(backend), minimum, laid_out) {}
  ~Crt();
  Crt(const Crt&) = delete;
  Crt& operator=(const Crt&) = delete;
};

Screen& screen();
// The session's display, as its widgets draw through it (the terminal's, with the notice of a
// terminal too small and the row shown until the next key), and its input.
Display& display();
Input& input();
// What the session's widgets draw on: its screen and display, and the windows on it.
Surface& surface();
bool crt_is_mono();
bool crt_active();
// Counts the sessions begun in this process, so that what belongs to one session (the key sets'
// options and help routines) starts afresh in the next.
std::uint64_t session_serial();

// Takes the screen size from the terminal, at least the session's minimum; a grid of another
// size starts blank. A resize of the terminal meanwhile keeps the screen as it is: the terminal
// shows as much of it as fits.
void REINITCRT();
// Clears the whole screen to light grey on black and puts the cursor at the top left.
void CLRSCR();
int SCREENWIDTH();
int SCREENHEIGHT();
int CURRENTWIDTH();
void RINGBELL();
// Places the text cursor at a screen cell.
void GOTOXY(int x, int y);
// Writes characters straight onto the screen from a row and column, keeping the colours there.
void FASTTEXT(std::string_view text, int row, int col);
void show_cursor(bool visible);
// Sends what changed on the virtual screen to the terminal (or the notice that the terminal is
// too small).
void present();
// Shows `text`, padded with blanks over the whole row, on row `y` in place of what the screen holds
// there, until the next key is taken; the screen's own cells stay as they are beneath it.
void show_until_key(int y, std::string_view text, std::uint8_t attr);
void delay(int milliseconds);
// How Alt and a character reach the one who reads a key: as that one key, which an entry field
// ignores, or, everywhere else, as Esc and then the character, so that Esc and a hot letter work
// however fast they come.
enum class AltKeys { split, whole };
// The next key, mouse button or notch of the wheel. Mouse movement and resizes are handled here
// and never returned.
KeyEvent read_key(AltKeys alt = AltKeys::split);

// Whether Esc or the right mouse button has been pressed, without waiting for a key: for work
// that the user may stop while it runs. Other keys that came meanwhile are dropped. A request to
// end the program stops the work too, and ends the program at the next read_key.
bool escape_pressed();

// Copies a rectangle of the screen into the caller's buffer, and back.
void SAVEWINDOW(int x1, int y1, int x2, int y2, std::vector<Cell>& buffer);
void RESTOREWINDOW(int x1, int y1, int x2, int y2, const std::vector<Cell>& buffer);

// What the program does when it is ended from outside its own commands: asked from outside
// (SIGTERM, SIGHUP, SIGINT and every other signal whose default would end it, which the input
// turns into requests; the hook runs at the next key read, and the program ends with 128 + the
// signal number), or by q or Ctrl-C at the notice of a terminal too small (exit code 1). Either way
// the terminal is restored and the hook's line goes to standard error; the hook is told how the
// program ends ("ended by signal 15 (Terminated)"). One hook is in force while its guard lives.
using TerminationHook = std::function<std::string(std::string_view ending)>;
// Ends the program so at once: the hook's line, exit code 128 + `signal`.
[[noreturn]] void end_by_signal(int signal);
class OnTermination {
 public:
  explicit OnTermination(TerminationHook hook);
  ~OnTermination();
  OnTermination(const OnTermination&) = delete;
  OnTermination& operator=(const OnTermination&) = delete;

 private:
  TerminationHook previous_;
};

bool MOUSEINSTALLED();
// The soft mouse cursor: the low byte of `cursor_mask` is its character, the high byte its
// attribute; `screen_mask` 0 replaces the cell under the mouse entirely.
void SOFTMOUSECURSOR(std::uint16_t screen_mask, std::uint16_t cursor_mask);
void SHOWMOUSE();
void HIDEMOUSE();
// Hides the mouse cursor and says whether it was shown, for SHOWMOUSEPRIM to restore.
bool HIDEMOUSEPRIM();
void SHOWMOUSEPRIM(bool was_shown);

// Windows on the session's screen, the last drawn on top; standard text output goes to the top one.
void push_window(RAWWINDOW* w);
void remove_window(RAWWINDOW* w);
RAWWINDOW* current_window();

}  // namespace tk
