#include "console/Banner.h"

#include <string>

namespace wavco {

void FrameRule(Console& console) {
  console.Tab(5);
  console.PrintText(std::string(71, '*'));
  console.NewLine();
}

void EndFramedRow(Console& console) {
  console.Tab(75);
  console.PrintText("*");
  console.NewLine();
}

void FramedRow(Console& console, std::string_view text) {
  console.Tab(5);
  console.PrintText(text);
  EndFramedRow(console);
}

void DrawBanner(Console& console) {
  FrameRule(console);
  FramedRow(console, "*");
  FramedRow(console, ProductTitleLine);
  FramedRow(console, "*");
  FramedRow(console, DistributionTermsLine);
  FramedRow(console, "*");
  FrameRule(console);
}

}  // namespace wavco
