#include "locations/DataFiles.h"

#include "locations/DataFileReader.h"
#include "locations/RecordLayout.h"
#include "platform/FileStore.h"
#include "text/NumberText.h"
#include "text/Text.h"

namespace wavco {

const std::string& LocationTable::Record(std::size_t number) const {
  static const std::string empty;
  if (number < 1 || number > records.size()) return empty;
  return records[number - 1];
}

const LocationTable& DataTables::ForDataFile(DataFile file) const {
  switch (file) {
    case DataFile::Nations:
      return nations;
    case DataFile::States:
      return states;
    case DataFile::Cities:
      return cities;
    default:
      break;
  }
  const int number = static_cast<int>(file);
  if (number >= 1 && number <= static_cast<int>(ProgrammedFileCount)) {
    return programmed[static_cast<std::size_t>(number - 1)];
  }
  // Not a table id; a table without records reads as an empty page rather than failing.
  static const LocationTable none;
  return none;
}

std::string ProgrammedFileName(int number) { return "PGMFL" + std::to_string(number) + ".DAT"; }

std::size_t LoadLocationTable(const std::string& fileName, LocationTable& table) {
  FileSource file(fileName);
  DataFileReader reader(file);
  return ReadLocationRecords(reader, table);
}

std::size_t ReadLocationRecords(DataFileReader& reader, LocationTable& table) {
  std::size_t read = 0;
  while (read < table.Capacity() && !reader.AtEnd()) {
    table.records[read] = reader.ReadFileField();
    ++read;
  }
  return read;
}

std::string DataFilePath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::vector<std::string> DataFileNames() {
  std::vector<std::string> names = {"CTYFL200.DAT", "NATFL200.DAT", "STSFL200.DAT"};
  for (std::size_t number = 1; number <= ProgrammedFileCount; ++number) {
    names.push_back(ProgrammedFileName(static_cast<int>(number)));
  }
  names.push_back(SunspotFileName);
  return names;
}

std::vector<std::string> DataFilePaths(const std::string& directory) {
  std::vector<std::string> paths;
  for (const std::string& name : DataFileNames()) paths.push_back(DataFilePath(directory, name));
  return paths;
}

void LoadDataFiles(DataTables& tables, const std::string& directory) {
  const std::vector<std::string> paths = DataFilePaths(directory);
  std::vector<LocationTable*> loaded{&tables.cities, &tables.nations, &tables.states};
  for (LocationTable& table : tables.programmed) loaded.push_back(&table);
  loaded.push_back(&tables.sunspots);
  for (std::size_t i = 0; i < paths.size(); ++i) LoadLocationTable(paths[i], *loaded[i]);
}

Location ParseLocationRecord(const std::string& record) {
  Location location;
  location.name = Left(record, NameLength);
  location.latitude = NumberValue(Mid(record, LatitudeColumn, CoordinateLength));
  location.longitude = NumberValue(Mid(record, LongitudeColumn, CoordinateLength));
  return location;
}

}  // namespace wavco
