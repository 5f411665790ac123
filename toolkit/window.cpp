/*
 * Paints a framed rectangle onto a screen of character cells and later puts back what it hid. The
 * geometry starts from the interior: outer() adds the frame, and covered() adds the shadow to
 * that. DRAW saves the covered cells and the cursor, then paints the frame, contents and shadow,
 * and registers the window with its surface; ERASE undoes this from the saved state. Both work out
 * covered() afresh, so border and shadow settings must stay the same while the window is drawn.
 * Text output maps interior positions, counted from 1, to screen cells.
 */
#include "toolkit/window.h"

#include <algorithm>

#include "toolkit/crt.h"
#include "toolkit/system/errors.h"

namespace tk {

RAWWINDOW::RAWWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options,
                     Surface& surface)
    : RAWWINDOW(x1, y1, x2, y2, colors, options) {
  surface_ = &surface;
}

RAWWINDOW::RAWWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options)
    : interior_{x1, y1, x2, y2},
      colors_(colors),
      options_(options),
      text_color_(colors.TEXTCOLOR),
      text_mono_(colors.TEXTMONO) {
  // The frame needs a cell outside the interior, so a bordered window at x1 = 1 would start at
  // column 0 and is refused. The recorded error makes DRAW do nothing.
  const int edge = (options & WBORDERED) ? 1 : 0;
  if (x1 > x2 || y1 > y2 || x1 - edge < 1 || y1 - edge < 1) record_error(ECWINCOORDSBAD);
}

RAWWINDOW::~RAWWINDOW() {
  // During destruction this runs RAWWINDOW's own ERASE, not an override. A window on the session's
  // surface is erased only while the session is active.
  if (drawn_ && (surface_ != nullptr || crt_active())) ERASE();
}

// Without the tk:: qualifier the name would find this member and recurse without end.
Surface& RAWWINDOW::surface() const { return surface_ != nullptr ? *surface_ : tk::surface(); }

void RAWWINDOW::SETTEXTATTR(std::uint8_t color, std::uint8_t mono) {
  text_color_ = color;
  text_mono_ = mono;
}

std::uint8_t RAWWINDOW::text_attr() const { return color(text_color_, text_mono_); }

std::uint8_t RAWWINDOW::color(std::uint8_t c, std::uint8_t m) const {
  const bool mono = surface_ != nullptr ? surface_->mono() : crt_is_mono();
  return mono ? m : c;
}

Rect RAWWINDOW::outer() const {
  if (!(options_ & WBORDERED)) return interior_;
  return Rect{interior_.x1 - 1, interior_.y1 - 1, interior_.x2 + 1, interior_.y2 + 1};
}

Rect RAWWINDOW::covered() const {
  Rect r = outer();
  if ((options_ & WBORDERED) && frame().has_shadow()) {
    // The shadow takes two columns at one side and one row below: an outer rectangle of 9,4 to
    // 21,9 with SHBR covers 9,4 to 23,10.
    if (frame().shadow_pos() == SHBR)
      r.x2 += 2;
    else
      r.x1 -= 2;
    r.y2 += 1;
  }
  return r;
}

void RAWWINDOW::DRAW() {
  // A second DRAW must not get past here, or the window's own cells would be saved as the
  // background.
  if (raw_error_ != 0 || drawn_) return;
  Screen& sc = surface().screen();
  under_ = sc.save(covered());
  saved_cursor_x_ = sc.cursor_x;
  saved_cursor_y_ = sc.cursor_y;
  saved_cursor_shown_ = sc.cursor_shown;
  if (explode_delay_ > 0) explode();
  draw_frame_and_contents();
  draw_shadow();
  out_col_ = out_row_ = 1;
  drawn_ = true;
  surface().push_window(this);
}

void RAWWINDOW::ERASE() {
  if (!drawn_) return;
  // The closing stages need under_, so they run before it is restored and cleared.
  if (explode_delay_ > 0) implode();
  Screen& sc = surface().screen();
  sc.restore(covered(), under_);
  under_.clear();
  sc.cursor_x = saved_cursor_x_;
  sc.cursor_y = saved_cursor_y_;
  sc.cursor_shown = saved_cursor_shown_;
  drawn_ = false;
  surface().remove_window(this);
}

void RAWWINDOW::draw_frame_and_contents() {
  draw_frame();
  draw_contents();
}

void RAWWINDOW::draw_frame() {
  Screen& sc = surface().screen();
  if (options_ & WBORDERED) {
    const Rect o = outer();
    // The order is corners first (top left, bottom left, top right, bottom right), then the top,
    // bottom, left and right edges.
    const FRAMEARRAY& f = frame().chars();
    const std::uint8_t fa = color(colors_.FRAMECOLOR, colors_.FRAMEMONO);
    sc.fill(Rect{o.x1 + 1, o.y1, o.x2 - 1, o.y1}, {f[4], fa});
    sc.fill(Rect{o.x1 + 1, o.y2, o.x2 - 1, o.y2}, {f[5], fa});
    sc.put(o.x1, o.y1, {f[0], fa});
    sc.put(o.x1, o.y2, {f[1], fa});
    sc.put(o.x2, o.y1, {f[2], fa});
    sc.put(o.x2, o.y2, {f[3], fa});
    for (int y = o.y1 + 1; y < o.y2; ++y) {
      sc.put(o.x1, y, {f[6], fa});
      sc.put(o.x2, y, {f[7], fa});
    }
    const std::uint8_t ha = color(colors_.HEADERCOLOR, colors_.HEADERMONO);
    for (const Header& h : frame().headers()) {
      const int len = static_cast<int>(h.text.size());
      const int room = o.width() - 2;
      const std::string_view text = std::string_view(h.text).substr(0, static_cast<std::size_t>(std::max(room, 0)));
      int x = o.x1 + 1;
      // With o.x1 = 9, a width of 20 and a text of 6, x is 9 + 7 = 16. The lower bound of 1 keeps
      // a long header off the corner.
      if (h.pos == HETC || h.pos == HEBC) x = o.x1 + std::max((o.width() - len) / 2, 1);
      if (h.pos == HETR || h.pos == HEBR) x = std::max(o.x2 - len, o.x1 + 1);
      const bool top = h.pos == HETL || h.pos == HETC || h.pos == HETR;
      sc.write(x, top ? o.y1 : o.y2, text, ha);
    }
  }
}

Rect RAWWINDOW::position_limits() const {
  if (limits_) return *limits_;
  const Screen& sc = surface().screen();
  return Rect{1, 1, sc.width(), sc.height()};
}

void RAWWINDOW::resize_interior(int width, int height) {
  if (drawn_) return;
  const int edge = (options_ & WBORDERED) ? 1 : 0;
  const Rect lim = position_limits();
  // The inner max keeps the upper bound at 1 or more, since std::clamp requires bounds in order.
  width = std::clamp(width, 1, std::max(lim.width() - 2 * edge, 1));
  height = std::clamp(height, 1, std::max(lim.height() - 2 * edge, 1));
  const auto place = [edge](int start, int size, int low, int high) {
    // With limits 1 to 80, a border, start 70 and size 20, the start moves to 60: the interior
    // ends at 79 and the frame at 80. The low limit is applied last, so it wins.
    start = std::min(start, high - edge - size + 1);
    return std::max(start, low + edge);
  };
  const int x1 = place(interior_.x1, width, lim.x1, lim.x2);
  const int y1 = place(interior_.y1, height, lim.y1, lim.y2);
  interior_ = Rect{x1, y1, x1 + width - 1, y1 + height - 1};
}

void RAWWINDOW::draw_contents() {
  if (options_ & WCLEAR) surface().screen().fill(interior_, Cell{' ', text_attr()});
}

void RAWWINDOW::draw_shadow() {
  if (!(options_ & WBORDERED) || !frame().has_shadow()) return;
  Screen& sc = surface().screen();
  const Rect o = outer();
  const std::uint8_t sa = color(colors_.SHADOWCOLOR, colors_.SHADOWMONO);
  const bool right = frame().shadow_pos() == SHBR;
  // The side strip includes the bottom corner and the bottom strip stops short of it, so no cell
  // is shaded twice.
  const Rect side = right ? Rect{o.x2 + 1, o.y1 + 1, o.x2 + 2, o.y2 + 1} : Rect{o.x1 - 2, o.y1 + 1, o.x1 - 1, o.y2 + 1};
  const Rect bottom = right ? Rect{o.x1 + 2, o.y2 + 1, o.x2, o.y2 + 1} : Rect{o.x1, o.y2 + 1, o.x2 - 2, o.y2 + 1};
  for (const Rect& r : {side, bottom}) {
    if (frame().shadow_mode() == SHOVERWRITE)
      sc.fill(r, Cell{' ', sa});
    else
      sc.set_attr(r, sa);
  }
}

void RAWWINDOW::draw_box(const Rect& box) {
  Screen& sc = surface().screen();
  const FRAMEARRAY& f = frame().chars();
  const std::uint8_t fa = color(colors_.FRAMECOLOR, colors_.FRAMEMONO);
  sc.fill(box, Cell{' ', text_attr()});
  if (!(options_ & WBORDERED) || box.width() < 2 || box.height() < 2) return;
  sc.fill(Rect{box.x1 + 1, box.y1, box.x2 - 1, box.y1}, {f[4], fa});
  sc.fill(Rect{box.x1 + 1, box.y2, box.x2 - 1, box.y2}, {f[5], fa});
  for (int y = box.y1 + 1; y < box.y2; ++y) {
    sc.put(box.x1, y, {f[6], fa});
    sc.put(box.x2, y, {f[7], fa});
  }
  sc.put(box.x1, box.y1, {f[0], fa});
  sc.put(box.x1, box.y2, {f[1], fa});
  sc.put(box.x2, box.y1, {f[2], fa});
  sc.put(box.x2, box.y2, {f[3], fa});
}

namespace {

// A 40 by 10 rectangle gives max(10, 13) = 13, hence 7 stages; a count of 1 means no intermediate
// boxes.
int stage_count(const Rect& r) { return std::clamp((std::max(r.height(), r.width() / 3) + 1) / 2, 1, 10); }

Rect stage_rect(const Rect& r, int stage, int stages) {
  const int cx = (r.x1 + r.x2) / 2, cy = (r.y1 + r.y2) / 2;
  // Half sizes round up, and the result is clipped to `r`, so that a stage never paints outside
  // the window.
  const int hw = (r.width() * stage + 2 * stages - 1) / (2 * stages);
  const int hh = (r.height() * stage + 2 * stages - 1) / (2 * stages);
  return Rect{std::max(r.x1, cx - hw), std::max(r.y1, cy - hh), std::min(r.x2, cx + hw), std::min(r.y2, cy + hh)};
}

}  // namespace

void RAWWINDOW::explode() {
  const Rect o = outer();
  const int n = stage_count(o);
  // Stage n is left out because DRAW paints the full window next.
  for (int k = 1; k < n; ++k) {
    draw_box(stage_rect(o, k, n));
    surface().present();
    surface().display().delay(explode_delay_);
  }
}

void RAWWINDOW::implode() {
  const Rect o = outer();
  const int n = stage_count(o);
  Screen& sc = surface().screen();
  for (int k = n - 1; k >= 1; --k) {
    // Each box is smaller than the last, so the background has to return first or the larger box's
    // rim would remain.
    sc.restore(covered(), under_);
    draw_box(stage_rect(o, k, n));
    surface().present();
    surface().display().delay(explode_delay_);
  }
}

void RAWWINDOW::WFASTWRITE(std::string_view text, int row, int col, std::uint8_t attr) {
  if (row < 1 || row > HEIGHT() || col > WIDTH()) return;
  const int room = WIDTH() - col + 1;
  surface().screen().write(interior_.x1 + col - 1, interior_.y1 + row - 1,
                 text.substr(0, static_cast<std::size_t>(std::max(room, 0))), attr);
}

void RAWWINDOW::WFASTTEXT(std::string_view text, int row, int col) { WFASTWRITE(text, row, col, text_attr()); }

// Moves the screen cursor only; write_text continues from out_col_ and out_row_.
void RAWWINDOW::GOTOXY(int col, int row) {
  Screen& sc = surface().screen();
  sc.cursor_x = interior_.x1 + col - 1;
  sc.cursor_y = interior_.y1 + row - 1;
}

void RAWWINDOW::write_text(std::string_view text) {
  for (char ch : text) {
    // Wrapping waits for the next character, so text that exactly fills the last row does not
    // scroll it.
    if (out_col_ > WIDTH()) new_line();
    surface().screen().put(interior_.x1 + out_col_ - 1, interior_.y1 + out_row_ - 1,
                           Cell{static_cast<std::uint8_t>(ch), text_attr()});
    ++out_col_;
  }
  GOTOXY(out_col_, out_row_);
}

void RAWWINDOW::new_line() {
  out_col_ = 1;
  if (out_row_ < HEIGHT()) {
    ++out_row_;
  } else {
    surface().screen().scroll_up(interior_, text_attr());
  }
  GOTOXY(out_col_, out_row_);
}

}  // namespace tk
