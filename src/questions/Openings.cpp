#include "questions/Openings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "model/SolarPosition.h"
#include "platform/SharedWork.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PathHeader.h"

namespace wavco {

namespace {

// Paths a thread takes at a time: enough to outweigh the taking, few enough that the last
// block does not keep the others waiting.
constexpr std::size_t PathsPerBlock = 8;

// The paths in the order written: indices into the stations, the open ones only if asked,
// sorted stably.
std::vector<std::size_t> OrderOf(const OpeningsRequest& request,
                                 const std::vector<PathMoment>& moments) {
  std::vector<std::size_t> order;
  order.reserve(moments.size());
  for (std::size_t i = 0; i < moments.size(); ++i) {
    if (!request.openOnly || moments[i].open) order.push_back(i);
  }
  const std::string& key = request.sort;
  if (key == "distance") {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return moments[a].distanceNm < moments[b].distanceNm;
    });
  } else if (key == "far") {
    // Farthest first: the DX on top.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return moments[a].distanceNm > moments[b].distanceNm;
    });
  } else if (key == "muf") {
    // Highest first: the best paths on top.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return moments[a].mufMhz > moments[b].mufMhz;
    });
  } else if (key == "name") {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return request.stations[a].place.name < request.stations[b].place.name;
    });
  }
  return order;
}

std::string NumberText(float value) {
  return std::isfinite(value) ? ShortestText(value) : std::string("null");
}

// Everything one path's row needs.
struct RowContext {
  const OpeningsRequest& request;
  const std::vector<PathMoment>& moments;
  const std::vector<std::size_t>& order;
  const Prediction& prediction;
  bool labelled = false;  // text: some station has a label, so the rows have its column
  std::string date, time, from, frequency;  // CSV: the fields every row repeats
};

void WriteTextRow(std::ostream& out, const RowContext& context, std::size_t i) {
  const PathMoment& moment = context.moments[i];
  const Station& station = context.request.stations[i];
  // With labels, the label takes the first third of the place's column, so a row still fits in
  // 80 columns.
  if (context.labelled) {
    out << PadText(station.label, 10) << ' ' << PadText(DisplayName(station.place.name), 19);
  } else {
    out << PadText(DisplayName(station.place.name), 30);
  }
  out << ' ' << (moment.open ? "open  " : "closed") << ' '
      << PadLeft(PictureText("##.#", moment.lufMhz), 6) << ' '
      << PadLeft(PictureText("##.#", moment.mufMhz), 6) << ' '
      << PadLeft(ShortestText(moment.azimuthDeg), 6) << ' '
      << PadLeft(ShortestText(moment.distanceNm), 9) << ' '
      << PadLeft(ShortestText(KilometresOf(moment.distanceNm)), 9) << '\n';
}

void WriteCsvPathRow(std::ostream& out, const RowContext& context, std::size_t i) {
  const PathMoment& moment = context.moments[i];
  const Place& to = context.request.stations[i].place;
  WriteCsvRow(out, {context.date, context.time, context.from, DisplayName(to.name), SourceLabel(to),
                    ShortestText(to.location.latitude), ShortestText(EastLongitude(to)),
                    moment.open ? "true" : "false", ShortestText(moment.lufMhz),
                    ShortestText(moment.mufMhz), context.frequency, ShortestText(moment.azimuthDeg),
                    ShortestText(moment.distanceNm), ShortestText(KilometresOf(moment.distanceNm)),
                    context.request.stations[i].label});
}

// One path as a JSON object. `indent` is the blanks before the object's own brace in the
// document, or negative for one line without blanks (JSON lines).
void WritePathJson(std::ostream& out, const Station& station, const PathMoment& moment,
                   int indent) {
  const bool compact = indent < 0;
  const std::string inner = compact ? "" : "\n" + std::string(indent + 2, ' ');
  const std::string innermost = compact ? "" : "\n" + std::string(indent + 4, ' ');
  const std::string close = compact ? "" : "\n" + std::string(indent, ' ');
  const char* colon = compact ? ":" : ": ";
  const Place& to = station.place;
  out << '{' << inner << "\"label\"" << colon
      << (station.label.empty() ? std::string("null") : JsonString(station.label)) << ',' << inner
      << "\"to\"" << colon << '{' << innermost << "\"name\"" << colon
      << JsonString(DisplayName(to.name)) << ',' << innermost << "\"table\"" << colon
      << JsonString(SourceLabel(to)) << ',' << innermost << "\"latitude_deg\"" << colon
      << NumberText(to.location.latitude) << ',' << innermost << "\"longitude_deg\"" << colon
      << NumberText(EastLongitude(to)) << ',' << innermost << "\"locator\"" << colon
      << JsonString(LocatorOf(to.location.latitude, EastLongitude(to))) << inner << "}," << inner
      << "\"open\"" << colon << (moment.open ? "true" : "false") << ',' << inner << "\"luf_mhz\""
      << colon << NumberText(moment.lufMhz) << ',' << inner << "\"muf_mhz\"" << colon
      << NumberText(moment.mufMhz) << ',' << inner << "\"azimuth_deg\"" << colon
      << NumberText(moment.azimuthDeg) << ',' << inner << "\"distance_nm\"" << colon
      << NumberText(moment.distanceNm) << ',' << inner << "\"distance_km\"" << colon
      << NumberText(KilometresOf(moment.distanceNm)) << close << '}';
}

// The row of the n-th path written.
void WriteRow(std::ostream& out, const RowContext& context, std::size_t n) {
  const std::size_t i = context.order[n];
  switch (context.request.format) {
    case OpeningsFormat::Text:
      WriteTextRow(out, context, i);
      break;
    case OpeningsFormat::Csv:
      WriteCsvPathRow(out, context, i);
      break;
    case OpeningsFormat::JsonDocument:
      out << "    ";
      WritePathJson(out, context.request.stations[i], context.moments[i], 4);
      out << (n + 1 < context.order.size() ? ",\n" : "\n");
      break;
    case OpeningsFormat::JsonLines:
      WritePathJson(out, context.request.stations[i], context.moments[i], -1);
      out << '\n';
      break;
  }
}

// Rows a thread formats at a time, and the fewest rows worth sharing out: below that the
// threads would cost more than they save.
constexpr std::size_t RowsPerChunk = 256;
constexpr std::size_t LeastSharedRows = 2048;

// The rows in order. Many rows are formatted in chunks by the threads, each chunk written out
// as soon as it and those before it are done, so the output streams rather than waiting for
// the whole; the bytes are those of one thread.
void WriteRows(std::ostream& out, const RowContext& context, int jobs) {
  const std::size_t rows = context.order.size();
  if (jobs <= 1 || rows < LeastSharedRows) {
    for (std::size_t n = 0; n < rows; ++n) WriteRow(out, context, n);
    return;
  }
  ShareOutInOrder((rows + RowsPerChunk - 1) / RowsPerChunk, jobs,
                  [&](std::size_t chunk) {
                    std::ostringstream text;
                    const std::size_t end = std::min(rows, (chunk + 1) * RowsPerChunk);
                    for (std::size_t n = chunk * RowsPerChunk; n < end; ++n)
                      WriteRow(text, context, n);
                    return std::move(text).str();
                  },
                  [&](const std::string& text) { out << text; });
}

void WriteText(std::ostream& out, const RowContext& context) {
  out << PlaceLine("From ", context.request.from) << '\n';
  out << SettingsLine(context.prediction) << "\n\n";
  out << (context.labelled ? "Label      Place               " : "Place                          ")
      << "Path      LUF    MUF  Azim.  Dist. nm  Dist. km\n";
  WriteRows(out, context, context.request.jobs);
  std::size_t open = 0;
  for (const std::size_t i : context.order) open += context.moments[i].open ? 1 : 0;
  out << open << " of " << context.order.size() << " paths open";
  if (context.order.size() != context.moments.size()) {
    out << " (" << context.moments.size() << " computed)";
  }
  out << '\n';
}

void WriteCsv(std::ostream& out, const RowContext& context) {
  WriteCsvRow(out, {"date", "time_utc", "from", "to", "table", "latitude_deg", "longitude_deg",
                    "open", "luf_mhz", "muf_mhz", "frequency_mhz", "azimuth_deg", "distance_nm",
                    "distance_km", "label"});
  WriteRows(out, context, context.request.jobs);
}

// The document is written by the JSON library up to its paths, which follow one by one in the
// library's layout: ten thousand paths would make a large tree in memory for nothing.
void WriteJsonDocument(std::ostream& out, const RowContext& context) {
  Json document = {{"schema_version", 1}, {"command", "openings"}};
  document["from"] = PlaceJson(context.request.from);
  document["settings"] = SettingsJson(context.prediction);
  document["paths"] = Json::array();
  std::ostringstream head;
  WriteJson(head, document);
  const std::string text = std::move(head).str();
  if (context.order.empty()) {
    out << text;
    return;
  }
  const std::size_t paths = text.rfind("[]");
  out << text.substr(0, paths) << "[\n";
  WriteRows(out, context, context.request.jobs);
  out << "  ]" << text.substr(paths + 2);
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          quoted += escape;
        } else {
          quoted += c;
        }
    }
  }
  quoted += '"';
  return quoted;
}

std::vector<PathMoment> PredictMoments(const PredictionSettings& settings, const Location& home,
                                       const std::vector<Station>& stations, int jobs) {
  std::vector<PathMoment> moments(stations.size());
  // The sun, the day and home are the same for every path.
  const MomentFromHome prepared = PrepareMomentFromHome(settings, home);
  const std::size_t blocks = (stations.size() + PathsPerBlock - 1) / PathsPerBlock;
  ShareOutBlocks(blocks, jobs, [&](std::size_t block) {
    const std::size_t end = std::min(stations.size(), (block + 1) * PathsPerBlock);
    for (std::size_t i = block * PathsPerBlock; i < end; ++i) {
      moments[i] = PredictPathMoment(prepared, stations[i].place.location);
    }
  });
  return moments;
}

void WriteOpenings(std::ostream& out, const OpeningsRequest& request,
                   const Prediction& prediction) {
  const std::vector<PathMoment> moments =
      PredictMoments(prediction.settings, request.from.location, request.stations, request.jobs);
  const std::vector<std::size_t> order = OrderOf(request, moments);
  const RowContext context{
      request,
      moments,
      order,
      prediction,
      std::any_of(request.stations.begin(), request.stations.end(),
                  [](const Station& station) { return !station.label.empty(); }),
      DateText(prediction.date),
      TimeText(prediction.time),
      DisplayName(request.from.name),
      ShortestText(prediction.settings.frequencyMhz)};
  switch (request.format) {
    case OpeningsFormat::Text:
      WriteText(out, context);
      break;
    case OpeningsFormat::Csv:
      WriteCsv(out, context);
      break;
    case OpeningsFormat::JsonDocument:
      WriteJsonDocument(out, context);
      break;
    case OpeningsFormat::JsonLines:
      WriteRows(out, context, request.jobs);
      break;
  }
}

}  // namespace wavco
