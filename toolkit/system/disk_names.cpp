/*
 * Turns names between their bytes on disk and their CP437 form. A name on disk is split once into
 * characters that each remember their byte range, and the shown form, the comparison key and the
 * merging of an edit are all built from that split. One shown character thus stands for one range
 * of bytes, and a position in the shown text leads back to a position on disk.
 */
#include "toolkit/system/disk_names.h"

#include <cstdint>
#include <vector>

#include "toolkit/system/cp437.h"

namespace tk {
namespace {

// One character of a name on disk: where its bytes lie, and its CP437 form.
struct NameChar {
  std::size_t begin, end;
  char shown;
};

// The length of the UTF-8 character at the start of `s`, and its code; 0 when the bytes there
// are no well-formed character (an overlong form, a surrogate, a number past Unicode, a cut one).
std::size_t decode_utf8(std::string_view s, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms and 0xF5 upward only codes past U+10FFFF, so
  // they end in the last branch with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The narrowed range holds for the second byte alone; the loop widens it again after the first
    // pass.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so 0xE2 gives 2.
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (byte(i) < low || byte(i) > high) return 0;
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  return length;
}

std::vector<NameChar> name_chars(std::string_view disk) {
  std::vector<NameChar> out;
  for (std::size_t at = 0; at < disk.size();) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(disk.substr(at), code);
    const auto cp437 = length > 0 ? unicode_to_cp437(code) : std::nullopt;
    // A malformed byte moves on by one, so the loop always ends and decoding resumes at the very
    // next byte.
    const std::size_t end = at + (length > 0 ? length : 1);
    out.push_back({at, end, cp437 ? static_cast<char>(*cp437) : kNameStandIn});
    at = end;
  }
  return out;
}

}  // namespace

std::string disk_name(std::string_view typed) { return cp437_to_utf8(typed); }

std::string shown_name(std::string_view disk) {
  std::string out;
  for (const NameChar& c : name_chars(disk)) out += c.shown;
  return out;
}

std::string edited_disk_name(std::string_view disk, std::string_view edited) {
  const std::vector<NameChar> chars = name_chars(disk);
  std::size_t same_start = 0;
  while (same_start < chars.size() && same_start < edited.size() && chars[same_start].shown == edited[same_start])
    ++same_start;
  // Counting only what the common start left over keeps the two parts from overlapping: "aa"
  // edited to "a" has a start of 1 and an end of 0.
  std::size_t same_end = 0;
  while (same_end < chars.size() - same_start && same_end < edited.size() - same_start &&
         chars[chars.size() - 1 - same_end].shown == edited[edited.size() - 1 - same_end])
    ++same_end;
  // With "aЖb.LIB" edited from "a■b.LIB" to "a■c.LIB", the start is 2 characters (3 bytes) and the
  // end 4, so only "c" is converted and Ж keeps its bytes.
  const std::size_t kept_start = same_start > 0 ? chars[same_start - 1].end : 0;
  const std::size_t kept_end = same_end > 0 ? chars[chars.size() - same_end].begin : disk.size();
  return std::string(disk.substr(0, kept_start)) +
         disk_name(edited.substr(same_start, edited.size() - same_start - same_end)) +
         std::string(disk.substr(kept_end));
}

std::string name_key(std::string_view disk) {
  std::string key = shown_name(disk);
  for (char& c : key) c = static_cast<char>(cp437_upcase(static_cast<std::uint8_t>(c)));
  return key;
}

}  // namespace tk
