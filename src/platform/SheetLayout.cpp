#include "platform/SheetLayout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/PrinterDevice.h"

namespace wavco {
namespace {

constexpr double PointsPerInch = 72;
// The narrowest margin that printers print inside: a quarter of an inch.
constexpr double LeastMarginPt = 18;
// Room left beyond the page itself. The filter counts the lines (and the columns) that fit and
// drops the fraction, so a page that fitted exactly could lose its last line to rounding.
constexpr double SlackPt = 1;

struct Edge {
  const char* option;
  double unprintablePt;
};

// One direction of the sheet: down (lines, lpi, top and bottom) or across (columns, cpi, left
// and right).
struct Direction {
  int count;
  int filterPitch;  // the filter's own lines or characters per inch
  const char* pitchOption;
  double extentPt;
  std::array<Edge, 2> edges;
};

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// A number as the filter reads it, where the whole text is one; nothing otherwise.
std::optional<double> NumberIn(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value) || value < 0) return {};
  return value;
}

// A pitch in tenths as the option text: 6, 6.7.
std::string TenthsText(int tenths) {
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

void LayOut(const Direction& direction, const PrintOptions& user, PrintOptions& out) {
  double pitch = 0;
  const std::string* userPitch = FindOption(user, direction.pitchOption);
  if (userPitch != nullptr) {
    const std::optional<double> value = NumberIn(*userPitch);
    if (!value || *value <= 0) return;
    pitch = *value;
  }
  double userMarginsPt = 0;
  int open = 0;  // the edges whose margin is ours to set
  double leastPt = LeastMarginPt;
  for (const Edge& edge : direction.edges) {
    if (const std::string* margin = FindOption(user, edge.option)) {
      const std::optional<double> value = NumberIn(*margin);
      if (!value) return;
      userMarginsPt += *value;
    } else {
      ++open;
      leastPt = std::max(leastPt, edge.unprintablePt);
    }
  }
  // Our margins are equal and whole points, each at least the widest strip either edge needs.
  leastPt = std::ceil(leastPt);
  const double textCount = direction.count * PointsPerInch;
  if (userPitch == nullptr) {
    const double roomPt = direction.extentPt - userMarginsPt - open * leastPt - SlackPt;
    if (roomPt <= 0) return;  // the user's margins leave no room
    const int tenths =
        std::max(direction.filterPitch * 10, static_cast<int>(std::ceil(textCount * 10 / roomPt)));
    pitch = tenths / 10.0;
    out.emplace_back(direction.pitchOption, TenthsText(tenths));
  }
  if (open == 0) return;
  const double freePt = direction.extentPt - userMarginsPt - textCount / pitch - SlackPt;
  // Where the user's pitch leaves no room the page cannot fit; it still keeps off the strips.
  const int marginPt = static_cast<int>(std::max(leastPt, std::floor(freePt / open)));
  for (const Edge& edge : direction.edges) {
    if (FindOption(user, edge.option) == nullptr) {
      out.emplace_back(edge.option, std::to_string(marginPt));
    }
  }
}

}  // namespace

const std::string* FindOption(const PrintOptions& options, std::string_view name) {
  for (const auto& [optionName, value] : options) {
    if (SameName(optionName, name)) return &value;
  }
  return nullptr;
}

PrintOptions OnePageOptions(const Sheet& sheet, const PrintOptions& userOptions) {
  const Direction down{PrinterPageLines,
                       6,
                       "lpi",
                       sheet.length,
                       {Edge{"page-top", sheet.top}, Edge{"page-bottom", sheet.bottom}}};
  const Direction across{PrinterColumns,
                         10,
                         "cpi",
                         sheet.width,
                         {Edge{"page-left", sheet.left}, Edge{"page-right", sheet.right}}};
  PrintOptions options;
  LayOut(down, userOptions, options);
  LayOut(across, userOptions, options);
  return options;
}

}  // namespace wavco
