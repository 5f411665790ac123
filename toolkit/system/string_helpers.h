#pragma once
// The toolkit's string helpers. Strings hold 8-bit CP437 characters and, like the length-prefixed
// strings they stand for, at most 255 of them unless a caller sets a smaller maximum.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

inline constexpr std::size_t kMaxString = 255;

// Cuts a string to the 255 characters a length-prefixed string can hold.
std::string cap_string(std::string s, std::size_t max = kMaxString);

// Removes leading and trailing blanks (code 32 only).
std::string TRIMSPACES(std::string_view s);
// Pads with blanks on the right to `len`; a longer string is returned whole.
std::string PAD(std::string_view s, std::size_t len);
// Formats `value` into a picture of '#' positions, right-aligned with blanks in front.
// A number with more digits than the picture has positions is shown whole.
std::string FORM(std::string_view picture, long value);
std::string LONG2STR(long value);
// Appends the directory separator unless the path is empty or already ends in one.
std::string ADDBACKSLASH(std::string_view path);
// A 16-bit integer from text, after dropping trailing blanks; none when it is not a number.
std::optional<int> STR2INT(std::string_view s);

// 0 to 9 alone, in no locale's way but ASCII's.
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

inline char UPCASE(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string STUPCASE(std::string_view s);

}  // namespace tk
