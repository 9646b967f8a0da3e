#include <CLI/CLI.hpp>

#include "cli/Bands.h"
#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/Output.h"
#include "cli/PathQuestion.h"
#include "cli/PictureOutput.h"
#include "cli/Questions.h"
#include "locations/PathPrediction.h"
#include "pictures/PlotPicture.h"

namespace wavco {

namespace {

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

int AnswerPlot(const PlotQuestion& question, const QuestionContext& context, std::ostream& out) {
  const PictureFormat format = ChoosePictureFormat(question.output, question.common.format);
  const PictureSize size = ParseSizeOption(question.size);
  CommonOptions common = question.common;
  common.format = "text";  // the picture's format was chosen above
  const PredictedPath path = PredictPath(question.places, common, context);
  WriteOutput(question.output, DrawPicture([&] {
                return DrawPlot(PlotOf(path.ends, path.day, path.prediction, size), format);
              }),
              out);
  return 0;
}

void AddPlotCommand(CommandRegistry& registry) {
  auto options = std::make_shared<PlotQuestion>();
  CLI::App* command = registry.AddCommand("plot", "The 24-hour chart of one path as a picture");
  AddPathEndsArgument(*command, options->places);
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
    RefuseOutputOntoInputs(options->output, InputFilePaths(options->common.data));
    return AnswerPlot(*options, FilesOnDisk(streams.now, streams.err), streams.out);
  });
}

}  // namespace wavco
