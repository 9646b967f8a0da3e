#include <CLI/CLI.hpp>

#include "cli/Bands.h"
#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/JsonOutput.h"
#include "cli/Output.h"
#include "locations/PathPrediction.h"

namespace wavco {

namespace {

struct BandsOptions {
  CommonOptions common;
  std::vector<std::string> places;
  std::string bands;
};

constexpr std::size_t HourColumn = 24;  // where hour 0 stands in the text table

std::string BandLabel(const AmateurBand& band) { return std::to_string(band.metres) + " m"; }

std::string EdgesText(const AmateurBand& band) {
  return ShortestText(band.lowMhz) + "-" + ShortestText(band.highMhz);
}

void WriteText(std::ostream& out, const PathEnds& ends, const PathDay& day,
               const std::vector<AmateurBand>& bands, const Prediction& prediction) {
  WritePathHeaderText(out, ends, day, prediction);
  out << '\n';
  std::string tens = PadText("Band   MHz", HourColumn);
  std::string ones = PadText("", HourColumn);
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    tens += static_cast<char>('0' + hour / 10);
    ones += static_cast<char>('0' + hour % 10);
  }
  out << tens << "  UTC\n" << ones << '\n';
  for (const AmateurBand& band : bands) {
    std::string line = PadText(PadText(BandLabel(band), 7) + EdgesText(band), HourColumn);
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      line += BandOpen(band, day.lufMhz[hour], day.mufMhz[hour]) ? '#' : '.';
    }
    out << line << '\n';
  }
  out << std::string(HourColumn + static_cast<std::size_t>(prediction.time.hour), ' ') << "^ now "
      << TimeText(prediction.time) << " UTC   # open  . closed\n";
}

void WriteCsv(std::ostream& out, const PathEnds& ends, const PathDay& day,
              const std::vector<AmateurBand>& bands, const Prediction& prediction) {
  WriteCsvRow(out, {"date", "hour_utc", "minute_utc", "from", "to", "band_m", "low_mhz", "high_mhz",
                    "luf_mhz", "muf_mhz", "open", "now"});
  for (const AmateurBand& band : bands) {
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      WriteCsvRow(out, {DateText(prediction.date), std::to_string(hour),
                        std::to_string(prediction.time.minute), DisplayName(ends.from.name),
                        DisplayName(ends.to.name), std::to_string(band.metres),
                        ShortestText(band.lowMhz), ShortestText(band.highMhz),
                        ShortestText(day.lufMhz[hour]), ShortestText(day.mufMhz[hour]),
                        BandOpen(band, day.lufMhz[hour], day.mufMhz[hour]) ? "true" : "false",
                        hour == prediction.time.hour ? "true" : "false"});
    }
  }
}

void WriteJsonDocument(std::ostream& out, const PathEnds& ends, const PathDay& day,
                       const std::vector<AmateurBand>& bands, const Prediction& prediction) {
  Json document = {{"schema_version", 1}, {"command", "bands"}};
  AddPathHeaderJson(document, ends, day, prediction);
  document["now_hour_utc"] = prediction.time.hour;
  Json hours = Json::array();
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    hours.push_back({{"hour_utc", hour},
                     {"luf_mhz", JsonNumber(day.lufMhz[hour])},
                     {"muf_mhz", JsonNumber(day.mufMhz[hour])}});
  }
  document["hours"] = std::move(hours);
  Json bandList = Json::array();
  for (const AmateurBand& band : bands) {
    Json open = Json::array();
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      open.push_back(BandOpen(band, day.lufMhz[hour], day.mufMhz[hour]));
    }
    bandList.push_back({{"band_m", band.metres},
                        {"low_mhz", JsonNumber(band.lowMhz)},
                        {"high_mhz", JsonNumber(band.highMhz)},
                        {"open", std::move(open)}});
  }
  document["bands"] = std::move(bandList);
  WriteJson(out, document);
}

}  // namespace

void AddBandsCommand(CommandRegistry& registry) {
  auto options = std::make_shared<BandsOptions>();
  CLI::App* command = registry.AddCommand("bands", "Which amateur bands are open, hour by hour");
  command->add_option("places", options->places, "[FROM] TO: the path's ends")->type_name("PLACE");
  command->add_option("--band", options->bands, "The bands to show, e.g. 40,20,15 (default: all)")
      ->type_name("LIST");
  AddCommonOptions(*command, options->common);
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const std::vector<AmateurBand> bands =
        options->bands.empty()
            ? std::vector<AmateurBand>(AmateurBands().begin(), AmateurBands().end())
            : ParseBandList(options->bands);
    const Prediction prediction = LoadPrediction(options->common, streams.now, streams.err);
    const PathEnds ends = ResolvePathEnds(options->places, options->common, prediction);
    const PathDay day = PredictPathDay(prediction.settings, ends.from.location, ends.to.location);
    switch (prediction.format) {
      case OutputFormat::Text:
        WriteText(streams.out, ends, day, bands, prediction);
        break;
      case OutputFormat::Csv:
        WriteCsv(streams.out, ends, day, bands, prediction);
        break;
      case OutputFormat::JsonDocument:
        WriteJsonDocument(streams.out, ends, day, bands, prediction);
        break;
    }
    return 0;
  });
}

}  // namespace wavco
