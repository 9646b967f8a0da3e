#include "cli/Openings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <thread>

#include "cli/Commands.h"
#include "model/SolarPosition.h"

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

void WriteText(std::ostream& out, const OpeningsRequest& request,
               const std::vector<PathMoment>& moments, const std::vector<std::size_t>& order,
               const Prediction& prediction) {
  const bool labelled = std::any_of(request.stations.begin(), request.stations.end(),
                                    [](const Station& station) { return !station.label.empty(); });
  out << PlaceLine("From ", request.from) << '\n';
  out << SettingsLine(prediction) << "\n\n";
  if (labelled) out << "Label        ";
  out << "Place                          Path      LUF    MUF  Azim.  Dist. nm  Dist. km\n";
  std::size_t open = 0;
  for (const std::size_t i : order) {
    const PathMoment& moment = moments[i];
    const Station& station = request.stations[i];
    if (moment.open) ++open;
    if (labelled) out << PadText(station.label, 12) << ' ';
    out << PadText(DisplayName(station.place.name), 30) << ' '
        << (moment.open ? "open  " : "closed") << ' '
        << PadLeft(PictureText("##.#", moment.lufMhz), 6) << ' '
        << PadLeft(PictureText("##.#", moment.mufMhz), 6) << ' '
        << PadLeft(ShortestText(moment.azimuthDeg), 6) << ' '
        << PadLeft(ShortestText(moment.distanceNm), 9) << ' '
        << PadLeft(ShortestText(KilometresOf(moment.distanceNm)), 9) << '\n';
  }
  out << open << " of " << order.size() << " paths open";
  if (order.size() != moments.size()) out << " (" << moments.size() << " computed)";
  out << '\n';
}

void WriteCsv(std::ostream& out, const OpeningsRequest& request,
              const std::vector<PathMoment>& moments, const std::vector<std::size_t>& order,
              const Prediction& prediction) {
  WriteCsvRow(out, {"date", "time_utc", "from", "to", "table", "latitude_deg", "longitude_deg",
                    "open", "luf_mhz", "muf_mhz", "frequency_mhz", "azimuth_deg", "distance_nm",
                    "distance_km", "label"});
  const std::string date = DateText(prediction.date);
  const std::string time = TimeText(prediction.time);
  const std::string from = DisplayName(request.from.name);
  const std::string frequency = ShortestText(prediction.settings.frequencyMhz);
  for (const std::size_t i : order) {
    const PathMoment& moment = moments[i];
    const Place& to = request.stations[i].place;
    WriteCsvRow(out, {date, time, from, DisplayName(to.name), SourceLabel(to),
                      ShortestText(to.location.latitude), ShortestText(EastLongitude(to)),
                      moment.open ? "true" : "false", ShortestText(moment.lufMhz),
                      ShortestText(moment.mufMhz), frequency, ShortestText(moment.azimuthDeg),
                      ShortestText(moment.distanceNm),
                      ShortestText(KilometresOf(moment.distanceNm)), request.stations[i].label});
  }
}

// One path as a JSON object. `indent` is the blanks before the object's own brace in the
// document, or negative for one line without blanks (JSON lines).
void WritePathJson(std::ostream& out, const Station& station, const PathMoment& moment,
                   int indent) {
  const bool compact = indent < 0;
  const std::string inner = compact ? "" : "\n" + std::string(indent + 2, ' ');
  const std::string innermost = compact ? "" : "\n" + std::string(indent + 4, ' ');
  const std::string close = compact ? "" : "\n" + std::string(indent, ' ');
  const std::string closeTo = compact ? "" : "\n" + std::string(indent + 2, ' ');
  const char* colon = compact ? ":" : ": ";
  const Place& to = station.place;
  out << '{' << inner << "\"label\"" << colon
      << (station.label.empty() ? std::string("null") : JsonString(station.label)) << ',' << inner
      << "\"to\"" << colon << '{' << innermost << "\"name\"" << colon
      << JsonString(DisplayName(to.name)) << ',' << innermost << "\"table\"" << colon
      << JsonString(SourceLabel(to)) << ',' << innermost << "\"latitude_deg\"" << colon
      << NumberText(to.location.latitude) << ',' << innermost << "\"longitude_deg\"" << colon
      << NumberText(EastLongitude(to)) << ',' << innermost << "\"locator\"" << colon
      << JsonString(LocatorOf(to.location.latitude, EastLongitude(to))) << closeTo << "}," << inner
      << "\"open\"" << colon << (moment.open ? "true" : "false") << ',' << inner << "\"luf_mhz\""
      << colon << NumberText(moment.lufMhz) << ',' << inner << "\"muf_mhz\"" << colon
      << NumberText(moment.mufMhz) << ',' << inner << "\"azimuth_deg\"" << colon
      << NumberText(moment.azimuthDeg) << ',' << inner << "\"distance_nm\"" << colon
      << NumberText(moment.distanceNm) << ',' << inner << "\"distance_km\"" << colon
      << NumberText(KilometresOf(moment.distanceNm)) << close << '}';
}

// The document is written by the JSON library up to its paths, which follow one by one in the
// library's layout: ten thousand paths would make a large tree in memory for nothing.
void WriteJsonDocument(std::ostream& out, const OpeningsRequest& request,
                       const std::vector<PathMoment>& moments,
                       const std::vector<std::size_t>& order, const Prediction& prediction) {
  Json document = {{"schema_version", 1}, {"command", "openings"}};
  document["from"] = PlaceJson(request.from);
  document["settings"] = SettingsJson(prediction);
  document["paths"] = Json::array();
  std::ostringstream head;
  WriteJson(head, document);
  const std::string text = std::move(head).str();
  const std::size_t paths = text.rfind("[]");
  if (order.empty()) {
    out << text;
    return;
  }
  out << text.substr(0, paths) << "[\n";
  for (std::size_t n = 0; n < order.size(); ++n) {
    out << "    ";
    WritePathJson(out, request.stations[order[n]], moments[order[n]], 4);
    out << (n + 1 < order.size() ? ",\n" : "\n");
  }
  out << "  ]" << text.substr(paths + 2);
}

void WriteJsonLines(std::ostream& out, const OpeningsRequest& request,
                    const std::vector<PathMoment>& moments, const std::vector<std::size_t>& order) {
  for (const std::size_t i : order) {
    WritePathJson(out, request.stations[i], moments[i], -1);
    out << '\n';
  }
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
  std::atomic<std::size_t> nextBlock{0};
  const std::size_t blocks = (stations.size() + PathsPerBlock - 1) / PathsPerBlock;
  const auto work = [&] {
    for (std::size_t block = nextBlock++; block < blocks; block = nextBlock++) {
      const std::size_t end = std::min(stations.size(), (block + 1) * PathsPerBlock);
      for (std::size_t i = block * PathsPerBlock; i < end; ++i) {
        moments[i] = PredictPathMoment(prepared, stations[i].place.location);
      }
    }
  };
  const std::size_t threads = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(jobs, 1)),
                                                      1, std::max<std::size_t>(blocks, 1));
  {
    // The calling thread is one of them; the others are joined before the moments are read.
    std::vector<std::jthread> workers;
    workers.reserve(threads - 1);
    for (std::size_t i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
  }
  return moments;
}

void WriteOpenings(std::ostream& out, const OpeningsRequest& request,
                   const Prediction& prediction) {
  const std::vector<PathMoment> moments =
      PredictMoments(prediction.settings, request.from.location, request.stations, request.jobs);
  const std::vector<std::size_t> order = OrderOf(request, moments);
  switch (request.format) {
    case OpeningsFormat::Text:
      WriteText(out, request, moments, order, prediction);
      break;
    case OpeningsFormat::Csv:
      WriteCsv(out, request, moments, order, prediction);
      break;
    case OpeningsFormat::JsonDocument:
      WriteJsonDocument(out, request, moments, order, prediction);
      break;
    case OpeningsFormat::JsonLines:
      WriteJsonLines(out, request, moments, order);
      break;
  }
}

}  // namespace wavco
