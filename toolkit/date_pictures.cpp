/*
 * Turns a picture into text by splitting it into runs of one letter, upper and lower case alike,
 * and replacing each run that names a field. Both public functions share format() and differ in
 * the lookup they pass to it.
 */
#include "toolkit/date_pictures.h"

#include <cctype>

namespace tk {
namespace {

int lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

std::string digits(long value, std::size_t width, bool blank_leading_zero) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  // Keeps the last digits: 1994 at width 2 gives "94". The blanking below spares the last digit,
  // so 0 at width 2 gives " 0".
  s = s.substr(s.size() - width);
  for (std::size_t i = 0; blank_leading_zero && i + 1 < s.size() && s[i] == '0'; ++i) s[i] = ' ';
  return s;
}

// `value_of` gives the number of a field letter, or -1 for a letter that is no field; `hour` is
// the hour of a time, -1 for a date, whose pictures have no t.
template <class ValueOf>
std::string format(std::string_view picture, ValueOf value_of, int hour) {
  std::string out;
  for (std::size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    std::size_t run = 1;
    while (i + run < picture.size() && lower(picture[i + run]) == lower(c)) ++run;
    if (hour >= 0 && lower(c) == 't') {
      out += hour < 12 ? 'a' : 'p';
      if (run > 1) out += 'm';
    } else if (const long value = value_of(static_cast<char>(lower(c))); value >= 0) {
      // Only the first letter's case counts: "Mm" blanks a leading zero, "mM" does not.
      out += digits(value, run, std::isupper(static_cast<unsigned char>(c)) != 0);
    } else {
      out.append(picture.substr(i, run));
    }
    i += run;
  }
  return out;
}

}  // namespace

std::string format_date(std::string_view picture, const std::tm& when) {
  return format(
      picture,
      [&](char c) -> long {
        switch (c) {
          // std::tm counts months from 0 and years from 1900.
          case 'm': return when.tm_mon + 1;
          case 'd': return when.tm_mday;
          case 'y': return when.tm_year + 1900L;
          default: return -1;
        }
      },
      -1);
}

std::string format_time(std::string_view picture, const std::tm& when) {
  const bool twelve_hours = picture.find_first_of("tT") != std::string_view::npos;
  return format(
      picture,
      [&](char c) -> long {
        switch (c) {
          // Hours 0 and 12 both give 12, and 13 gives 1.
          case 'h': return twelve_hours ? (when.tm_hour + 11) % 12 + 1 : when.tm_hour;
          case 'm': return when.tm_min;
          case 's': return when.tm_sec;
          default: return -1;
        }
      },
      when.tm_hour);
}

}  // namespace tk
