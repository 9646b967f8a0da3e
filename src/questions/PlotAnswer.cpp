
/*
 * Answers a plot question by turning a predicted path into a picture. AnswerPlot has
 * PreparePathPicture work out the path, size, theme and format, PlotOf copies these into a plain
 * PlotPicture, and DrawPlot renders that for WriteOutput. Failures leave as exceptions, so a
 * normal return is 0.
 */
#include "locations/PathPrediction.h"
#include "pictures/PlotPicture.h"
#include "questions/Bands.h"
#include "questions/Output.h"
#include "questions/PathQuestion.h"
#include "questions/PictureOutput.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

PlotPicture PlotOf(const PathEnds& ends, const PathDay& day, const Prediction& prediction,
                   PictureSize size, PictureTheme theme) {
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
    // Whether the path is open is judged hour by hour at the one chosen frequency, from the same
    // LUF and MUF values that are copied into the plot, so the flags and the curves agree.
    plot.openAtFrequency[hour] =
        PathOpenAt(day.lufMhz[hour], day.mufMhz[hour], settings.frequencyMhz);
  }
  for (const AmateurBand& band : AmateurBands()) {
    plot.bands.push_back({std::to_string(band.metres) + " m", band.lowMhz, band.highMhz});
  }
  plot.size = size;
  plot.theme = theme;
  return plot;
}

}  // namespace

int AnswerPlot(const PlotQuestion& question, const QuestionContext& context, std::ostream& out) {
  const PathPicture asked = PreparePathPicture(question.places, question.common, question.output,
                                               question.size, question.theme, context);
  const PredictedPath& path = asked.path;
  // DrawPicture returns before WriteOutput is entered, so an exception while drawing leaves before
  // any of WriteOutput runs.
  WriteOutput(question.output, DrawPicture([&] {
                return DrawPlot(
                    PlotOf(path.ends, path.day, path.prediction, asked.size, asked.theme),
                    asked.format);
              }),
              out);
  return 0;
}

}  // namespace wavco
