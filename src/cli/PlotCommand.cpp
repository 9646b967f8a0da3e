#include <CLI/CLI.hpp>

#include "cli/Bands.h"
#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/Output.h"
#include "cli/PictureOutput.h"
#include "locations/PathPrediction.h"
#include "pictures/PlotPicture.h"

namespace wavco {

namespace {

struct PlotOptions {
  CommonOptions common;
  std::vector<std::string> places;
  std::string output;
  std::string size = "1000x600";
};

PlotPicture PlotOf(const PathEnds& ends, const PathDay& day, const Prediction& prediction,
                   PictureSize size) {
  const PredictionSettings& settings = prediction.settings;
  PlotPicture plot;
  plot.fromName = DisplayName(ends.from.name);
  plot.toName = DisplayName(ends.to.name);
  plot.dateText = DateText(prediction.date);
  plot.sunspotNumber = settings.sunspotNumber;
  plot.solarFlux = settings.solarFlux;
  plot.frequencyMhz = settings.frequencyMhz;
  plot.minuteUtc = prediction.time.minute;
  plot.nowHour = prediction.time.hour;
  // The chart's own numbers, as `wavco chart` prints them.
  plot.lufMhz = day.lufMhz;
  plot.mufMhz = day.mufMhz;
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    plot.openAtFrequency[hour] =
        PathOpenAt(day.lufMhz[hour], day.mufMhz[hour], settings.frequencyMhz);
  }
  for (const AmateurBand& band : AmateurBands()) {
    plot.bands.push_back({std::to_string(band.metres) + " m", band.lowMhz, band.highMhz});
  }
  plot.size = size;
  return plot;
}

}  // namespace

void AddPlotCommand(CommandRegistry& registry) {
  auto options = std::make_shared<PlotOptions>();
  CLI::App* command = registry.AddCommand("plot", "The 24-hour chart of one path as a picture");
  command->add_option("places", options->places, "[FROM] TO: the path's ends")->type_name("PLACE");
  command
      ->add_option("-o,--output", options->output,
                   "The picture file, .png or .svg; - for standard output")
      ->type_name("FILE")
      ->required();
  command->add_option("--size", options->size, "Width and height in pixels (default: 1000x600)")
      ->type_name("WxH");
  AddCommonOptions(*command, options->common);
  command->get_option("--format")
      ->description("With -o -: png or svg (default: png); otherwise the file's extension");
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const PictureFormat format = ChoosePictureFormat(options->output, options->common.format);
    const PictureSize size = ParseSizeOption(options->size);
    CommonOptions common = options->common;
    common.format = "text";  // the picture's format was chosen above
    const Prediction prediction = LoadPrediction(common, streams.now, streams.err);
    const PathEnds ends = ResolvePathEnds(options->places, common, prediction);
    const PathDay day = PredictPathDay(prediction.settings, ends.from.location, ends.to.location);
    WriteOutput(options->output,
                DrawPicture([&] { return DrawPlot(PlotOf(ends, day, prediction, size), format); }),
                streams.out);
    return 0;
  });
}

}  // namespace wavco
