/*
 * Checks the month-day-year date text, first for fixed dates and then for the clock's current
 * date, which can only be tested for its form and for plausible ranges.
 */
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <cctype>

namespace wavco {
namespace {

TEST(SystemClockTest, DateTextOfCalendarDates) {
  struct Case {
    int year;
    int month;
    int day;
    std::string text;
  };
  // Short fields are filled with zeros: the year 999 becomes "0999", so the text keeps its ten
  // characters.
  const Case cases[] = {
      {1988, 7, 27, "07-27-1988"},
      {2024, 12, 31, "12-31-2024"},
      {2000, 2, 29, "02-29-2000"},
      {999, 1, 1, "01-01-0999"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTextOf(c.year, c.month, c.day), c.text);
}

TEST(SystemClockTest, TodayIsAPlausibleDate) {
  SystemClock clock;
  const std::string today = clock.DateText();
  // The fixed positions read below depend on this length.
  ASSERT_EQ(today.size(), 10u) << today;
  for (const std::size_t at : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
    ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(today[at]))) << today;
  }
  ASSERT_EQ(today[2], '-') << today;
  ASSERT_EQ(today[5], '-') << today;
  const int month = std::stoi(today.substr(0, 2));
  const int day = std::stoi(today.substr(3, 2));
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
  EXPECT_GE(std::stoi(today.substr(6)), 2024);
}

}  // namespace
}  // namespace wavco
