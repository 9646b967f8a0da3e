// The station-list reader on any bytes: it gives records or refuses the list by name, whatever
// the pieces the bytes come in; every record has a place or the reason it has none, its line
// counted in order, and a label that is safe to show.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/FatalError.h"
#include "stations/StationList.h"

namespace wavco {
namespace {

bool SafeLabel(const std::string& label) {
  if (label != CleanLabel(label)) return false;
  for (const char c : label) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return label.empty() || (label.front() != ' ' && label.back() != ' ');
}

bool SameRecords(const StationList& a, const StationList& b) {
  if (a.form != b.form || a.records.size() != b.records.size()) return false;
  for (std::size_t i = 0; i < a.records.size(); ++i) {
    const StationRecord& x = a.records[i];
    const StationRecord& y = b.records[i];
    if (x.line != y.line || x.label != y.label || x.form != y.form || x.place != y.place ||
        x.latitude != y.latitude || x.longitude != y.longitude || x.latitudeDeg != y.latitudeDeg ||
        x.eastLongitudeDeg != y.eastLongitudeDeg || x.problem != y.problem) {
      return false;
    }
  }
  return true;
}

void Check(const StationList& list, std::string_view bytes) {
  Require(list.form == DetectStationListForm(bytes.substr(0, 4096)), "the form is the head's");
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n';
  std::size_t previous = 1;
  for (const StationRecord& record : list.records) {
    Require(record.line >= previous && record.line <= lines, "lines are counted in order");
    previous = record.line;
    Require(SafeLabel(record.label), "labels are safe to show");
    Require((record.form == StationPlaceForm::None) == !record.problem.empty(),
            "a record has a place or a reason");
    Require(record.place.size() <= LongestStationField &&
                record.latitude.size() <= LongestStationField &&
                record.longitude.size() <= LongestStationField,
            "fields are bounded");
    if (record.form == StationPlaceForm::Text || record.form == StationPlaceForm::Locator) {
      Require(!record.place.empty(), "a place text is not empty");
    }
    if (record.form == StationPlaceForm::Degrees) {
      Require(record.latitudeDeg >= -90 && record.latitudeDeg <= 90 &&
                  record.eastLongitudeDeg >= -180 && record.eastLongitudeDeg <= 180,
              "ADIF locations are on the globe");
      // The texts round the degrees to two decimals or more: within half of 0.01.
      Require(
          std::abs(std::strtod(record.latitude.c_str(), nullptr) - record.latitudeDeg) <= 0.005 &&
              std::abs(std::strtod(record.longitude.c_str(), nullptr) - record.eastLongitudeDeg) <=
                  0.005,
          "ADIF locations' texts are their degrees");
    }
  }
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  StationList whole;
  bool refused = false;
  try {
    MemorySource source(bytes);
    whole = ReadStationList(source, "fuzz");
  } catch (const FatalError& error) {
    Require(std::string_view(error.what()).starts_with("Cannot read file fuzz: "),
            "a refusal names the list");
    refused = true;
  }
  // The same bytes a few at a time give the same outcome.
  try {
    MemorySource source(bytes, size % 7 + 1);
    const StationList pieces = ReadStationList(source, "fuzz");
    Require(!refused && SameRecords(whole, pieces), "pieces read as the whole");
  } catch (const FatalError&) {
    Require(refused, "pieces refused as the whole");
  }
  if (!refused) Check(whole, bytes);
  return 0;
}
