#include "serve/CheckedFiles.h"

#include "config/ConfigurationCheck.h"
#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "sunspots/SunspotImport.h"

namespace wavco {

std::shared_ptr<const LoadedFiles> ReadCheckedFiles(const std::string& directory,
                                                    int referenceYear) {
  std::shared_ptr<const LoadedFiles> files = ReadFiles(directory);
  const std::string configurationPath = DataFilePath(directory, ConfigurationFileName);
  FileSource configuration(configurationPath);
  if (const std::optional<std::string> fault = ConfigurationFault(configuration)) {
    throw FatalError("Damaged file " + configurationPath + ": " + *fault);
  }
  const std::vector<std::string> faults =
      SunspotTableFaults(ReadSunspotTable(files->tables.sunspots, referenceYear));
  if (!faults.empty()) {
    std::string report = "Damaged file " + DataFilePath(directory, SunspotFileName) + ": ";
    for (std::size_t i = 0; i < faults.size(); ++i) report += (i > 0 ? "; " : "") + faults[i];
    throw FatalError(report);
  }
  return files;
}

bool SameFiles(const LoadedFiles& one, const LoadedFiles& other) {
  // The file's own text of the configuration holds every field exactly: its numbers are
  // written with the digits that tell each float apart.
  if (FormatConfiguration(one.configuration) != FormatConfiguration(other.configuration)) {
    return false;
  }
  const DataTables& a = one.tables;
  const DataTables& b = other.tables;
  if (a.cities.records != b.cities.records || a.nations.records != b.nations.records ||
      a.states.records != b.states.records || a.sunspots.records != b.sunspots.records) {
    return false;
  }
  for (std::size_t i = 0; i < a.programmed.size(); ++i) {
    if (a.programmed[i].records != b.programmed[i].records) return false;
  }
  return true;
}

}  // namespace wavco
