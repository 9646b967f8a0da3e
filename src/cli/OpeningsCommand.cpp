#include <CLI/CLI.hpp>

#include <algorithm>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/JsonOutput.h"
#include "cli/Output.h"
#include "cli/UsageError.h"
#include "locations/PathPrediction.h"
#include "model/SolarPosition.h"

namespace wavco {

namespace {

struct OpeningsOptions {
  CommonOptions common;
  std::vector<std::string> places;
  int list = 0;  // a programmed path file, 1-5; 0 for none
  bool cities = false;
  bool states = false;
  bool nations = false;
  bool openOnly = false;
  std::string sort;
};

struct Opening {
  Place to;
  PathMoment moment;
};

// The places of the command line in order: those named, then the file of --list, then the
// whole tables asked for.
std::vector<Place> Destinations(const OpeningsOptions& options, const Prediction& prediction) {
  std::vector<Place> places;
  for (const std::string& text : options.places) {
    places.push_back(ResolveArgument(text, prediction));
  }
  const auto addTable = [&](PlaceSource source, int fileNumber) {
    for (const Place& place : prediction.places.entries) {
      if (place.source == source && place.fileNumber == fileNumber) places.push_back(place);
    }
  };
  if (options.list != 0) addTable(PlaceSource::ProgrammedFile, options.list);
  if (options.cities) addTable(PlaceSource::City, 0);
  if (options.states) addTable(PlaceSource::State, 0);
  if (options.nations) addTable(PlaceSource::Nation, 0);
  return places;
}

void SortOpenings(std::vector<Opening>& openings, const std::string& order) {
  if (order == "distance") {
    std::stable_sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) {
      return a.moment.distanceNm < b.moment.distanceNm;
    });
  } else if (order == "muf") {
    // Highest first: the best paths on top.
    std::stable_sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) {
      return a.moment.mufMhz > b.moment.mufMhz;
    });
  } else if (order == "name") {
    std::stable_sort(openings.begin(), openings.end(),
                     [](const Opening& a, const Opening& b) { return a.to.name < b.to.name; });
  }
}

void WriteText(std::ostream& out, const Place& from, const std::vector<Opening>& openings,
               std::size_t total, const Prediction& prediction) {
  out << PlaceLine("From ", from) << '\n';
  out << SettingsLine(prediction) << "\n\n";
  out << "Place                          Path      LUF    MUF  Azim.  Dist. nm  Dist. km\n";
  std::size_t open = 0;
  for (const Opening& opening : openings) {
    const PathMoment& moment = opening.moment;
    if (moment.open) ++open;
    out << PadText(DisplayName(opening.to.name), 30) << ' ' << (moment.open ? "open  " : "closed")
        << ' ' << PadLeft(PictureText("##.#", moment.lufMhz), 6) << ' '
        << PadLeft(PictureText("##.#", moment.mufMhz), 6) << ' '
        << PadLeft(ShortestText(moment.azimuthDeg), 6) << ' '
        << PadLeft(ShortestText(moment.distanceNm), 9) << ' '
        << PadLeft(ShortestText(KilometresOf(moment.distanceNm)), 9) << '\n';
  }
  out << open << " of " << openings.size() << " paths open";
  if (openings.size() != total) out << " (" << total << " computed)";
  out << '\n';
}

void WriteCsv(std::ostream& out, const Place& from, const std::vector<Opening>& openings,
              const Prediction& prediction) {
  WriteCsvRow(out,
              {"date", "time_utc", "from", "to", "table", "latitude_deg", "longitude_deg", "open",
               "luf_mhz", "muf_mhz", "frequency_mhz", "azimuth_deg", "distance_nm", "distance_km"});
  for (const Opening& opening : openings) {
    const PathMoment& moment = opening.moment;
    WriteCsvRow(
        out,
        {DateText(prediction.date), TimeText(prediction.time), DisplayName(from.name),
         DisplayName(opening.to.name), SourceLabel(opening.to),
         ShortestText(opening.to.location.latitude), ShortestText(EastLongitude(opening.to)),
         moment.open ? "true" : "false", ShortestText(moment.lufMhz), ShortestText(moment.mufMhz),
         ShortestText(prediction.settings.frequencyMhz), ShortestText(moment.azimuthDeg),
         ShortestText(moment.distanceNm), ShortestText(KilometresOf(moment.distanceNm))});
  }
}

void WriteJsonDocument(std::ostream& out, const Place& from, const std::vector<Opening>& openings,
                       const Prediction& prediction) {
  Json document = {{"schema_version", 1}, {"command", "openings"}};
  document["from"] = PlaceJson(from);
  document["settings"] = SettingsJson(prediction);
  Json paths = Json::array();
  for (const Opening& opening : openings) {
    const PathMoment& moment = opening.moment;
    paths.push_back({{"to", PlaceJson(opening.to)},
                     {"open", moment.open},
                     {"luf_mhz", JsonNumber(moment.lufMhz)},
                     {"muf_mhz", JsonNumber(moment.mufMhz)},
                     {"azimuth_deg", JsonNumber(moment.azimuthDeg)},
                     {"distance_nm", JsonNumber(moment.distanceNm)},
                     {"distance_km", JsonNumber(KilometresOf(moment.distanceNm))}});
  }
  document["paths"] = std::move(paths);
  WriteJson(out, document);
}

}  // namespace

void AddOpeningsCommand(CommandRegistry& registry) {
  auto options = std::make_shared<OpeningsOptions>();
  CLI::App* command =
      registry.AddCommand("openings", "Which paths from home are open at one moment");
  command->add_option("places", options->places, "The far ends")->type_name("PLACE");
  command->add_option("--list", options->list, "Every place of programmed path file N (1-5)")
      ->type_name("N")
      ->check(CLI::Range(1, 5));
  command->add_flag("--cities", options->cities, "Every place of the cities' table");
  command->add_flag("--states", options->states, "Every place of the states' table");
  command->add_flag("--nations", options->nations, "Every place of the nations' table");
  command->add_flag("--open", options->openOnly, "Only the open paths");
  command->add_option("--sort", options->sort, "Order: distance, muf (highest first) or name")
      ->type_name("KEY")
      ->check(CLI::IsMember({"distance", "muf", "name"}));
  AddCommonOptions(*command, options->common);
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    if (options->places.empty() && options->list == 0 && !options->cities && !options->states &&
        !options->nations) {
      throw UsageError("no places: name some, or give --list N, --cities, --states or --nations");
    }
    const Prediction prediction = LoadPrediction(options->common, streams.now, streams.err);
    const Place from = FromPlace(options->common, prediction);
    const std::vector<Place> places = Destinations(*options, prediction);
    // One moment for every path.
    const SolarPosition sun = ComputeSolarPosition(prediction.settings);
    std::vector<Opening> openings;
    for (const Place& place : places) {
      const PathMoment moment =
          PredictPathMoment(prediction.settings, sun, from.location, place.location);
      if (options->openOnly && !moment.open) continue;
      openings.push_back({place, moment});
    }
    SortOpenings(openings, options->sort);
    switch (prediction.format) {
      case OutputFormat::Text:
        WriteText(streams.out, from, openings, places.size(), prediction);
        break;
      case OutputFormat::Csv:
        WriteCsv(streams.out, from, openings, prediction);
        break;
      case OutputFormat::JsonDocument:
        WriteJsonDocument(streams.out, from, openings, prediction);
        break;
    }
    return 0;
  });
}

}  // namespace wavco
