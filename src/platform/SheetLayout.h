#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wavco {

// The options of a print job, name and value, in the order they are given. CUPS compares the
// names without regard to case, and so does FindOption.
using PrintOptions = std::vector<std::pair<std::string, std::string>>;

// The value of the first option of that name, or nullptr.
const std::string* FindOption(const PrintOptions& options, std::string_view name);

// A sheet of paper as a print queue reports it, in points (1/72 inch): its size and, along each
// edge, the strip that the printer cannot print on.
struct Sheet {
  double width = 0;
  double length = 0;
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// The sheet taken when a queue reports none: as wide as A4 and as long as Letter, so that a page
// laid out for it fits on either.
inline constexpr Sheet CommonSheet{595, 792, 0, 0, 0, 0};

// The options that make the CUPS text filter set a printed page (PrinterPageLines lines of
// PrinterColumns characters) on one sheet, inside margins a printer prints in (at least a
// quarter of an inch, and at least the strips the sheet reports):
//   - lpi and cpi: the filter's own 6 and 10 where the page fits at that size, otherwise the
//     next tenth at which it does;
//   - page-top, page-bottom, page-left, page-right (whole points): the room the page leaves,
//     shared equally, so that the page stands in the middle of the sheet.
// An option of userOptions is never given again, and the others fit around it: a pitch the user
// set is used for the margins, a margin the user set is kept and the opposite one takes the
// rest. A pitch or margin of the user's that is not a number leaves its direction (the lines or
// the columns) to the filter.
PrintOptions OnePageOptions(const Sheet& sheet, const PrintOptions& userOptions);

}  // namespace wavco
