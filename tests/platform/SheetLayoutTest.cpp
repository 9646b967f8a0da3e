#include "platform/SheetLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/PrinterDevice.h"

namespace wavco {
namespace {

// Sheets in points, with the strips the generic PDF printer's driver reports: a quarter of an
// inch at the sides, half an inch at the top and the bottom.
constexpr Sheet Letter{612, 792, 18, 18, 36, 36};
constexpr Sheet A4{595.28, 841.89, 18, 18, 36, 36};
constexpr Sheet Legal{612, 1008, 18, 18, 36, 36};
constexpr Sheet BareLetter{612, 792, 0, 0, 0, 0};

double Number(const PrintOptions& options, const char* name, double otherwise) {
  const std::string* value = FindOption(options, name);
  return value == nullptr ? otherwise : std::stod(*value);
}

// The page as the text filter sets it with these options: the lines and the columns that fit
// between the margins, counted as the filter counts them (the fraction dropped), and whether
// every margin keeps a quarter of an inch and the sheet's own strip.
void ExpectOnePage(const Sheet& sheet, const PrintOptions& options) {
  const double top = Number(options, "page-top", 0);
  const double bottom = Number(options, "page-bottom", 0);
  const double left = Number(options, "page-left", 0);
  const double right = Number(options, "page-right", 0);
  const int lines =
      static_cast<int>((sheet.length - top - bottom) / 72 * Number(options, "lpi", 6));
  const int columns =
      static_cast<int>((sheet.width - left - right) / 72 * Number(options, "cpi", 10));
  EXPECT_GE(lines, PrinterPageLines);
  EXPECT_GE(columns, PrinterColumns);
  EXPECT_GE(top, std::max(18.0, sheet.top));
  EXPECT_GE(bottom, std::max(18.0, sheet.bottom));
  EXPECT_GE(left, std::max(18.0, sheet.left));
  EXPECT_GE(right, std::max(18.0, sheet.right));
  // Centred: the margins opposite each other differ by less than a point.
  EXPECT_LT(std::abs(top - bottom), 1);
  EXPECT_LT(std::abs(left - right), 1);
}

TEST(SheetLayoutTest, APageOnOneSheetOfEachPaper) {
  struct Case {
    const char* paper;
    Sheet sheet;
    PrintOptions expected;
  };
  // Letter at the filter's 6 lines an inch takes 66 of 60 lines; 6.7 is the first tenth at which
  // they fit between half-inch strips. A4 is too narrow for 80 columns at 10 an inch; Legal
  // takes the filter's own pitch down the sheet.
  // clang-format off
  const Case cases[] = {
      {"Letter", Letter,
       {{"lpi", "6.7"}, {"page-top", "40"}, {"page-bottom", "40"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"A4", A4,
       {{"lpi", "6.2"}, {"page-top", "37"}, {"page-bottom", "37"},
        {"cpi", "10.4"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"Legal", Legal,
       {{"lpi", "6"}, {"page-top", "107"}, {"page-bottom", "107"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"Letter, no strips reported", BareLetter,
       {{"lpi", "6.3"}, {"page-top", "18"}, {"page-bottom", "18"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"unknown: the common sheet", CommonSheet,
       {{"lpi", "6.3"}, {"page-top", "18"}, {"page-bottom", "18"},
        {"cpi", "10.4"}, {"page-left", "20"}, {"page-right", "20"}}},
  };
  // clang-format on
  for (const Case& test : cases) {
    SCOPED_TRACE(test.paper);
    const PrintOptions options = OnePageOptions(test.sheet, {});
    EXPECT_EQ(options, test.expected);
    ExpectOnePage(test.sheet, options);
  }
  // The common sheet's page fits on both of the papers it stands for.
  ExpectOnePage(BareLetter, OnePageOptions(CommonSheet, {}));
  ExpectOnePage(Sheet{595.28, 841.89, 0, 0, 0, 0}, OnePageOptions(CommonSheet, {}));
}

TEST(SheetLayoutTest, TheUsersOptionsStandAndTheRestFitsAroundThem) {
  struct Case {
    const char* what;
    PrintOptions user;
    PrintOptions expected;
  };
  // clang-format off
  const Case cases[] = {
      // 66 lines at 6 an inch fill the sheet: the margins keep to the strips all the same.
      {"a pitch down the sheet", {{"lpi", "6"}},
       {{"page-top", "36"}, {"page-bottom", "36"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"a pitch across, named in capitals", {{"CPI", "12"}},
       {{"lpi", "6.7"}, {"page-top", "40"}, {"page-bottom", "40"},
        {"page-left", "65"}, {"page-right", "65"}}},
      {"one margin: the opposite one takes the rest", {{"page-top", "72"}},
       {{"lpi", "7"}, {"page-bottom", "40"},
        {"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"a pitch that is not a number leaves its direction alone", {{"lpi", "small"}},
       {{"cpi", "10.1"}, {"page-left", "20"}, {"page-right", "20"}}},
      {"margins wider than the sheet leave their direction alone",
       {{"page-left", "400"}, {"page-right", "400"}},
       {{"lpi", "6.7"}, {"page-top", "40"}, {"page-bottom", "40"}}},
      {"everything set: nothing is added",
       {{"lpi", "8"}, {"cpi", "12"}, {"page-top", "50"}, {"page-bottom", "50"},
        {"page-left", "30"}, {"page-right", "30"}},
       {}},
  };
  // clang-format on
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(OnePageOptions(Letter, test.user), test.expected);
  }
}

}  // namespace
}  // namespace wavco
