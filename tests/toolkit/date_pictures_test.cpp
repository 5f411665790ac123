// Dates and times by picture.

#include "toolkit/date_pictures.h"

#include <gtest/gtest.h>

namespace {

// tm_year counts from 1900 and tm_mon from 0, so at(1994, 3, ...) stores 94 and 2. Fields not set
// here, such as the weekday, stay zero.
std::tm at(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(DatePictures, UpperCaseFieldsBlankTheirLeadingZeroAndTGivesATwelveHourClock) {
  const struct {
    std::tm when;
    const char *date, *time;
  } cases[] = {
      {at(1994, 3, 7, 21, 5), " 3/07/94", " 9:05p"},
      {at(2026, 12, 31, 0, 0), "12/31/26", "12:00a"},
      {at(2000, 1, 1, 12, 59), " 1/01/00", "12:59p"},
      {at(1999, 10, 10, 11, 30), "10/10/99", "11:30a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tk::format_date("Mm/dd/yy", c.when), c.date);
    // With t in the picture the hour is folded to 12: 21 becomes " 9" with p, while 0 and 12 are
    // both written 12, with a and p.
    EXPECT_EQ(tk::format_time("Hh:mmt", c.when), c.time);
  }
  EXPECT_EQ(tk::format_date("yyyy-mm-dd", at(1994, 3, 7, 0, 0)), "1994-03-07");
  EXPECT_EQ(tk::format_time("hh:mm", at(1994, 3, 7, 21, 5)), "21:05") << "without t the clock has 24 hours";
  EXPECT_EQ(tk::format_time("Hh:mm tt", at(1994, 3, 7, 9, 5)), " 9:05 am");
}

}  // namespace
