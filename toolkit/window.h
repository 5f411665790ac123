#pragma once
// Windows: a rectangle of the screen with an optional frame, headers and shadow. Drawing a window
// saves the cells it covers and erasing it puts them back, so windows stack like sheets of paper.
// A window draws on the terminal session's surface, or on one it is given.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/colors.h"
#include "toolkit/frame.h"
#include "toolkit/platform/screen.h"
#include "toolkit/surface.h"

namespace tk {

inline constexpr std::uint32_t WBORDERED = 0x0001;
inline constexpr std::uint32_t WCLEAR = 0x0002;
inline constexpr std::uint32_t WSAVECONTENTS = 0x0004;
inline constexpr std::uint32_t WUSERCONTENTS = 0x0008;
inline constexpr std::uint32_t WALTFRAME = 0x0020;
inline constexpr std::uint32_t WRESIZEABLE = 0x0100;
inline constexpr std::uint32_t WSTORECONTENTS = 0x0400;
inline constexpr std::uint32_t WCOVERSONDEMAND = 0x1000;
inline constexpr std::uint32_t DEFWINDOWOPTIONS = WCLEAR | WSAVECONTENTS | WRESIZEABLE | WSTORECONTENTS;

class RAWWINDOW {
 public:
  // The corners are those of the interior; a bordered window's frame lies around them.
  RAWWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options);
  // On a surface of its own, which outlives the window.
  RAWWINDOW(int x1, int y1, int x2, int y2, const COLORSET& colors, std::uint32_t options, Surface& surface);
  virtual ~RAWWINDOW();
  RAWWINDOW(const RAWWINDOW&) = delete;
  RAWWINDOW& operator=(const RAWWINDOW&) = delete;

  FRAME WFRAME;
  // Shown instead of WFRAME when the window has the WALTFRAME option.
  FRAME AFRAME;
  FRAME& frame() { return (options_ & WALTFRAME) ? AFRAME : WFRAME; }
  const FRAME& frame() const { return (options_ & WALTFRAME) ? AFRAME : WFRAME; }

  // The window opens and closes in stages, `stage_delay` milliseconds apart.
  void ENABLEEXPLOSIONS(int stage_delay) { explode_delay_ = stage_delay; }
  void SETTEXTATTR(std::uint8_t color, std::uint8_t mono);
  // The screen rectangle the window's frame must stay within when it is resized; the whole
  // screen unless set.
  void SETPOSLIMITS(int x1, int y1, int x2, int y2) { limits_ = Rect{x1, y1, x2, y2}; }
  std::uint8_t text_attr() const;

  virtual void DRAW();
  virtual void ERASE();
  bool is_drawn() const { return drawn_; }

  int WIDTH() const { return interior_.width(); }
  int HEIGHT() const { return interior_.height(); }
  const Rect& interior() const { return interior_; }
  // The frame's rectangle, or the interior for a window without a border.
  Rect outer() const;

  // Writes at a row and column of the interior, clipped to it.
  void WFASTWRITE(std::string_view text, int row, int col, std::uint8_t attr);
  void WFASTTEXT(std::string_view text, int row, int col);
  // Places the text cursor at a column and row of the interior.
  void GOTOXY(int col, int row);

  // Standard text output into the interior: wraps at the right edge, scrolls when full.
  void write_text(std::string_view text);
  void new_line();

  std::uint16_t RAWERROR() const { return raw_error_; }
  const COLORSET& colors() const { return colors_; }
  std::uint8_t color(std::uint8_t c, std::uint8_t m) const;

 protected:
  // What the window draws on.
  Surface& surface() const;
  // Fills the interior after the frame is drawn; windows with contents of their own override it.
  virtual void draw_contents();
  void record_error(std::uint16_t code) {
    if (raw_error_ == 0) raw_error_ = code;
  }
  // Draws the frame and its headers, then the contents.
  void draw_frame_and_contents();
  void draw_frame();

  // Gives the undrawn window an interior of this size, cut to the position limits. The top left
  // corner stays unless the frame would leave the limits; the window then moves back inside.
  void resize_interior(int width, int height);
  Rect position_limits() const;

 private:
  Rect covered() const;
  void draw_box(const Rect& box);
  void draw_shadow();
  void explode();
  void implode();

  // Null for the session's surface, which is looked up at each use: a window may outlive its session.
  Surface* surface_ = nullptr;
  Rect interior_;
  std::optional<Rect> limits_;
  const COLORSET& colors_;
  std::uint32_t options_;
  std::uint8_t text_color_, text_mono_;
  int explode_delay_ = 0;
  bool drawn_ = false;
  std::uint16_t raw_error_ = 0;
  std::vector<Cell> under_;
  int saved_cursor_x_ = 1, saved_cursor_y_ = 1;
  bool saved_cursor_shown_ = true;
  int out_col_ = 1, out_row_ = 1;
};

}  // namespace tk
