#include <unistd.h>

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <sstream>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/JsonOutput.h"
#include "cli/Output.h"
#include "cli/PictureOutput.h"
#include "cli/UsageError.h"
#include "cli/WorldGrid.h"
#include "model/SolarPosition.h"
#include "pictures/MapPicture.h"

namespace wavco {

namespace {

struct MapOptions {
  CommonOptions common;
  std::string output;
  double gridDeg = 1;
  int jobs = 0;  // 0: DefaultJobs()
  std::string size = "1200x720";
};

// The share of the rows done, on one line of standard error that each report overwrites,
// once the work has taken a second; the line is cleared at the end. Only for a terminal: a
// log or a pipe gets nothing.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err), start_(std::chrono::steady_clock::now()) {}
  ~ProgressLine() {
    if (shown_) err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Report(int rowsDone, int rows) {
    if (std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    const std::string line = "wavco map: " + std::to_string(100 * rowsDone / rows) + "% of " +
                             std::to_string(rows) + " rows";
    err_ << '\r' << line << std::flush;
    width_ = std::max(width_, line.size());
    shown_ = true;
  }

 private:
  std::ostream& err_;
  std::chrono::steady_clock::time_point start_;
  std::size_t width_ = 0;
  bool shown_ = false;
};

void WriteCsv(std::ostream& out, const MapGrid& grid) {
  WriteCsvRow(out, {"latitude_deg", "longitude_deg", "luf_mhz", "muf_mhz", "open"});
  for (const MapCell& cell : grid.cells) {
    WriteCsvRow(
        out, {ShortestText(cell.latitudeDeg), ShortestText(cell.longitudeDeg),
              ShortestText(cell.lufMhz), ShortestText(cell.mufMhz), cell.open ? "true" : "false"});
  }
}

// The document is written by the JSON library up to its cells, which are written one a line
// as they are: a 0.1-degree grid has 6.5 million of them, too many for a document in memory.
// Their numbers take the same shortest digits as the library's (JsonNumber).
void WriteJsonDocument(std::ostream& out, const Place& from, const MapGrid& grid,
                       const Prediction& prediction) {
  Json document = {{"schema_version", 1}, {"command", "map"}};
  document["from"] = PlaceJson(from);
  document["settings"] = SettingsJson(prediction);
  document["grid_deg"] = grid.cellDeg;
  document["rows"] = grid.rows;
  document["columns"] = grid.columns;
  document["cells"] = Json::array();
  std::ostringstream head;
  WriteJson(head, document);
  const std::string text = std::move(head).str();
  const std::size_t cells = text.rfind("[]");
  const auto number = [](float value) {
    return std::isfinite(value) ? ShortestText(value) : std::string("null");
  };
  out << text.substr(0, cells) << "[\n";
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    const MapCell& cell = grid.cells[i];
    out << "    {\"latitude_deg\": " << number(cell.latitudeDeg)
        << ", \"longitude_deg\": " << number(cell.longitudeDeg)
        << ", \"luf_mhz\": " << number(cell.lufMhz) << ", \"muf_mhz\": " << number(cell.mufMhz)
        << ", \"open\": " << (cell.open ? "true" : "false")
        << (i + 1 < grid.cells.size() ? "},\n" : "}\n");
  }
  out << "  ]" << text.substr(cells + 2);
}

MapPicture MapOf(const Place& from, const Prediction& prediction, PictureSize size) {
  MapPicture map;
  map.homeName = DisplayName(from.name);
  map.home = {from.location.latitude, EastLongitude(from)};
  map.dateText = DateText(prediction.date);
  map.timeText = TimeText(prediction.time);
  map.frequencyMhz = prediction.settings.frequencyMhz;
  map.sunspotNumber = prediction.settings.sunspotNumber;
  map.sun = ComputeSolarPosition(prediction.settings);
  map.size = size;
  return map;
}

}  // namespace

void AddMapCommand(CommandRegistry& registry) {
  auto options = std::make_shared<MapOptions>();
  CLI::App* command = registry.AddCommand("map", "A world map of MUF and openings from home");
  command
      ->add_option("-o,--output", options->output,
                   "The picture file, .png or .svg (- for standard output); for csv or json "
                   "the file of the numbers (default: standard output)")
      ->type_name("FILE");
  command
      ->add_option("--grid", options->gridDeg,
                   "Cell size in degrees, dividing 180 into whole rows (default: 1)")
      ->type_name("DEG");
  command->add_option("--jobs", options->jobs, "Threads computing the grid (default: all cores)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  command->add_option("--size", options->size, "Width and height in pixels (default: 1200x720)")
      ->type_name("WxH");
  AddCommonOptions(*command, options->common);
  command->get_option("--format")
      ->description(
          "csv or json: the grid's numbers instead of a picture; png or svg with -o - "
          "(default: the file's extension)");
  registry.SetRun(command, [options, &registry] {
    const CommandStreams& streams = registry.Streams();
    const std::string& format = options->common.format;
    const bool numbers = format == "csv" || format == "json";
    if (!numbers && options->output.empty()) {
      throw UsageError("map needs -o FILE.png or FILE.svg (or --format csv or json)");
    }
    const std::string output = options->output.empty() ? "-" : options->output;
    const PictureFormat pictureFormat =
        numbers ? PictureFormat::Png : ChoosePictureFormat(output, format);
    const PictureSize size = ParseSizeOption(options->size);
    const std::optional<int> rows = GridRows(options->gridDeg);
    if (!rows) {
      throw UsageError("--grid: " + ShortestText(static_cast<float>(options->gridDeg)) +
                       " does not divide 180 degrees into whole rows of " +
                       ShortestText(static_cast<float>(MinimumCellDeg)) + " to " +
                       ShortestText(static_cast<float>(MaximumCellDeg)) +
                       " degrees (0.5, 1, 2, 5 ...)");
    }
    CommonOptions common = options->common;
    if (!numbers) common.format = "text";  // the picture's format was chosen above
    const Prediction prediction = LoadPrediction(common, streams.now, streams.err);
    const Place from = FromPlace(common, prediction);

    const int jobs = options->jobs > 0 ? options->jobs : DefaultJobs();
    MapGrid grid;
    {
      ProgressLine progress(streams.err);
      GridProgress report;
      if (::isatty(STDERR_FILENO)) {
        report = [&progress](int done, int all) { progress.Report(done, all); };
      }
      grid = ComputeWorldGrid(prediction.settings, from.location, *rows, jobs, report);
    }

    if (numbers) {
      std::ostringstream text;
      if (prediction.format == OutputFormat::Csv) {
        WriteCsv(text, grid);
      } else {
        WriteJsonDocument(text, from, grid, prediction);
      }
      WriteOutput(output, std::move(text).str(), streams.out);
    } else {
      WriteOutput(output, DrawPicture([&] {
                    return DrawMap(MapOf(from, prediction, size), grid, pictureFormat);
                  }),
                  streams.out);
    }
    return 0;
  });
}

}  // namespace wavco
