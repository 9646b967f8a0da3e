#pragma once

#include <optional>
#include <string>

#include "locations/DataFiles.h"
#include "locations/PathState.h"
#include "model/Location.h"

namespace wavco {

class Console;

// The display label of a table: "PGMFL1.DAT" to "PGMFL5.DAT" for the programmed path files,
// "NATFL.DAT", "STSFL.DAT", "CTYFL.DAT" for nations, states and cities.
std::string DataFileLabel(DataFile file);

// Reads the page of twelve entries that begins at the page's firstRecord of the current table.
// The page ends at the table's end record, or at its capacity when the table has none; the
// places from there on are named "ZZZZZ" and lastRecord becomes 0, so that the next page is
// the first one again.
void LoadPage(PathState& paths, const DataTables& tables);
void LoadFirstPage(PathState& paths, const DataTables& tables);
void NextPage(PathState& paths, const DataTables& tables);

// Draws the path options screen: title row, the twelve page entries as paths from home, and
// the five options.
void ShowPathOptions(Console& console, const PathState& paths, const Location& home);

// The table menu: N, S, C or 1-5 choose a table, any other key keeps the current one.
void ChooseDataFile(Console& console, PathState& paths);

// Picks page entry 1-12. An empty place ends the list after the picks of this visit; in
// diurnal-chart mode the entry becomes the receiver and the visit ends; in list mode it is
// added to the list, and the twelfth pick ends the visit. Gives where the visit ends, or no
// value when it stays on the screen.
std::optional<SelectionReturn> PickPageEntry(PathState& paths, int entryNumber);

// Ends a selection flow: a path selection has been made, and the flow ends where
// selectionReturn says.
SelectionReturn FinishSelection(PathState& paths);

}  // namespace wavco
