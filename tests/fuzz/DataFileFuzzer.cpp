// The data-file record reader on any bytes, whole and in small pieces, with what the program
// does with its records: the location record of each (its header texts, its programmed-file
// record, and the model on the path between two of them) and the sunspot lookup over the table
// they fill. The first two bytes choose the month and year of the lookup and the moment of the
// model; the rest is the file.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "locations/Coordinates.h"
#include "locations/DataFileReader.h"
#include "locations/DataFiles.h"
#include "locations/ProgrammedFileImage.h"
#include "model/Constants.h"
#include "model/Luf.h"
#include "model/Muf.h"
#include "model/PathGeometry.h"
#include "model/SolarPosition.h"
#include "platform/ByteSource.h"

namespace wavco {
namespace {

// Paths computed per input: the model is much slower than the reader.
constexpr int ModelPaths = 3;

bool ShowsNumber(const std::string& text) {
  return text.find("NAN") == std::string::npos && text.find("INF") == std::string::npos;
}

void CheckPlace(const Location& place) {
  Require(place.name.size() <= 30, "a name holds at most 30 characters");
  Require(std::isfinite(place.latitude) && std::isfinite(place.longitude),
          "coordinates are finite");
  const std::string latitude = FormatLatitude(place.latitude);
  const std::string longitude = FormatLongitude(place.longitude);
  Require(latitude.size() <= 7 && longitude.size() <= 8, "header coordinate texts are short");
  Require(ShowsNumber(latitude) && ShowsNumber(longitude), "header coordinates are numbers");

  // Retained in a programmed path file, the place is one 40-byte record that reads back as one
  // record with the same name field.
  const std::string record = ProgrammedRecord(place);
  Require(record.size() == ProgrammedRecordLength, "a programmed record has 40 bytes");
  DataFileReader reader(record);
  const std::string readBack = reader.ReadFileField();
  Require(reader.AtEnd() && readBack == record.substr(0, 38),
          "a programmed record reads back as one record");
  Require(ParseLocationRecord(readBack).name == ProgrammedNameField(place.name),
          "a programmed record keeps its name field");
}

Stored Radians(float degrees) { return Store(Ext(degrees) * Ext(DegToRad)); }

void CheckPath(const Location& transmitter, const Location& receiver,
               const PredictionSettings& settings) {
  const float distanceNm = PathDistanceNm(transmitter, receiver);
  Require(std::isfinite(distanceNm) && distanceNm >= 0, "the distance is finite");
  const PathGeometry geometry =
      ComputePathGeometry(Radians(receiver.latitude), Radians(receiver.longitude),
                          Radians(transmitter.latitude), Radians(transmitter.longitude));
  Require(std::isfinite(geometry.bearing) && std::isfinite(geometry.pathAngle),
          "the path angle and bearing are finite");
  // The diurnal chart's azimuth, from the transmitter.
  const GreatCirclePath azimuth =
      GreatCircleInverse(Radians(transmitter.latitude), Radians(transmitter.longitude),
                         Radians(receiver.latitude), Radians(receiver.longitude));
  Require(std::isfinite(azimuth.bearing), "the azimuth is finite");
  const SolarPosition sun = ComputeSolarPosition(settings);
  const float lufMhz = ComputeLuf(geometry, sun, settings.month);
  const float mufMhz = ComputeMuf(geometry, settings);
  Require(std::isfinite(lufMhz) && std::isfinite(mufMhz), "LUF and MUF are finite");
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  if (size < 2) return 0;
  PredictionSettings settings;
  settings.month = static_cast<float>(1 + data[0] % 12);
  settings.hourUtc = static_cast<float>(data[0] % 24);
  // Both forms a year takes: two digits after start-up, four after a date entry.
  settings.year = static_cast<float>(data[1] < 128 ? data[1] % 100 : 1900 + data[1] % 100);
  settings.dayOfYear = static_cast<float>(1 + data[1] % 365);
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  DataFileReader reader(bytes);
  // The same file arriving in small pieces, as a streaming reader of a file may see it.
  MemorySource pieces(bytes, 1 + data[0] % 7);
  DataFileReader pieceReader(pieces);
  LocationTable table(100);
  std::size_t records = 0;
  Location previous;
  while (!reader.AtEnd()) {
    Require(records < bytes.size(), "every record takes at least one byte");
    const std::string record = reader.ReadFileField();
    Require(!pieceReader.AtEnd() && pieceReader.ReadFileField() == record,
            "the same record in pieces");
    Require(record.size() <= DataFileReader::MaximumRecordLength,
            "a record holds at most 255 characters");
    if (records < table.Capacity()) table.records[records] = record;
    const Location place = ParseLocationRecord(record);
    CheckPlace(place);
    if (records >= 1 && records <= ModelPaths) CheckPath(previous, place, settings);
    previous = place;
    ++records;
  }
  Require(reader.ReadFileField().empty(), "at the end the record is empty");
  Require(pieceReader.AtEnd(), "the same end in pieces");

  LookupSunspotNumber(settings, table);
  Require(std::isfinite(settings.sunspotNumber) && std::isfinite(settings.solarFlux),
          "the sunspot number and flux are finite");
  return 0;
}
