#include <unistd.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <system_error>
#include <thread>

#include "model/SolarPosition.h"
#include "pictures/MapPicture.h"
#include "pictures/Picture.h"
#include "questions/JsonOutput.h"
#include "questions/MapNumbers.h"
#include "questions/Output.h"
#include "questions/PictureOutput.h"
#include "questions/Places.h"
#include "questions/Questions.h"
#include "questions/UsageError.h"
#include "questions/WorldGrid.h"

namespace wavco {

namespace {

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

// The picture's own options besides its size: the colours, the projection and the far end.
struct MapLook {
  PictureTheme theme = PictureTheme::Light;
  MapProjection projection = MapProjection::Equirectangular;
  std::optional<Place> to;
};

MapPicture MapOf(const Place& from, const Prediction& prediction, PictureSize size,
                 const MapLook& look) {
  MapPicture map;
  map.homeName = DisplayName(from.name);
  map.home = {from.location.latitude, EastLongitude(from)};
  map.dateText = DateText(prediction.date);
  map.timeText = TimeText(prediction.time);
  map.frequencyMhz = prediction.settings.frequencyMhz;
  map.sunspotNumber = prediction.settings.sunspotNumber;
  map.sun = ComputeSolarPosition(prediction.settings);
  map.size = size;
  map.theme = look.theme;
  map.projection = look.projection;
  if (look.to) {
    map.farEnd = MapFarEnd{DisplayName(look.to->name),
                           {look.to->location.latitude, EastLongitude(*look.to)}};
  }
  return map;
}

}  // namespace

int ParseGridOption(const std::string& text) {
  const std::optional<int> rows = GridRows(std::strtod(text.c_str(), nullptr));
  const bool number = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
  if (!number) throw UsageError("--grid: \"" + text + "\" is not a number");
  if (!rows) {
    throw UsageError("--grid: " + text + " does not divide 180 degrees into whole rows of " +
                     ShortestText(static_cast<float>(MinimumCellDeg)) + " to " +
                     ShortestText(static_cast<float>(MaximumCellDeg)) +
                     " degrees (0.5, 1, 2, 5 ...)");
  }
  return *rows;
}

int AnswerMap(const MapQuestion& question, const QuestionContext& context, std::ostream& out) {
  const std::string& format = question.common.format;
  const bool numbers = format == "csv" || format == "json";
  if (!numbers && question.output.empty()) {
    throw UsageError("map needs -o FILE.png or FILE.svg (or --format csv or json)");
  }
  const std::string output = question.output.empty() ? "-" : question.output;
  const PictureFormat pictureFormat =
      numbers ? PictureFormat::Png : ChoosePictureFormat(output, format);
  const PictureSize size = ParseSizeOption(question.size);
  const int rows = ParseGridOption(question.grid);
  MapLook look;
  look.theme = ParseThemeOption(question.theme);
  look.projection = ParseProjectionOption(question.projection);
  CommonOptions common = question.common;
  if (!numbers) common.format = "text";  // the picture's format was chosen above
  const Prediction prediction = LoadPrediction(common, context);
  std::vector<std::string> notes;
  const Place from = FromPlace(common, prediction, &notes);
  // The far end only draws its path; the numbers are those of the grid alone.
  if (!question.to.empty()) look.to = ResolveParameter(question.to, "to", prediction, &notes);
  WriteNotes(context.warnings, notes);

  const int jobs = question.jobs > 0 ? question.jobs : DefaultJobs();
  // Numbers shown on the terminal as they are made need no progress line among them.
  const bool showProgress =
      context.showProgress && !(numbers && output == StandardOutputName && ::isatty(STDOUT_FILENO));
  const auto reportTo = [showProgress](ProgressLine& progress) {
    GridProgress report;
    if (showProgress) report = [&progress](int done, int all) { progress.Report(done, all); };
    return report;
  };
  if (numbers) {
    ProgressLine progress(context.warnings);
    MapNumbersSource source(prediction, from, rows, jobs, reportTo(progress));
    WriteMapNumbers(output, source, out);
    return 0;
  }
  MapGrid grid;
  {
    // The drawing's module and fonts are made ready beside the grid's computation, unless the
    // system starts no thread for it.
    std::jthread prepare;
    try {
      prepare = std::jthread(PreparePictures);
    } catch (const std::system_error&) {
    }
    ProgressLine progress(context.warnings);
    grid = ComputeWorldGrid(prediction.settings, from.location, rows, jobs, reportTo(progress));
  }
  MapPicture map = MapOf(from, prediction, size, look);
  map.jobs = jobs;
  WriteOutput(output, DrawPicture([&] { return DrawMap(map, grid, pictureFormat); }), out);
  return 0;
}

}  // namespace wavco
