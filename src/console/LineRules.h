#pragma once

#include <string_view>

namespace wavco {

// Column rules shared by the screen and the printer. Columns count from 1 to 80.

inline constexpr int LineColumns = 80;
inline constexpr int BellCode = 7;

// The column a Tab to column n goes to: ((n - 1) modulo 80) + 1, where n of 0 or less, or above
// 256, counts as 1.
int TabTarget(int column);

// The start of the print zone after the one holding the column (zones start at 1, 15, 29, 43,
// 57); 0 when that zone would start at column 71 or beyond and a new line is due instead.
int NextZoneStart(int column);

// The columns a text takes: every character but the bell.
int TextColumns(std::string_view text);

// Whether a text written from the column should start on a new line first: it would run past
// column 80 and is itself at most 80 columns long.
bool StartsNewLine(int column, std::string_view text);

}  // namespace wavco
