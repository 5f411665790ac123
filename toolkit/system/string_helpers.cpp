/*
 * Byte-by-byte string helpers that share no state and leave the caller's text unchanged; only
 * cap_string applies the 255-character limit here.
 */
#include "toolkit/system/string_helpers.h"

#include <algorithm>
#include <charconv>

namespace tk {

std::string cap_string(std::string s, std::size_t max) {
  if (s.size() > max) s.resize(max);
  return s;
}

std::string TRIMSPACES(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string PAD(std::string_view s, std::size_t len) {
  std::string out(s);
  if (out.size() < len) out.append(len - out.size(), ' ');
  return out;
}

std::string FORM(std::string_view picture, long value) {
  // Only the '#' signs count, and a minus sign takes a position too: "####" with -42 gives one
  // blank and "-42".
  const auto positions = static_cast<std::size_t>(std::count(picture.begin(), picture.end(), '#'));
  const std::string digits = LONG2STR(value);
  if (digits.size() >= positions) return digits;
  return std::string(positions - digits.size(), ' ') + digits;
}

std::string LONG2STR(long value) { return std::to_string(value); }

std::string ADDBACKSLASH(std::string_view path) {
  std::string out(path);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::optional<int> STR2INT(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus, so the plus is dropped here; without the check that
  // follows, "+-5" would read as -5.
  if (s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" is refused because end
  // falls short of the text's end.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  if (value < -32768 || value > 32767) return std::nullopt;
  return value;
}

std::string STUPCASE(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UPCASE(c);
  return out;
}

}  // namespace tk
