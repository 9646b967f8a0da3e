/*
 * Turns counts, months and lists of strings into the lines of a text report. MonthRuns shortens
 * months to items, to which a caller may add, and WriteWrapped lays items out on lines, breaking
 * only between them. No state is kept from one call to the next.
 */
#include "questions/SunspotText.h"

#include <algorithm>

namespace wavco {

namespace {

constexpr std::size_t TextWidth = 80;

}  // namespace

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string CoverageLine(const std::string& file, std::size_t count,
                         std::optional<CalendarMonth> first, std::optional<CalendarMonth> last) {
  // The two months are read only when count is above 0, and must then hold values.
  if (count == 0) return file + ": no month";
  return file + ": " + Plural(count, "month", "months") + ", " + MonthText(*first) + " to " +
         MonthText(*last);
}

std::vector<std::string> MonthRuns(std::vector<CalendarMonth> months) {
  std::sort(months.begin(), months.end());
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < months.size();) {
    std::size_t end = i;
    // A month given twice differs by 0, not 1, so it starts a new run.
    while (end + 1 < months.size() && months[end + 1].Ordinal() == months[end].Ordinal() + 1) {
      ++end;
    }
    runs.push_back(end == i ? MonthText(months[i])
                            : MonthText(months[i]) + " to " + MonthText(months[end]));
    i = end + 1;
  }
  return runs;
}

void WriteWrapped(std::ostream& out, const std::string& label,
                  const std::vector<std::string>& items) {
  std::string line = label;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // A line that holds only its label takes the next item whatever its length, so an item too
    // long for the width goes out whole. The comma counts: after 70 characters, an item of 9 with
    // its comma fits and one of 10 wraps.
    if (line.size() > label.size() && line.size() + 1 + item.size() > TextWidth) {
      out << line << '\n';
      line = std::string(label.size(), ' ') + item;
    } else {
      line += (line.size() > label.size() ? " " : "") + item;
    }
  }
  out << line << '\n';
}

}  // namespace wavco
