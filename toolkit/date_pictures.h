#pragma once
// Dates and times in the form a picture gives. In a date picture m, d and y stand for the digits
// of the month, the day and the year; in a time picture h, m and s for the hour, the minutes and
// the seconds, and t for 'a' or 'p' (tt for "am" or "pm"), which also makes the clock a 12-hour
// one. A field is as wide as its run of letters (yy: the last two digits of the year). A field
// that starts with an upper-case letter shows a leading zero as a blank: "Mm/dd/yy" gives
// " 3/07/94", "Hh:mmt" gives " 9:05p". Any other character stands for itself.

#include <ctime>
#include <string>
#include <string_view>

namespace tk {

std::string format_date(std::string_view picture, const std::tm& when);
std::string format_time(std::string_view picture, const std::tm& when);

}  // namespace tk
