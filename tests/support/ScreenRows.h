#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/Banner.h"
#include "console/ScreenModel.h"
#include "support/ScriptedTerminal.h"
#include "support/TextLines.h"

namespace wavco {

// Row 1-25 of a shown screen, or of the screen a console holds, without the blanks at its end.
inline std::string TrimmedRow(const ShownScreen& screen, int row) {
  return Trimmed(screen.RowText(row));
}
inline std::string TrimmedRow(const ScreenModel& screen, int row) {
  return Trimmed(screen.RowText(row));
}

// All 25 rows of a shown screen, each without the blanks at its end.
inline std::vector<std::string> TrimmedRows(const ShownScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ScreenRows; ++row) rows.push_back(TrimmedRow(screen, row));
  return rows;
}

// A framed row as the framed screens draw it: the text from column 5, "*" at column 75.
inline std::string Framed(const std::string& text) {
  return "    " + text + std::string(70 - text.size(), ' ') + "*";
}

// A full rule of the frame: 71 "*" from column 5.
inline const std::string FrameRuleRow = "    " + std::string(71, '*');

// Rows 1 to 7 that the main menu and the installer's opening screen share.
inline std::vector<std::string> BannerRows() {
  return {FrameRuleRow,
          Framed("*"),
          Framed(std::string(ProductTitleLine)),
          Framed("*"),
          Framed(std::string(DistributionTermsLine)),
          Framed("*"),
          FrameRuleRow};
}

}  // namespace wavco
