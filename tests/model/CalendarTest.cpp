#include <gtest/gtest.h>

#include <limits>

#include "model/Calendar.h"

namespace wavco {
namespace {

TEST(Calendar, TablesOfALeapYearAndACommonYear) {
  const CalendarTables leap = BuildCalendarTables(88);
  EXPECT_EQ(leap.leap, 1.0f);
  const float leapDays[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const float leapBefore[13] = {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(leap.daysInMonth[month], leapDays[month]) << month;
    EXPECT_EQ(leap.daysBeforeMonth[month], leapBefore[month]) << month;
  }

  const CalendarTables common = BuildCalendarTables(87);
  EXPECT_EQ(common.leap, 0.0f);
  const float commonBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(common.daysInMonth[month], month == 2 ? 28.0f : leapDays[month]) << month;
    EXPECT_EQ(common.daysBeforeMonth[month], commonBefore[month]) << month;
  }
}

// Two-digit and four-digit years give the same tables; only the remainder modulo 4 counts.
TEST(Calendar, TwoAndFourDigitYearsAgree) {
  struct Case {
    float year;
    float february;
    float beforeSeptember;
  };
  const Case cases[] = {{88, 29, 244},   {1988, 29, 244}, {87, 28, 243},   {1987, 28, 243},
                        {1900, 29, 244}, {0, 29, 244},    {2001, 28, 243}, {-3, 28, 243}};
  for (const Case& c : cases) {
    const CalendarTables tables = BuildCalendarTables(c.year);
    EXPECT_EQ(tables.daysInMonth[2], c.february) << c.year;
    EXPECT_EQ(tables.daysBeforeMonth[9], c.beforeSeptember) << c.year;
  }
  EXPECT_EQ(BuildCalendarTables(1988).daysBeforeMonth[12], 335.0f);
  EXPECT_EQ(BuildCalendarTables(1988).daysBeforeMonth[3], 60.0f);
}

// A month outside 1-12 reads the unused element 0 of the tables: no days, none before it.
TEST(Calendar, DaysOfAMonthAndDayOfTheYear) {
  const CalendarTables leap = BuildCalendarTables(88);
  struct Case {
    float month;
    float day;
    float daysInMonth;
    float dayOfYear;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {1, 1, 31, 1}, {2, 29, 29, 60}, {3, 1, 31, 61}, {12, 31, 31, 366}, {7.9f, 27, 31, 209},
      {0, 5, 0, 5},  {13, 5, 0, 5},   {-1, 5, 0, 5},  {12.5f, 5, 0, 5},  {nan, 5, 0, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysInMonth(leap, c.month), c.daysInMonth) << c.month;
    EXPECT_EQ(DayOfYear(leap, c.month, c.day), c.dayOfYear) << c.month << "/" << c.day;
  }
  EXPECT_EQ(DayOfYear(BuildCalendarTables(87), 3, 1), 60.0f);
}

TEST(Calendar, MonthAbbreviationNeverFails) {
  struct Case {
    float month;
    const char* expected;
  };
  const Case cases[] = {{1, "JAN"},
                        {2, "FEB"},
                        {9, "SEP"},
                        {12, "DEC"},
                        {0, ""},
                        {13, ""},
                        {-4, ""},
                        {12.4f, "EC"},
                        {std::numeric_limits<float>::quiet_NaN(), ""},
                        {std::numeric_limits<float>::infinity(), ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(MonthAbbreviation(c.month), c.expected) << c.month;
  }
  EXPECT_EQ(MonthNames.size(), 36u);
}

}  // namespace
}  // namespace wavco
