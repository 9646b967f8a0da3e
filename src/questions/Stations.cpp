#include "questions/Stations.h"

#include <algorithm>
#include <optional>
#include <utility>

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

void StationRuns::Append(std::vector<Station> run) {
  if (run.empty()) return;
  ends_.push_back(size() + run.size());
  runs_.push_back(std::move(run));
}

void StationRuns::Append(StationRuns other) {
  for (std::vector<Station>& run : other.runs_) Append(std::move(run));
}

const Station& StationRuns::operator[](std::size_t i) const {
  const std::size_t run =
      static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
  return runs_[run][i - (run == 0 ? 0 : ends_[run - 1])];
}

Station& StationRuns::operator[](std::size_t i) {
  return const_cast<Station&>(std::as_const(*this)[i]);
}

void StationRuns::clear() {
  runs_.clear();
  ends_.clear();
}

StationRuns ResolveStationList(const StationRecordRuns& list, const std::string& name,
                               const Prediction& prediction, bool strict, std::ostream& warnings,
                               int jobs) {
  // Blocks of records within the runs, each resolved on a thread into a run of stations of its
  // own and the records it left out, with why; then taken in order.
  struct Block {
    const StationRecord* records = nullptr;
    std::size_t count = 0;
    std::vector<Station> stations;
    std::vector<std::pair<const StationRecord*, std::string>> leftOut;
  };
  std::vector<Block> blocks;
  std::size_t count = 0;
  for (const std::vector<StationRecord>& run : list.runs) {
    count += run.size();
    for (std::size_t first = 0; first < run.size(); first += RecordsPerBlock) {
      blocks.push_back({run.data() + first, std::min(RecordsPerBlock, run.size() - first), {}, {}});
    }
  }
  ShareOutBlocks(blocks.size(), jobs, [&](std::size_t index) {
    Block& block = blocks[index];
    block.stations.reserve(block.count);
    for (std::size_t i = 0; i < block.count; ++i) {
      const StationRecord& record = block.records[i];
      if (record.form == StationPlaceForm::None) {
        block.leftOut.emplace_back(&record, record.problem);
        continue;
      }
      try {
        block.stations.push_back({PlaceOf(record, prediction), record.label});
      } catch (const UsageError& error) {
        block.leftOut.emplace_back(&record, error.what());
      }
    }
  });

  StationRuns stations;
  std::size_t leftOut = 0;
  // The warnings go out together: a log may have thousands of records without a place.
  std::string report;
  for (Block& block : blocks) {
    stations.Append(std::move(block.stations));
    for (const auto& [record, reason] : block.leftOut) {
      ++leftOut;
      std::string line = "wavco: " + std::string(strict ? "" : "warning: ") + name + " line " +
                         std::to_string(record->line) + ": " + reason;
      if (!record->label.empty()) line += " (" + record->label + ")";
      report += UsageError::Printable(line) + (strict ? "\n" : " - left out\n");
    }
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

StationRuns ReadStationFiles(const std::vector<std::string>& files, ByteSource& standardInput,
                             const Prediction& prediction, bool strict, std::ostream& warnings,
                             int jobs) {
  StationRuns stations;
  for (const std::string& file : files) {
    StationRecordRuns list;
    std::string name = file;
    if (file == "-") {
      name = "standard input";
      list = ReadStationRuns(standardInput, name, jobs);
    } else {
      FileSource source(file);
      list = ReadStationRuns(source, name, jobs);
    }
    stations.Append(ResolveStationList(list, name, prediction, strict, warnings, jobs));
  }
  return stations;
}

}  // namespace wavco
