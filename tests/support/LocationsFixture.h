#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/DataFiles.h"
#include "locations/PathSelections.h"
#include "locations/PathState.h"
#include "model/PredictionSettings.h"
#include "support/ScreenRows.h"
#include "support/ScriptedConsole.h"

namespace wavco {

// A location record as the data files hold it: the name padded to 30, then the two 4-character
// coordinate fields as given.
inline std::string LocationRecord(const std::string& name, const std::string& fields) {
  return name + std::string(name.size() < 30 ? 30 - name.size() : 0, ' ') + fields;
}

// A table of the given capacity holding the records from record 1 on.
inline LocationTable TableOf(std::size_t capacity, const std::vector<std::string>& records) {
  LocationTable table(capacity);
  for (std::size_t i = 0; i < records.size() && i < capacity; ++i) table.records[i] = records[i];
  return table;
}

// Places PLACE01, PLACE02, ... at latitude 10 + n and longitude 20 + n, then an end record.
inline std::vector<std::string> NumberedPlaces(int count, bool endRecord = true) {
  std::vector<std::string> records;
  for (int n = 1; n <= count; ++n) {
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    records.push_back(LocationRecord(
        "PLACE" + number, "  " + std::to_string(10 + n) + "  " + std::to_string(20 + n)));
  }
  if (endRecord) records.push_back(LocationRecord("ZZZZ", "   0   0"));
  return records;
}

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

// Expects the location to have the name and the coordinates (degrees).
inline void ExpectLocation(const Location& actual, const std::string& name, float latitude,
                           float longitude) {
  EXPECT_EQ(actual.name, name);
  EXPECT_EQ(actual.latitude, latitude) << name;
  EXPECT_EQ(actual.longitude, longitude) << name;
}

// A name padded to the 30 characters of its record.
inline std::string Padded(const std::string& name) { return LocationRecord(name, ""); }

}  // namespace wavco
