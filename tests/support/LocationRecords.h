#pragma once

// Location records and small tables for the tests of the data files and the screens on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/DataFiles.h"
#include "model/Location.h"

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
