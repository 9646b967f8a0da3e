#include "model/Calendar.h"

#include <cmath>

namespace wavco {

namespace {

constexpr std::array<int, 13> CommonDaysInMonth = {0,  31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};

// The index of a month 1-12 in the tables; the unused element 0, which holds 0, for any other
// month.
std::size_t TableIndex(Stored month) {
  return month >= 1 && month <= 12 ? static_cast<std::size_t>(month) : 0;
}

}  // namespace

CalendarTables BuildCalendarTables(Stored year) {
  CalendarTables tables;
  const Extended remainder = Ext(year) - 4 * std::floor(Ext(year) / 4);
  tables.leap = remainder == 0 ? 1.0f : 0.0f;
  Extended before = 0;
  for (int month = 1; month <= 12; ++month) {
    const Extended days = CommonDaysInMonth[month] + (month == 2 ? Ext(tables.leap) : 0);
    tables.daysInMonth[month] = Store(days);
    tables.daysBeforeMonth[month] = Store(before);
    before += days;
  }
  return tables;
}

Stored DaysInMonth(const CalendarTables& calendar, Stored month) {
  return calendar.daysInMonth[TableIndex(month)];
}

Stored DayOfYear(const CalendarTables& calendar, Stored month, Stored day) {
  return day + calendar.daysBeforeMonth[TableIndex(month)];
}

std::string MonthAbbreviation(Stored month) {
  const Extended start = std::nearbyint(3 * Ext(month) - 2);
  // The negated test also sends a NaN to the empty text.
  if (!(start >= 1 && start <= static_cast<Extended>(MonthNames.size()))) {
    return {};
  }
  return std::string(MonthNames.substr(static_cast<std::size_t>(start) - 1, 3));
}

}  // namespace wavco
