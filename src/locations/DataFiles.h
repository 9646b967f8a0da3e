#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/Location.h"
#include "model/PredictionSettings.h"

namespace wavco {

class DataFileReader;

// One table read from a data file: records 1 to capacity, each the record's text as read;
// records the file did not supply are empty.
struct LocationTable {
  explicit LocationTable(std::size_t capacity = 0) : records(capacity) {}
  std::size_t Capacity() const { return records.size(); }
  // Record 1-capacity; an empty text outside the table.
  const std::string& Record(std::size_t number) const;

  std::vector<std::string> records;
};

inline constexpr std::size_t ProgrammedFileCount = 5;

// The tables the path options screen pages through, numbered as the table menu's keys number
// the programmed path files.
enum class DataFile {
  Programmed1 = 1,
  Programmed2,
  Programmed3,
  Programmed4,
  Programmed5,
  Nations,
  States,
  Cities,
};

// The programmed path file of number 1-5.
constexpr DataFile ProgrammedDataFile(int number) { return static_cast<DataFile>(number); }

// The nine tables loaded at start-up.
struct DataTables {
  LocationTable cities{250};
  LocationTable nations{500};
  LocationTable states{100};
  std::array<LocationTable, ProgrammedFileCount> programmed{LocationTable{20}, LocationTable{20},
                                                            LocationTable{20}, LocationTable{20},
                                                            LocationTable{20}};
  LocationTable sunspots{100};

  const LocationTable& ForDataFile(DataFile file) const;
};

// File names of the tables, in the current directory.
inline constexpr const char* SunspotFileName = "SUNSPOT.DAT";
std::string ProgrammedFileName(int number);  // "PGMFL1.DAT" to "PGMFL5.DAT"

// A file's name in a directory: the name alone for "" (the current directory).
std::string DataFilePath(const std::string& directory, const std::string& name);

// The names of the nine files, in the order LoadDataFiles reads them: cities, nations, states,
// the programmed path files 1-5, the sunspot table.
std::vector<std::string> DataFileNames();

// Loads the nine files in their order, from the directory when one is given (the reports then
// name the files with it), else from the current directory. A file that cannot be opened throws
// FatalError naming it.
void LoadDataFiles(DataTables& tables, const std::string& directory = "");

// The paths of the nine files LoadDataFiles reads from the directory, in its order.
std::vector<std::string> DataFilePaths(const std::string& directory = "");

// Reads one file into a table of the given capacity (also used after a programmed path file has
// been written): records 1, 2, ... until the file ends or the table is full; the file is read no
// further. Records the reading did not reach keep their texts. Returns the number of records
// read. A file that cannot be opened or read, or is not a regular file, throws FatalError
// naming it.
std::size_t LoadLocationTable(const std::string& fileName, LocationTable& table);

// Reads records 1, 2, ... from the reader into the table, as LoadLocationTable does from its
// file: until the reader ends or the table is full. Returns the number of records read.
std::size_t ReadLocationRecords(DataFileReader& reader, LocationTable& table);

// A location record: name from characters 1-30 (trailing blanks kept; the whole text when it is
// shorter), latitude from 31-34, longitude from 35-38 by NumberValue (0 for an absent field).
Location ParseLocationRecord(const std::string& record);

// Sets the sunspot number of the settings' month and year from the table and the flux from it.
// The key is the year's last two digits and the month as two digits ("8808"); the record with
// that key gives the number in its last three characters, an end record "ZZZZ" before it gives
// 100, and neither within 100 records leaves the number as it was.
void LookupSunspotNumber(PredictionSettings& settings, const LocationTable& sunspots);

// What LookupSunspotNumber finds for the settings' month and year.
enum class SunspotMonth {
  InTable,     // the record of the month gives its number
  PastTable,   // an end record stands before it: 100
  NotReached,  // neither within the records searched: the number is kept
};
SunspotMonth FindSunspotMonth(const PredictionSettings& settings, const LocationTable& sunspots);

}  // namespace wavco
