#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/DataFolder.h"
#include "cli/JsonOutput.h"
#include "cli/Output.h"
#include "cli/UsageError.h"

namespace wavco {

namespace {

struct PlacesOptions {
  std::string query;
  std::string data;
  std::string format = "text";
};

}  // namespace

void AddPlacesCommand(CommandRegistry& registry) {
  auto options = std::make_shared<PlacesOptions>();
  CLI::App* command = registry.AddCommand("places", "Find places in the tables");
  command->add_option("query", options->query, "A name or part, city:..., coordinates, locator")
      ->type_name("QUERY")
      ->required();
  command->add_option("--data", options->data, DataOptionHelp)->type_name("DIR");
  command->add_option("--format", options->format, "Output: text, csv or json (default: text)")
      ->type_name("FORMAT");
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const OutputFormat format = ParseFormat(options->format);
    Prediction prediction;
    LoadFiles(prediction, options->data);
    // Coordinates, a locator and home are shown as the place they stand for; anything else is
    // a search of the tables that may find many.
    std::vector<Place> found;
    if (std::optional<Place> place =
            ResolveUnnamedPlace(options->query, prediction.settings.home)) {
      found.push_back(*place);
    } else {
      found = FindPlaces(options->query, prediction.places);
    }
    switch (format) {
      case OutputFormat::Text:
        streams.out
            << "Table        Name                             Latitude  Longitude Locator\n";
        for (const Place& place : found) {
          streams.out << PadText(SourceLabel(place), 12) << ' '
                      << PadText(DisplayName(place.name), 30) << ' '
                      << PadLeft(ShortestText(place.location.latitude), 10) << ' '
                      << PadLeft(ShortestText(EastLongitude(place)), 10) << ' '
                      << LocatorOf(place.location.latitude, EastLongitude(place)) << '\n';
        }
        break;
      case OutputFormat::Csv:
        WriteCsvRow(streams.out, {"table", "name", "latitude_deg", "longitude_deg", "locator"});
        for (const Place& place : found) {
          WriteCsvRow(streams.out,
                      {SourceLabel(place), DisplayName(place.name),
                       ShortestText(place.location.latitude), ShortestText(EastLongitude(place)),
                       LocatorOf(place.location.latitude, EastLongitude(place))});
        }
        break;
      case OutputFormat::JsonDocument: {
        Json places = Json::array();
        for (const Place& place : found) places.push_back(PlaceJson(place));
        WriteJson(streams.out, {{"schema_version", 1},
                                {"command", "places"},
                                {"query", options->query},
                                {"places", std::move(places)}});
        break;
      }
    }
    // Like grep: finding nothing is no error of the arguments, but not a success either.
    if (found.empty()) {
      streams.err << "wavco: no place in the tables matches \""
                  << UsageError::Printable(options->query) << "\"\n";
      return 1;
    }
    return 0;
  });
}

}  // namespace wavco
