#pragma once
// Window frames: the eight border characters, headers on the border and the shadow.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tk {

// Upper left, lower left, upper right, lower right, top, bottom, left, right.
using FRAMEARRAY = std::array<std::uint8_t, 8>;

// Double horizontal and single vertical lines: the toolkit's default window frame.
inline constexpr FRAMEARRAY DEFWINDOWFRAME = {213, 212, 184, 190, 205, 205, 179, 179};
inline constexpr FRAMEARRAY SGLWINDOWFRAME = {218, 192, 191, 217, 196, 196, 179, 179};

enum class HEADERPOS { HETL, HETC, HETR, HEBL, HEBC, HEBR };
using enum HEADERPOS;

enum class SHADOWPOS { SHBR, SHBL };
using enum SHADOWPOS;
enum class SHADOWMODE { SHOVERWRITE, SHSEETHRU };
using enum SHADOWMODE;

struct Header {
  std::string text;
  HEADERPOS pos;
};

class FRAME {
 public:
  void SETFRAMETYPE(const FRAMEARRAY& chars) { chars_ = chars; }
  void ADDHEADER(std::string text, HEADERPOS pos) { headers_.push_back({std::move(text), pos}); }
  // A new text for the header added `index`-th (from 0); shown when the frame is drawn next.
  void set_header_text(std::size_t index, std::string text) {
    if (index < headers_.size()) headers_[index].text = std::move(text);
  }
  void ADDSHADOW(SHADOWPOS pos, SHADOWMODE mode) {
    shadow_ = true;
    shadow_pos_ = pos;
    shadow_mode_ = mode;
  }

  const FRAMEARRAY& chars() const { return chars_; }
  const std::vector<Header>& headers() const { return headers_; }
  bool has_shadow() const { return shadow_; }
  SHADOWPOS shadow_pos() const { return shadow_pos_; }
  SHADOWMODE shadow_mode() const { return shadow_mode_; }

 private:
  FRAMEARRAY chars_ = DEFWINDOWFRAME;
  std::vector<Header> headers_;
  bool shadow_ = false;
  SHADOWPOS shadow_pos_ = SHBR;
  SHADOWMODE shadow_mode_ = SHOVERWRITE;
};

}  // namespace tk
