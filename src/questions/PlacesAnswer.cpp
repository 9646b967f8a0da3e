
#include "questions/DataFolder.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"

namespace wavco {

int AnswerPlaces(const PlacesQuestion& question, const QuestionContext& context,
                 std::ostream& out) {
  const OutputFormat format = ParseFormat(question.format);
  const std::shared_ptr<const LoadedFiles> files = context.files(question.data);
  // Coordinates, a locator and home are shown as the place they stand for; anything else is
  // a search of the tables that may find many.
  std::vector<Place> found;
  if (std::optional<Place> place = ResolveUnnamedPlace(question.query, files->homeLocation)) {
    found.push_back(*place);
  } else {
    found = FindPlaces(question.query, files->places);
  }
  switch (format) {
    case OutputFormat::Text:
      // Nothing found: the report alone, as grep prints nothing.
      if (!found.empty()) {
        out << "Table        Name                             Latitude  Longitude Locator\n";
      }
      for (const Place& place : found) {
        out << PadText(SourceLabel(place), 12) << ' ' << PadText(DisplayName(place.name), 30) << ' '
            << PadLeft(CoordinateText(place.location.latitude), 10) << ' '
            << PadLeft(CoordinateText(EastLongitude(place)), 10) << ' '
            << LocatorOf(place.location.latitude, EastLongitude(place)) << '\n';
      }
      break;
    case OutputFormat::Csv:
      WriteCsvRow(out, {"table", "name", "latitude_deg", "longitude_deg", "locator"});
      for (const Place& place : found) {
        WriteCsvRow(out, {SourceLabel(place), DisplayName(place.name),
                          ShortestText(place.location.latitude), ShortestText(EastLongitude(place)),
                          LocatorOf(place.location.latitude, EastLongitude(place))});
      }
      break;
    case OutputFormat::JsonDocument: {
      Json places = Json::array();
      for (const Place& place : found) places.push_back(PlaceJson(place));
      WriteJson(out, {{"schema_version", 1},
                      {"command", "places"},
                      {"query", question.query},
                      {"places", std::move(places)}});
      break;
    }
  }
  // Like grep: finding nothing is no error of the arguments, but not a success either.
  if (found.empty()) {
    context.warnings << "wavco: no place in the tables matches \""
                     << UsageError::Printable(question.query) << "\"; try a part of the name\n";
    return 1;
  }
  return 0;
}

}  // namespace wavco
