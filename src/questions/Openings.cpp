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
  const Prediction& prediction;
  bool labelled = false;  // text: some station has a label, so the rows have its column
  std::string date, time, from, frequency;  // CSV: the fields every row repeats
};

void WriteTextRow(std::ostream& out, const RowContext& context, const Station& station,
                  const PathMoment& moment) {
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

void WriteCsvPathRow(std::ostream& out, const RowContext& context, const Station& station,
                     const PathMoment& moment) {
  const Place& to = station.place;
  WriteCsvRow(out, {context.date, context.time, context.from, DisplayName(to.name), SourceLabel(to),
                    ShortestText(to.location.latitude), ShortestText(EastLongitude(to)),
                    moment.open ? "true" : "false", ShortestText(moment.lufMhz),
                    ShortestText(moment.mufMhz), context.frequency, ShortestText(moment.azimuthDeg),
                    ShortestText(moment.distanceNm), ShortestText(KilometresOf(moment.distanceNm)),
                    station.label});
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

// One path's row. In the JSON document every path is followed by ",\n": RowsOut drops the
// last one's comma.
void WriteRow(std::ostream& out, const RowContext& context, const Station& station,
              const PathMoment& moment) {
  switch (context.request.format) {
    case OpeningsFormat::Text:
      WriteTextRow(out, context, station, moment);
      break;
    case OpeningsFormat::Csv:
      WriteCsvPathRow(out, context, station, moment);
      break;
    case OpeningsFormat::JsonDocument:
      out << "    ";
      WritePathJson(out, station, moment, 4);
      out << ",\n";
      break;
    case OpeningsFormat::JsonLines:
      WritePathJson(out, station, moment, -1);
      out << '\n';
      break;
  }
}

// The rows' texts put out in order. In the JSON document the paths' array is opened at the
// first row and the comma after the last row left out; a document without rows keeps the
// library's "[]".
class RowsOut {
 public:
  RowsOut(std::ostream& out, OpeningsFormat format)
      : out_(out), json_(format == OpeningsFormat::JsonDocument) {}

  // JSON: the document without paths, as the library writes it.
  void SetDocument(std::string document) { document_ = std::move(document); }

  void Put(std::string_view text) {
    if (text.empty()) return;
    if (!json_) {
      out_ << text;
      return;
    }
    if (!opened_) {
      out_ << std::string_view(document_).substr(0, document_.rfind("[]")) << "[\n";
      opened_ = true;
    } else {
      out_ << ",\n";
    }
    out_ << text.substr(0, text.size() - 2);
  }

  void End() {
    if (!json_) return;
    if (!opened_) {
      out_ << document_;
      return;
    }
    out_ << "\n  ]" << std::string_view(document_).substr(document_.rfind("[]") + 2);
  }

 private:
  std::ostream& out_;
  bool json_;
  bool opened_ = false;
  std::string document_;
};

// Rows a thread formats at a time, and the fewest rows worth sharing out: below that the
// threads would cost more than they save.
constexpr std::size_t RowsPerChunk = 256;
constexpr std::size_t LeastSharedRows = 2048;

// The rows of paths whose moments are known, in the order given. Many rows are formatted in
// chunks by the threads, each chunk written out as soon as it and those before it are done,
// so the output streams rather than waiting for the whole; the bytes are those of one thread.
void WriteOrderedRows(RowsOut& out, const RowContext& context,
                      const std::vector<PathMoment>& moments,
                      const std::vector<std::size_t>& order) {
  const std::size_t rows = order.size();
  const auto chunkText = [&](std::size_t first, std::size_t end) {
    std::ostringstream text;
    for (std::size_t n = first; n < end; ++n) {
      WriteRow(text, context, context.request.stations[order[n]], moments[order[n]]);
    }
    return std::move(text).str();
  };
  const int jobs = rows < LeastSharedRows ? 1 : context.request.jobs;
  ShareOutInOrder((rows + RowsPerChunk - 1) / RowsPerChunk, jobs,
                  [&](std::size_t chunk) {
                    return chunkText(chunk * RowsPerChunk,
                                     std::min(rows, (chunk + 1) * RowsPerChunk));
                  },
                  [&](const std::string& text) { out.Put(text); });
}

// How many paths of the list were written and how many of those are open.
struct RowCounts {
  std::size_t written = 0;
  std::size_t open = 0;
};

// Paths a thread computes and writes at a time in the list's own order: a few for a short list,
// so that every thread has some, more for a long one, so that the taking costs little.
std::size_t PathsPerRowBlock(std::size_t paths, int jobs) {
  return std::clamp<std::size_t>(paths / (static_cast<std::size_t>(std::max(jobs, 1)) * 32),
                                 PathsPerBlock, 64);
}

// The rows in the list's own order, each block of paths computed and written by one thread
// in one go, and put out in order: no wait between computing and writing, nor the moments of
// the whole list kept.
RowCounts WriteRowsAsComputed(RowsOut& out, const RowContext& context,
                              const MomentFromHome& prepared) {
  const StationRuns& stations = context.request.stations;
  const std::size_t perBlock = PathsPerRowBlock(stations.size(), context.request.jobs);
  const std::size_t blocks = (stations.size() + perBlock - 1) / perBlock;
  // Each block's counts, written by the thread that makes it and read once it is taken.
  std::vector<RowCounts> counts(blocks);
  ShareOutInOrder(
      blocks, context.request.jobs,
      [&](std::size_t block) {
        std::ostringstream text;
        const std::size_t end = std::min(stations.size(), (block + 1) * perBlock);
        RowCounts& count = counts[block];
        for (std::size_t i = block * perBlock; i < end; ++i) {
          const Station& station = stations[i];
          const PathMoment moment = PredictPathMoment(prepared, station.place.location);
          if (context.request.openOnly && !moment.open) continue;
          WriteRow(text, context, station, moment);
          ++count.written;
          count.open += moment.open ? 1 : 0;
        }
        return std::move(text).str();
      },
      [&](const std::string& text) { out.Put(text); });
  RowCounts total;
  for (const RowCounts& count : counts) {
    total.written += count.written;
    total.open += count.open;
  }
  return total;
}

// Every row in the request's order: computed and written together in the list's own order,
// or all the moments first when they are sorted.
RowCounts WriteRows(RowsOut& out, const RowContext& context) {
  const OpeningsRequest& request = context.request;
  if (request.sort.empty()) {
    return WriteRowsAsComputed(
        out, context, PrepareMomentFromHome(context.prediction.settings, request.from.location));
  }
  const std::vector<PathMoment> moments = PredictMoments(
      context.prediction.settings, request.from.location, request.stations, request.jobs);
  const std::vector<std::size_t> order = OrderOf(request, moments);
  WriteOrderedRows(out, context, moments, order);
  RowCounts counts;
  counts.written = order.size();
  for (const std::size_t i : order) counts.open += moments[i].open ? 1 : 0;
  return counts;
}

void WriteText(std::ostream& out, const RowContext& context) {
  out << PlaceLine("From ", context.request.from) << '\n';
  out << SettingsLine(context.prediction) << "\n\n";
  out << (context.labelled ? "Label      Place               " : "Place                          ")
      << "Path      LUF    MUF  Azim.  Dist. nm  Dist. km\n";
  RowsOut rows(out, OpeningsFormat::Text);
  const RowCounts counts = WriteRows(rows, context);
  out << counts.open << " of " << counts.written << " paths open";
  if (counts.written != context.request.stations.size()) {
    out << " (" << context.request.stations.size() << " computed)";
  }
  out << '\n';
}

void WriteCsv(std::ostream& out, const RowContext& context) {
  WriteCsvRow(out, {"date", "time_utc", "from", "to", "table", "latitude_deg", "longitude_deg",
                    "open", "luf_mhz", "muf_mhz", "frequency_mhz", "azimuth_deg", "distance_nm",
                    "distance_km", "label"});
  RowsOut rows(out, OpeningsFormat::Csv);
  WriteRows(rows, context);
}

// The document is written by the JSON library up to its paths, which follow one by one in the
// library's layout: ten thousand paths would make a large tree in memory for nothing.
void WriteJsonDocument(std::ostream& out, const RowContext& context) {
  Json document = {{"schema_version", 1}, {"command", "openings"}};
  document["from"] = PlaceJson(context.request.from);
  document["settings"] = SettingsJson(context.prediction);
  document["paths"] = Json::array();
  std::ostringstream text;
  WriteJson(text, document);
  RowsOut rows(out, OpeningsFormat::JsonDocument);
  rows.SetDocument(std::move(text).str());
  WriteRows(rows, context);
  rows.End();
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
                                       const StationRuns& stations, int jobs) {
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
  bool labelled = false;
  for (const std::vector<Station>& run : request.stations.Runs()) {
    labelled = labelled || std::any_of(run.begin(), run.end(), [](const Station& station) {
                 return !station.label.empty();
               });
  }
  const RowContext context{request,
                           prediction,
                           labelled,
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
    case OpeningsFormat::JsonLines: {
      RowsOut rows(out, request.format);
      WriteRows(rows, context);
      break;
    }
  }
}

}  // namespace wavco
