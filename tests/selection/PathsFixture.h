#pragma once

#include <string>
#include <vector>

#include "locations/PathSelections.h"
#include "locations/PathState.h"
#include "model/PredictionSettings.h"
#include "support/LocationRecords.h"
#include "support/ScreenRows.h"
#include "support/ScriptedConsole.h"

namespace wavco {

// The path state after start-up, on scripted devices, with small tables: programmed path
// file 1 (the first current table) holds three places, the cities fifteen, the states twenty
// without an end record; the nations table is empty but for its end record.
struct PathsFixture {
  PathsFixture() {
    settings.home = {"HOMETOWN", 29, 98};
    tables.programmed[0] =
        TableOf(20, {LocationRecord("ALPHA", "  10  20"), LocationRecord("BRAVO", "-33.-151"),
                     LocationRecord("CHARLIE", "51.5-0.1"), LocationRecord("ZZZZ", "   0   0")});
    tables.cities = TableOf(250, NumberedPlaces(15));
    tables.states = TableOf(20, NumberedPlaces(20, false));
    tables.nations = TableOf(500, {LocationRecord("ZZZZ", "")});
    InitPathSelections(paths, settings.home, {"LONDON", 51.5f, 0.1f});
  }

  // The names of the selection list before its end marker.
  std::vector<std::string> ListNames() const {
    std::vector<std::string> names;
    for (const Location& entry : paths.selectionList) {
      if (IsEndRecord(entry.name)) break;
      names.push_back(entry.name);
    }
    return names;
  }

  // The path options screens shown at their key waits, in order (not the screens of the
  // line entries below them).
  std::vector<ShownScreen> OptionScreens() const {
    std::vector<ShownScreen> screens;
    for (const ShownScreen& screen : device.terminal.Shown()) {
      if (screen.RowText(2).starts_with("       PATH OPTIONS") && screen.cursorRow == 21 &&
          screen.cursorColumn == 1 && screen.RowText(21) == std::string(80, ' ')) {
        screens.push_back(screen);
      }
    }
    return screens;
  }

  ScriptedConsole device;
  PredictionSettings settings;
  DataTables tables;
  PathState paths;
};

}  // namespace wavco
