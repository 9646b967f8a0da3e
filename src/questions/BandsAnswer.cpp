#include <array>
#include <optional>

#include "locations/PathPrediction.h"
#include "model/SunTimes.h"
#include "pictures/BandsPicture.h"
#include "questions/Bands.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PathHeader.h"
#include "questions/PathQuestion.h"
#include "questions/PictureOutput.h"
#include "questions/Questions.h"

namespace wavco {

namespace {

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

// The day after the document's, for the hours past midnight of the 24 ahead.
struct FollowingDay {
  CalendarDate date;
  PathDay day;
};

// The first of the 24 hours after now (those past midnight on the following day) at which the
// band's verdict differs from now's: {"date", "hour_utc", "opens"}, or null. Without a
// following day (after the last year of the calendar) only the hours of today are looked at.
Json NextChangeJson(const AmateurBand& band, const PathDay& day,
                    const std::optional<FollowingDay>& following, const Prediction& prediction) {
  const int now = prediction.time.hour;
  const bool openNow = BandOpen(band, day.lufMhz[now], day.mufMhz[now]);
  for (int later = now + 1; later <= now + HoursPerDay; ++later) {
    const bool today = later < HoursPerDay;
    if (!today && !following) break;
    const PathDay& numbers = today ? day : following->day;
    const int hour = later % HoursPerDay;
    const bool open = BandOpen(band, numbers.lufMhz[hour], numbers.mufMhz[hour]);
    if (open != openNow) {
      return {{"date", DateText(today ? prediction.date : following->date)},
              {"hour_utc", hour},
              {"opens", open}};
    }
  }
  return nullptr;
}

void WriteJsonDocument(std::ostream& out, const PathEnds& ends, const PathDay& day,
                       const std::optional<FollowingDay>& following,
                       const std::vector<AmateurBand>& bands, const Prediction& prediction) {
  Json document = {{"schema_version", 1}, {"command", "bands"}};
  AddPathHeaderJson(document, ends, day, prediction);
  const int now = prediction.time.hour;
  document["now_hour_utc"] = now;
  const std::array<bool, HoursPerDay> darkFrom = DarkHours(prediction.settings, ends.from.location);
  const std::array<bool, HoursPerDay> darkTo = DarkHours(prediction.settings, ends.to.location);
  Json hours = Json::array();
  for (int hour = 0; hour < HoursPerDay; ++hour) {
    hours.push_back({{"hour_utc", hour},
                     {"luf_mhz", JsonNumber(day.lufMhz[hour])},
                     {"muf_mhz", JsonNumber(day.mufMhz[hour])},
                     {"dark_from", darkFrom[hour]},
                     {"dark_to", darkTo[hour]}});
  }
  document["hours"] = std::move(hours);
  Json bandList = Json::array();
  Json bestBand = nullptr;
  float bestHighMhz = 0;
  for (const AmateurBand& band : bands) {
    Json open = Json::array();
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      open.push_back(BandOpen(band, day.lufMhz[hour], day.mufMhz[hour]));
    }
    const bool openNow = BandOpen(band, day.lufMhz[now], day.mufMhz[now]);
    if (openNow && band.highMhz > bestHighMhz) {
      bestHighMhz = band.highMhz;
      bestBand = band.metres;
    }
    bandList.push_back({{"band_m", band.metres},
                        {"low_mhz", JsonNumber(band.lowMhz)},
                        {"high_mhz", JsonNumber(band.highMhz)},
                        {"open", std::move(open)},
                        {"open_now", openNow},
                        {"next_change", NextChangeJson(band, day, following, prediction)}});
  }
  document["best_band_now"] = std::move(bestBand);
  document["bands"] = std::move(bandList);
  WriteJson(out, document);
}

BandsPicture PictureOf(const PathEnds& ends, const PathDay& day,
                       const std::vector<AmateurBand>& bands, const Prediction& prediction,
                       PictureSize size, PictureTheme theme) {
  BandsPicture picture;
  picture.fromName = DisplayName(ends.from.name);
  picture.toName = DisplayName(ends.to.name);
  picture.dateText = DateText(prediction.date);
  picture.sunspotNumber = prediction.settings.sunspotNumber;
  picture.solarFlux = prediction.settings.solarFlux;
  picture.minuteUtc = prediction.time.minute;
  picture.nowHour = prediction.time.hour;
  // The longest band at the top, as the text table and the dashboard have them.
  for (const AmateurBand& band : bands) {
    BandsRow row{BandLabel(band), EdgesText(band) + " MHz", {}};
    for (int hour = 0; hour < HoursPerDay; ++hour) {
      row.open[hour] = BandOpen(band, day.lufMhz[hour], day.mufMhz[hour]);
    }
    picture.rows.push_back(std::move(row));
  }
  picture.size = size;
  picture.theme = theme;
  return picture;
}

}  // namespace

int AnswerBands(const BandsQuestion& question, const QuestionContext& context, std::ostream& out) {
  const std::vector<AmateurBand> bands =
      question.bands.empty()
          ? std::vector<AmateurBand>(AmateurBands().begin(), AmateurBands().end())
          : ParseBandList(question.bands);
  if (!question.output.empty()) {
    const PathPicture asked = PreparePathPicture(question.places, question.common, question.output,
                                                 question.size, question.theme, context);
    const PredictedPath& path = asked.path;
    const BandsPicture picture =
        PictureOf(path.ends, path.day, bands, path.prediction, asked.size, asked.theme);
    WriteOutput(question.output,
                DrawPicture([&] { return DrawBandsPicture(picture, asked.format); }), out);
    return 0;
  }
  const auto [prediction, ends, day] = PredictPath(question.places, question.common, context);
  switch (prediction.format) {
    case OutputFormat::Text:
      WriteText(out, ends, day, bands, prediction);
      break;
    case OutputFormat::Csv:
      WriteCsv(out, ends, day, bands, prediction);
      break;
    case OutputFormat::JsonDocument: {
      std::optional<FollowingDay> following;
      if (const std::optional<Prediction> next =
              PredictionOfNextDay(prediction, context.warnings)) {
        following = FollowingDay{
            next->date, PredictPathDay(next->settings, ends.from.location, ends.to.location)};
      }
      WriteJsonDocument(out, ends, day, following, bands, prediction);
      break;
    }
  }
  return 0;
}

}  // namespace wavco
