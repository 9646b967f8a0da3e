#include "locations/DataFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ExpectFatal.h"
#include "support/LocationRecords.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

TEST(LoadLocationTable, AShortTableLeavesTheRestAsItWas) {
  WorkingDirectory directory;
  directory.Write("T.DAT", "ONE\r\nTWO\r\nZZZZ\r\n");
  LocationTable table(20);
  table.records[3] = "OLD";
  EXPECT_EQ(LoadLocationTable("T.DAT", table), 3u);
  EXPECT_EQ(table.Record(1), "ONE");
  EXPECT_EQ(table.Record(3), "ZZZZ");
  EXPECT_EQ(table.Record(4), "OLD");
  EXPECT_EQ(table.Record(5), "");
  EXPECT_EQ(table.Record(21), "");  // outside the table
  EXPECT_EQ(table.Record(0), "");
}

TEST(LoadLocationTable, StopsAtTheCapacity) {
  WorkingDirectory directory;
  directory.Write("T.DAT", "A\r\nB\r\nC\r\nD\r\n");
  LocationTable table(3);
  EXPECT_EQ(LoadLocationTable("T.DAT", table), 3u);
  EXPECT_EQ(table.records, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(LoadLocationTable, AMissingFileIsFatalAndNamed) {
  WorkingDirectory directory;
  LocationTable table(20);
  EXPECT_FATAL(LoadLocationTable("PGMFL3.DAT", table),
               "Cannot open file PGMFL3.DAT: No such file or directory");
}

const char* const FilesInOrder[] = {"CTYFL200.DAT", "NATFL200.DAT", "STSFL200.DAT",
                                    "PGMFL1.DAT",   "PGMFL2.DAT",   "PGMFL3.DAT",
                                    "PGMFL4.DAT",   "PGMFL5.DAT",   "SUNSPOT.DAT"};

TEST(LoadDataFiles, LoadsTheNineFilesInOrderAndStopsAtTheFirstMissing) {
  WorkingDirectory directory;
  for (const char* missing : FilesInOrder) {
    DataTables tables;
    EXPECT_FATAL(LoadDataFiles(tables),
                 "Cannot open file " + std::string(missing) + ": No such file or directory");
    directory.Write(missing, std::string(missing) + "\r\nZZZZ\r\n");
  }
  DataTables tables;
  LoadDataFiles(tables);
  EXPECT_EQ(tables.cities.Record(1), "CTYFL200.DAT");
  EXPECT_EQ(tables.nations.Record(1), "NATFL200.DAT");
  EXPECT_EQ(tables.states.Record(1), "STSFL200.DAT");
  for (int number = 1; number <= 5; ++number) {
    EXPECT_EQ(tables.programmed[static_cast<std::size_t>(number - 1)].Record(1),
              ProgrammedFileName(number));
    EXPECT_EQ(&tables.ForDataFile(ProgrammedDataFile(number)),
              &tables.programmed[static_cast<std::size_t>(number - 1)]);
  }
  EXPECT_EQ(tables.sunspots.Record(1), "SUNSPOT.DAT");
  EXPECT_EQ(&tables.ForDataFile(DataFile::Nations), &tables.nations);
  EXPECT_EQ(&tables.ForDataFile(DataFile::States), &tables.states);
  EXPECT_EQ(&tables.ForDataFile(DataFile::Cities), &tables.cities);
}

TEST(LoadDataFiles, FromAnotherDirectory) {
  WorkingDirectory directory;
  std::filesystem::create_directory("tables");
  for (const char* name : FilesInOrder) {
    directory.Write(std::string("tables/") + name, std::string(name) + "\r\nZZZZ\r\n");
  }
  DataTables tables;
  LoadDataFiles(tables, "tables");
  EXPECT_EQ(tables.cities.Record(1), "CTYFL200.DAT");
  EXPECT_EQ(tables.programmed[4].Record(1), "PGMFL5.DAT");
  EXPECT_EQ(tables.sunspots.Record(1), "SUNSPOT.DAT");
  std::filesystem::remove("tables/STSFL200.DAT");
  try {
    LoadDataFiles(tables, "tables");
    FAIL() << "no FatalError";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Cannot open file tables/STSFL200.DAT: No such file or directory");
  }
}

TEST(LoadDataFiles, TheShippedFilesLoad) {
  WorkingDirectory directory;
  directory.CopyShippedData();
  DataTables tables;
  LoadDataFiles(tables);
  EXPECT_FALSE(tables.cities.Record(1).empty());
  EXPECT_FALSE(tables.nations.Record(1).empty());
  EXPECT_FALSE(tables.sunspots.Record(1).empty());
}

struct RecordCase {
  std::string record;
  std::string name;
  float latitude;
  float longitude;
};

TEST(ParseLocationRecord, FixedColumns) {
  const RecordCase cases[] = {
      {Padded("LONDON") + "51.5-0.1", Padded("LONDON"), 51.5f, -0.1f},
      {Padded("SAN ANTONIO TX") + "  29  98", Padded("SAN ANTONIO TX"), 29, 98},
      {Padded("SYDNEY") + "-33.-151 and more", Padded("SYDNEY"), -33, -151},
      {Padded("NOWHERE") + "ab12 x 5", Padded("NOWHERE"), 0, 0},  // no leading number reads as 0
      {Padded("HALF") + "  12", Padded("HALF"), 12, 0},           // an absent field reads as 0
      {"ZZZZ", "ZZZZ", 0, 0},
      {"", "", 0, 0},
  };
  for (const RecordCase& c : cases) {
    const Location location = ParseLocationRecord(c.record);
    EXPECT_EQ(location.name, c.name) << c.record;
    EXPECT_EQ(location.latitude, c.latitude) << c.record;
    EXPECT_EQ(location.longitude, c.longitude) << c.record;
  }
}

}  // namespace
}  // namespace wavco
