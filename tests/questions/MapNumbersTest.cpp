// The world map's grid and its numbers: the terms shared among the cells, the threads, and the
// streamed documents.

#include "questions/MapNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "model/SolarPosition.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/WorldGrid.h"

namespace wavco {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

PredictionSettings SettingsOf(float month, float day, float hour, float sunspotNumber) {
  PredictionSettings settings;
  settings.year = 2026;
  settings.month = month;
  settings.day = day;
  settings.dayOfYear = static_cast<float>(static_cast<int>((month - 1) * 30.5f) + day);
  settings.hourUtc = hour;
  settings.minuteUtc = 5;
  settings.sunspotNumber = sunspotNumber;
  settings.frequencyMhz = 14.1f;
  return settings;
}

// Every cell, computed with the terms of the moment and of home shared among the cells, those of
// its row and its column shared along them, and on many threads, is bit for bit the path
// computed on its own: for homes in the middle latitudes, at a pole, near the other, and at a
// cell's centre (a column on home's meridian, a cell at home), at four moments.
TEST(WorldGrid, EveryCellIsThePathComputedOnItsOwn) {
  const struct {
    Location home;
    PredictionSettings settings;
  } cases[] = {
      {{"SAN ANTONIO", 29.375f, 98.5f}, SettingsOf(12, 22, 12, 82)},
      {{"NORTH POLE", 90, 0}, SettingsOf(6, 21, 0, 0)},
      {{"SOUTH", -77.8f, -166.7f}, SettingsOf(3, 1, 23, 250)},
      {{"AT A CENTRE", 12.5f, 97.5f}, SettingsOf(9, 23, 17, 120)},
  };
  for (const auto& c : cases) {
    const MapGrid grid = ComputeWorldGrid(c.settings, c.home, 36, 6);
    const SolarPosition sun = ComputeSolarPosition(c.settings);
    ASSERT_EQ(grid.cells.size(), 36u * 72u);
    std::size_t differing = 0;
    for (const MapCell& cell : grid.cells) {
      const Location far{"", cell.latitudeDeg, -cell.longitudeDeg};
      const PathMoment alone = PredictPathMoment(c.settings, sun, c.home, far);
      if (!(SameBits(cell.lufMhz, alone.lufMhz) && SameBits(cell.mufMhz, alone.mufMhz) &&
            cell.open == alone.open) &&
          ++differing <= 5) {
        ADD_FAILURE() << c.home.name << " to " << cell.latitudeDeg << "," << cell.longitudeDeg
                      << ": LUF " << cell.lufMhz << " vs " << alone.lufMhz << ", MUF "
                      << cell.mufMhz << " vs " << alone.mufMhz;
      }
    }
    EXPECT_EQ(differing, 0u) << c.home.name;
  }
}

// The pieces of a row cover it once, in order, whatever its length.
TEST(WorldGrid, PiecesCoverEveryRowInOrder) {
  for (const int rows : {6, 36, 91, 180, 360, 1800}) {
    const int columns = 2 * rows;
    const std::size_t pieces = PieceCount(rows, columns);
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
      const GridPiece piece = PieceOf(columns, i);
      ASSERT_EQ(piece.row, row) << rows << " rows, piece " << i;
      ASSERT_EQ(piece.firstColumn, column) << rows << " rows, piece " << i;
      ASSERT_GT(piece.count, 0);
      ASSERT_LE(piece.count, ColumnsPerPiece);
      column += piece.count;
      if (column == columns) {
        ++row;
        column = 0;
      }
    }
    EXPECT_EQ(row, rows);
  }
}

Prediction ShippedPrediction(const char* format) {
  CommonOptions options;
  options.data = WAVCO_SHIPPED_DATA_DIR;
  options.date = "2026-12-22";
  options.time = "18:45";
  options.format = format;
  std::ostringstream warnings;
  return LoadPrediction(options, FilesOnDisk(UtcMoment{}, warnings));
}

std::string ReadAll(MapNumbersSource& source, std::size_t bufferSize) {
  std::string text;
  std::vector<char> buffer(bufferSize);
  while (const std::size_t got = source.Read(buffer.data(), buffer.size()))
    text.append(buffer.data(), got);
  return text;
}

// The JSON document, streamed a piece at a time by many threads and read in small and large
// amounts, is the same for any number of threads and holds what the JSON library's document of
// the grid holds (laid out by the library, it is the library's own); the CSV the same for any
// number of threads.
TEST(MapNumbersSource, StreamedDocumentsAreTheSameForAnyNumberOfThreads) {
  const Prediction json = ShippedPrediction("json");
  const Place& from = json.files->home;
  const int rows = 90;  // 2 degrees: two pieces a row
  std::string documents[3];
  const struct {
    int jobs;
    std::size_t bufferSize;
  } reads[] = {{1, 65536}, {3, 7}, {15, 1000}};
  for (int n = 0; n < 3; ++n) {
    MapNumbersSource source(json, from, rows, reads[n].jobs);
    documents[n] = ReadAll(source, reads[n].bufferSize);
  }
  const MapGrid grid = ComputeWorldGrid(json.settings, from.location, rows, 1);
  Json document = {{"schema_version", 1}, {"command", "map"}};
  document["from"] = PlaceJson(from);
  document["settings"] = SettingsJson(json);
  document["grid_deg"] = 180.0 / rows;
  document["rows"] = rows;
  document["columns"] = grid.columns;
  Json cells = Json::array();
  for (const MapCell& cell : grid.cells) {
    cells.push_back({{"latitude_deg", JsonNumber(cell.latitudeDeg)},
                     {"longitude_deg", JsonNumber(cell.longitudeDeg)},
                     {"luf_mhz", JsonNumber(cell.lufMhz)},
                     {"muf_mhz", JsonNumber(cell.mufMhz)},
                     {"open", cell.open}});
  }
  document["cells"] = std::move(cells);
  std::ostringstream tree;
  WriteJson(tree, document);
  std::ostringstream streamed;
  WriteJson(streamed, Json::parse(documents[0]));
  EXPECT_TRUE(streamed.str() == tree.str());
  EXPECT_TRUE(documents[1] == documents[0]);
  EXPECT_TRUE(documents[2] == documents[0]);

  const Prediction csv = ShippedPrediction("csv");
  MapNumbersSource one(csv, from, rows, 1);
  const std::string single = ReadAll(one, 65536);
  MapNumbersSource many(csv, from, rows, 15);
  EXPECT_TRUE(ReadAll(many, 333) == single);
  EXPECT_EQ(static_cast<std::size_t>(std::count(single.begin(), single.end(), '\n')),
            grid.cells.size() + 1);
}

}  // namespace
}  // namespace wavco
