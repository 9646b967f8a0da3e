#include "questions/Stations.h"

#include <algorithm>
#include <optional>

#include "platform/FatalError.h"
#include "platform/FileStore.h"
#include "platform/SharedWork.h"
#include "questions/Output.h"
#include "questions/UsageError.h"

namespace wavco {

namespace {

// Records a thread resolves at a time.
constexpr std::size_t RecordsPerBlock = 256;

// The place of a record, or the reason it has none (UsageError's report).
Place PlaceOf(const StationRecord& record, const Prediction& prediction) {
  switch (record.form) {
    case StationPlaceForm::None:
      break;
    case StationPlaceForm::Text:
      return ResolveArgument(record.place, prediction);
    case StationPlaceForm::Locator: {
      if (std::optional<Place> place = ParseLocator(record.place)) return *place;
      throw UsageError("\"" + record.place + "\" is not a locator of 4, 6 or 8 characters");
    }
    case StationPlaceForm::Decimal: {
      const std::string text = record.latitude + "," + record.longitude;
      std::optional<Place> place;
      try {
        place = ResolveUnnamedPlace(text, prediction.settings.home);
      } catch (const UsageError&) {
        place.reset();
      }
      if (place && place->source == PlaceSource::Coordinates) return *place;
      throw UsageError("lat \"" + record.latitude + "\" and lon \"" + record.longitude +
                       "\" are not decimal degrees (-90 to 90, -180 to 180)");
    }
    case StationPlaceForm::Degrees: {
      Place place;
      place.source = PlaceSource::Coordinates;
      const auto latitude = static_cast<float>(record.latitudeDeg);
      const auto longitude = static_cast<float>(record.eastLongitudeDeg);
      // The name as precise as the record: "-46.63333", not the float's "-46.633335".
      place.name = record.latitude + "," + record.longitude;
      place.location = {place.name, latitude, -longitude};
      return place;
    }
  }
  throw UsageError(record.problem);
}

}  // namespace

std::vector<Station> ResolveStationList(const StationList& list, const std::string& name,
                                        const Prediction& prediction, bool strict,
                                        std::ostream& warnings, int jobs) {
  // Each record's place, or why it has none, found on the threads; then taken in order.
  const std::size_t count = list.records.size();
  std::vector<std::optional<Place>> places(count);
  std::vector<std::string> reasons(count);
  ShareOutBlocks((count + RecordsPerBlock - 1) / RecordsPerBlock, jobs, [&](std::size_t block) {
    const std::size_t end = std::min(count, (block + 1) * RecordsPerBlock);
    for (std::size_t i = block * RecordsPerBlock; i < end; ++i) {
      const StationRecord& record = list.records[i];
      if (record.form == StationPlaceForm::None) {
        reasons[i] = record.problem;
        continue;
      }
      try {
        places[i] = PlaceOf(record, prediction);
      } catch (const UsageError& error) {
        reasons[i] = error.what();
      }
    }
  });

  std::vector<Station> stations;
  stations.reserve(count);
  std::size_t leftOut = 0;
  // The warnings go out together: a log may have thousands of records without a place.
  std::string report;
  for (std::size_t i = 0; i < count; ++i) {
    const StationRecord& record = list.records[i];
    if (places[i]) {
      stations.push_back({std::move(*places[i]), record.label});
      continue;
    }
    ++leftOut;
    std::string line = "wavco: " + std::string(strict ? "" : "warning: ") + name + " line " +
                       std::to_string(record.line) + ": " + reasons[i];
    if (!record.label.empty()) line += " (" + record.label + ")";
    report += UsageError::Printable(line) + (strict ? "\n" : " - left out\n");
  }
  warnings << report;
  if (leftOut > 0) {
    const std::string summary = std::to_string(leftOut) + " of " + std::to_string(count) +
                                " records of " + name + " (" + StationListFormName(list.form) +
                                ") have no usable place";
    // A fault of the list's data, not of the command line: reported as a damaged file is.
    if (strict) throw FatalError(UsageError::Printable(summary + " (--strict)"));
    warnings << UsageError::Printable("wavco: warning: " + summary + ", left out") << '\n';
  }
  return stations;
}

std::vector<Station> ReadStationFiles(const std::vector<std::string>& files,
                                      ByteSource& standardInput, const Prediction& prediction,
                                      bool strict, std::ostream& warnings, int jobs) {
  std::vector<Station> stations;
  for (const std::string& file : files) {
    StationList list;
    std::string name = file;
    if (file == "-") {
      name = "standard input";
      list = ReadStationList(standardInput, name, jobs);
    } else {
      FileSource source(file);
      list = ReadStationList(source, name, jobs);
    }
    std::vector<Station> some = ResolveStationList(list, name, prediction, strict, warnings, jobs);
    stations.insert(stations.end(), std::make_move_iterator(some.begin()),
                    std::make_move_iterator(some.end()));
  }
  return stations;
}

}  // namespace wavco
