/*
 * Answers a chart question by writing one prediction for a path, hour by hour, as text, CSV or a
 * single JSON document. AnswerChart takes the prediction, the two ends and the day's LUF and MUF
 * from PredictPath, and the format held in the prediction then picks the writer. The three writers
 * judge an hour by the same PathOpenAt call on the same arrays, so the formats agree on which
 * hours are open.
 */
#include "locations/PathPrediction.h"
#include "model/SunTimes.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PathHeader.h"
#include "questions/PathQuestion.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

void WriteText(std::ostream& out, const PathEnds& ends, const PathDay& day,
               const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  WritePathHeaderText(out, ends, day, prediction);
  out << "\n UTC     LUF     MUF  at " << PictureText("##.###", settings.frequencyMhz) << " MHz\n";
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    const bool now = hour == prediction.time.hour;
    const bool open = PathOpenAt(day.lufMhz[hour], day.mufMhz[hour], settings.frequencyMhz);
    // The mark takes one column whether or not it is shown, which keeps the columns in line: hour
    // 7 starts ">07" when it is now and " 07" otherwise.
    std::string line = now ? ">" : " ";
    line += (hour < 10 ? "0" : "") + std::to_string(hour);
    line += "   " + PadLeft(PictureText("##.#", day.lufMhz[hour]), 6);
    line += "  " + PadLeft(PictureText("##.#", day.mufMhz[hour]), 6);
    line += open ? "  open" : "  closed";
    // "open" is two letters shorter than "closed", so two more blanks put the note in the same
    // column for both.
    if (now) line += std::string(open ? 2 : 0, ' ') + "  < now " + TimeText(prediction.time);
    out << line << '\n';
  }
}

void WriteCsv(std::ostream& out, const PathEnds& ends, const PathDay& day,
              const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  // Names and values are matched by position alone, ten of each, so a new column must be put at
  // the same place here and in the row below.
  WriteCsvRow(out, {"date", "hour_utc", "minute_utc", "from", "to", "luf_mhz", "muf_mhz",
                    "frequency_mhz", "open", "now"});
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    const bool open = PathOpenAt(day.lufMhz[hour], day.mufMhz[hour], settings.frequencyMhz);
    // The minute is the prediction's own and is repeated in each row: at 14:30 the row of hour 5
    // has 5 and 30, and only the row of hour 14 has now set to true.
    WriteCsvRow(out, {DateText(prediction.date), std::to_string(hour),
                      std::to_string(prediction.time.minute), DisplayName(ends.from.name),
                      DisplayName(ends.to.name), ShortestText(day.lufMhz[hour]),
                      ShortestText(day.mufMhz[hour]), ShortestText(settings.frequencyMhz),
                      open ? "true" : "false", hour == prediction.time.hour ? "true" : "false"});
  }
}

void WriteJsonDocument(std::ostream& out, const PathEnds& ends, const PathDay& day,
                       const Prediction& prediction) {
  const PredictionSettings& settings = prediction.settings;
  Json document = {{"schema_version", 1}, {"command", "chart"}};
  AddPathHeaderJson(document, ends, day, prediction);
  document["now_hour_utc"] = prediction.time.hour;
  // One call covers the whole day for one end, so both are made before the loop and then indexed
  // by hour.
  const std::array<bool, HoursPerDay> darkFrom = DarkHours(settings, ends.from.location);
  const std::array<bool, HoursPerDay> darkTo = DarkHours(settings, ends.to.location);
  Json hours = Json::array();
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    hours.push_back(
        {{"hour_utc", hour},
         {"luf_mhz", JsonNumber(day.lufMhz[hour])},
         {"muf_mhz", JsonNumber(day.mufMhz[hour])},
         {"open", PathOpenAt(day.lufMhz[hour], day.mufMhz[hour], settings.frequencyMhz)},
         {"dark_from", darkFrom[hour]},
         {"dark_to", darkTo[hour]}});
  }
  document["hours"] = std::move(hours);
  WriteJson(out, document);
}

}  // namespace

int AnswerChart(const ChartQuestion& question, const QuestionContext& context, std::ostream& out) {
  const auto [prediction, ends, day] = PredictPath(question.places, question.common, context);
  switch (prediction.format) {
    case OutputFormat::Text:
      WriteText(out, ends, day, prediction);
      break;
    case OutputFormat::Csv:
      WriteCsv(out, ends, day, prediction);
      break;
    case OutputFormat::JsonDocument:
      WriteJsonDocument(out, ends, day, prediction);
      break;
  }
  return 0;
}

}  // namespace wavco
