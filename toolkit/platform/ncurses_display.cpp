#include "toolkit/platform/ncurses_display.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "toolkit/platform/screen_glyphs.h"

namespace tk {
namespace {

// DOS colour numbers to the terminal's: DOS counts blue, green, cyan, red; curses red, green, yellow, blue.
constexpr std::array<short, 8> kDosToCurses = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Light grey on black, the colours of a cleared DOS screen, as background * 8 + foreground.
constexpr int kLightGreyOnBlack = 0 * 8 + 7;

// How the 16 DOS colours reach the terminal's colour pairs.
enum class Palette {
  mono,     // no colours, or NO_COLOR: reverse video, bold and underline stand in
  eight,    // 8 colours: the bright foregrounds drawn bold
  sixteen,  // 16 colours and a pair for every foreground on every background
};

// Colour wherever the terminal has it and NO_COLOR does not ask for none: all 16 colours where
// the terminal has them and pairs for the 128 combinations, else 8, which take 64 pairs.
Palette palette_for_terminal() {
  const char* no_color = std::getenv("NO_COLOR");
  if (!::has_colors() || (no_color && *no_color)) return Palette::mono;
  start_color();
  if (COLORS >= 16 && COLOR_PAIRS > 128) return Palette::sixteen;
  if (COLORS < 8 || COLOR_PAIRS < 64) return Palette::mono;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  return Palette::eight;
}

}  // namespace

// What the terminal shows: the last frame sent, and how cells are drawn on it.
struct NcursesDisplay::Frames {
  Palette palette = Palette::mono;
  std::bitset<129> pair_ready;
  std::vector<Cell> last;
  int last_w = 0, last_h = 0;
  MouseCursor last_mouse;
  bool force = true;
  std::array<Glyph, 256> glyphs;

  attr_t attributes(std::uint8_t attr, short& pair) {
    pair = 0;
    if (palette == Palette::mono) {
      attr_t a = A_NORMAL;
      if ((attr & 0x70) == 0x70) a |= A_REVERSE;
      if (attr & 0x08) a |= A_BOLD;
      if ((attr & 0x77) == 0x01) a |= A_UNDERLINE;
      return a;
    }
    // The blink bit of the background is no colour.
    const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    attr_t a = A_NORMAL;
    short cfg = kDosToCurses[static_cast<std::size_t>(fg & 7)];
    if (palette == Palette::sixteen) {
      if (fg & 8) cfg = static_cast<short>(cfg + 8);
      pair = static_cast<short>(1 + bg * 16 + fg);
    } else {
      if (fg & 8) a |= A_BOLD;
      // 64 pairs with pair 0 among them, which cannot be changed: it is light grey on black
      // (assume_default_colors, whatever NCURSES_ASSUMED_COLORS says), and black on black
      // takes its number.
      const int both = bg * 8 + (fg & 7);
      pair = static_cast<short>(both == kLightGreyOnBlack ? 0 : both == 0 ? kLightGreyOnBlack : both);
    }
    if (pair != 0 && !pair_ready[static_cast<std::size_t>(pair)]) {
      init_pair(pair, cfg, kDosToCurses[static_cast<std::size_t>(bg)]);
      pair_ready.set(static_cast<std::size_t>(pair));
    }
    return a;
  }

  void draw_cell(int x, int y, Cell c) {
    short pair = 0;
    const attr_t a = attributes(c.attr, pair);
    const Glyph& g = glyphs[c.ch];
    if (g.kind == Glyph::Kind::line_drawing) {
      mvaddch(y - 1, x - 1, NCURSES_ACS(static_cast<unsigned char>(g.ch)) | a | COLOR_PAIR(pair));
      return;
    }
    wchar_t wc[2] = {static_cast<wchar_t>(g.ch), L'\0'};
    cchar_t cc;
    setcchar(&cc, wc, a, pair, nullptr);
    mvadd_wch(y - 1, x - 1, &cc);
  }
};

NcursesDisplay::NcursesDisplay(NcursesSession& session) : session_(session), frames_(std::make_unique<Frames>()) {
  frames_->glyphs = screen_glyphs();
  frames_->palette = palette_for_terminal();
}

NcursesDisplay::~NcursesDisplay() = default;

int NcursesDisplay::width() const { return COLS; }
int NcursesDisplay::height() const { return LINES; }
bool NcursesDisplay::has_colors() const { return frames_->palette != Palette::mono; }

void NcursesDisplay::present(const Screen& s) {
  Frames& m = *frames_;
  const int w = std::min(s.width(), COLS), h = std::min(s.height(), LINES);
  if (m.last_w != s.width() || m.last_h != s.height() || m.last.size() != s.cells().size()) m.force = true;
  if (m.force) werase(stdscr);
  for (int y = 1; y <= h; ++y)
    for (int x = 1; x <= w; ++x) {
      const std::size_t i = static_cast<std::size_t>((y - 1) * s.width() + (x - 1));
      if (m.force || s.cells()[i] != m.last[i]) m.draw_cell(x, y, s.cells()[i]);
    }
  MouseCursor mc = s.mouse;
  mc.shown = mc.shown && mc.placed && mc.x <= w && mc.y <= h;
  if (m.last_mouse.shown && (m.force || !mc.shown || mc.x != m.last_mouse.x || mc.y != m.last_mouse.y))
    m.draw_cell(m.last_mouse.x, m.last_mouse.y, s.at(m.last_mouse.x, m.last_mouse.y));
  if (mc.shown) m.draw_cell(mc.x, mc.y, Cell{mc.ch, mc.attr});
  m.last = s.cells();
  m.last_w = s.width();
  m.last_h = s.height();
  m.last_mouse = mc;
  m.force = false;
  if (s.cursor_shown && s.cursor_x >= 1 && s.cursor_x <= w && s.cursor_y >= 1 && s.cursor_y <= h) {
    curs_set(1);
    wmove(stdscr, s.cursor_y - 1, s.cursor_x - 1);
  } else {
    curs_set(0);
  }
  wrefresh(stdscr);
}

void NcursesDisplay::repaint(const Screen& s) {
  frames_->force = true;
  clearok(stdscr, TRUE);
  present(s);
}

void NcursesDisplay::ring_bell() { beep(); }

void NcursesDisplay::delay(int milliseconds) { napms(milliseconds); }

void NcursesDisplay::suspend() { session_.hand_over(); }

void NcursesDisplay::resume() {
  session_.take_back();
  frames_->force = true;
  clearok(stdscr, TRUE);
}

void NcursesDisplay::console_write(std::string_view text) {
  std::FILE* out = session_.terminal().out;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

}  // namespace tk
