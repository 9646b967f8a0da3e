#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "locations/DataFiles.h"
#include "model/Location.h"

namespace wavco {

// Where a selection flow ends: back at the main menu, or in the diurnal chart.
enum class SelectionReturn { ToMainMenu, ToDiurnalChart };

// The two ends of the path the diurnal chart computes for.
struct CurrentPath {
  Location transmitter;
  Location receiver;
};

// Positions of the selection list; at most 12 entries stand before the end marker.
inline constexpr std::size_t SelectionListSize = 20;
inline constexpr std::size_t MaximumSelections = 12;

// The twelve entries shown on the path options screen, read from the current table. The
// counters are whole numbers, shown as the numbers of the screens when shown at all.
struct LocationPage {
  std::array<Location, 12> entries;
  std::size_t firstRecord = 1;  // record number of the first entry, from 1
  std::size_t count = 0;        // entries read for the page, 0-12
  std::size_t lastRecord =
      0;  // record number of the twelfth entry, 0 when the page reached the end
};

// The paths the predictions are made for: the current path, the current location selection
// shown on the main menu, and the selection list of the path openings chart and the programmed
// path files.
struct PathState {
  CurrentPath currentPath;
  Location currentSelection;
  // Ends at the first position whose name begins with "ZZZZ".
  std::array<Location, SelectionListSize> selectionList;
  std::size_t selectionsMade = 0;  // entries of the selection list, 0-12
  SelectionReturn selectionReturn = SelectionReturn::ToMainMenu;
  bool pathSelectionMade = false;
  DataFile dataFile = DataFile::Programmed1;  // the table the path options screen pages through
  LocationPage page;
};

// True when the name begins with the end marker "ZZZZ".
bool IsEndRecord(const std::string& name);

}  // namespace wavco
