#include "platform/SystemClock.h"

#include <gtest/gtest.h>

#include <regex>

namespace wavco {
namespace {

TEST(SystemClockTest, DateTextOfCalendarDates) {
  struct Case {
    int year;
    int month;
    int day;
    std::string text;
  };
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
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(today, parts, std::regex(R"((\d\d)-(\d\d)-(\d{4}))"))) << today;
  EXPECT_GE(std::stoi(parts[1]), 1);
  EXPECT_LE(std::stoi(parts[1]), 12);
  EXPECT_GE(std::stoi(parts[2]), 1);
  EXPECT_LE(std::stoi(parts[2]), 31);
  EXPECT_GE(std::stoi(parts[3]), 2024);
}

}  // namespace
}  // namespace wavco
