#include "model/Calendar.h"

#include <cmath>

namespace wavco {

namespace {

constexpr std::array<int, 13> CommonDaysInMonth = {0,  31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};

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

std::string MonthAbbreviation(Stored month) {
  const Extended start = std::nearbyint(3 * Ext(month) - 2);
  // The negated test also sends a NaN to the empty text.
  if (!(start >= 1 && start <= static_cast<Extended>(MonthNames.size()))) {
    return {};
  }
  return std::string(MonthNames.substr(static_cast<std::size_t>(start) - 1, 3));
}

}  // namespace wavco
