#pragma once

// The questions of wavco, each as a plain struct of the options as typed (strings, checked when
// answered) and the function that answers it with its document. The command line fills a
// struct from its arguments, the server from a query string; both call the same function, so
// the same question gives the same bytes and every check, default and message has one home.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "locations/DataFiles.h"
#include "pictures/BandsPicture.h"
#include "pictures/MapGrid.h"
#include "pictures/MapPicture.h"
#include "pictures/PlotPicture.h"
#include "questions/Options.h"
#include "questions/Output.h"
#include "questions/Prediction.h"

namespace wavco {

// wavco chart [FROM] TO
struct ChartQuestion {
  CommonOptions common;
  std::vector<std::string> places;  // [FROM] TO

  bool operator==(const ChartQuestion&) const = default;
};

// wavco bands [FROM] TO
struct BandsQuestion {
  CommonOptions common;
  std::vector<std::string> places;
  std::string bands;   // "40,20,15"; "" for all
  std::string output;  // a picture of the table, .png or .svg ("-" standard output); "" for none
  std::string size = PictureSizeText(DefaultBandsSize);  // the picture's width and height
  std::string theme = PictureThemeNames[0].first;        // the picture's colours: light or dark

  bool operator==(const BandsQuestion&) const = default;
};

// wavco openings [PLACE...]
struct OpeningsQuestion {
  CommonOptions common;
  std::vector<std::string> places;
  std::string list;                 // a programmed path file, 1-5; "" for none
  std::vector<std::string> tables;  // "cities", "states", "nations"
  bool openOnly = false;
  std::string sort;  // "distance", "far", "muf", "name"; "" keeps the order
  // Station lists (ADIF, CSV, plain lines), "-" standard input: the command line's alone, as
  // the server reads no file a request names.
  std::vector<std::string> files;
  bool strict = false;  // a listed record without a usable place is a usage error
  int jobs = 0;         // threads computing the paths; 0 for all cores

  bool operator==(const OpeningsQuestion&) const = default;
};

// wavco places QUERY
struct PlacesQuestion {
  std::string query;
  std::string data;
  std::string format = DefaultFormatName;

  bool operator==(const PlacesQuestion&) const = default;
};

// wavco sunspots
struct SunspotsQuestion {
  std::string data;
  std::string date;  // YYYY-MM-DD or YYYY-MM; "" is today
  std::string format = DefaultFormatName;
  bool months = false;

  bool operator==(const SunspotsQuestion&) const = default;
};

// wavco sunspots import FILE...
struct SunspotImportQuestion {
  std::vector<std::string> files;  // SILSO's smoothed series and/or forecast
  std::string data;
  std::string format = DefaultFormatName;

  bool operator==(const SunspotImportQuestion&) const = default;
};

// wavco init [DIR]
struct InitQuestion {
  std::string folder;  // "" for the default data folder

  bool operator==(const InitQuestion&) const = default;
};

// wavco plot [FROM] TO
struct PlotQuestion {
  CommonOptions common;
  std::vector<std::string> places;
  std::string output;  // the file, "-" for `out`
  std::string size = PictureSizeText(DefaultPlotSize);
  std::string theme = PictureThemeNames[0].first;  // light or dark

  bool operator==(const PlotQuestion&) const = default;
};

// wavco map
struct MapQuestion {
  CommonOptions common;
  std::string output;  // "" for the numbers on `out`
  std::string grid = ShortestText(static_cast<float>(DefaultCellDeg));
  int jobs = 0;  // threads computing the grid; 0 for all cores
  std::string size = PictureSizeText(DefaultMapSize);
  std::string theme = PictureThemeNames[0].first;        // light or dark
  std::string projection = MapProjectionNames[0].first;  // or azimuthal, centred on home
  std::string to;  // the far end whose great-circle path the picture draws; "" for none

  bool operator==(const MapQuestion&) const = default;
};

// Each checks the question (UsageError), takes the files from the context (FatalError) and
// writes the document to `out` (a picture to the file of its output, "-" being `out`). The
// exit status of the command: 0, or 1 when places found nothing.
int AnswerChart(const ChartQuestion& question, const QuestionContext& context, std::ostream& out);
int AnswerBands(const BandsQuestion& question, const QuestionContext& context, std::ostream& out);
int AnswerOpenings(const OpeningsQuestion& question, const QuestionContext& context,
                   std::ostream& out);
int AnswerPlaces(const PlacesQuestion& question, const QuestionContext& context, std::ostream& out);
int AnswerSunspots(const SunspotsQuestion& question, const QuestionContext& context,
                   std::ostream& out);
int AnswerPlot(const PlotQuestion& question, const QuestionContext& context, std::ostream& out);
int AnswerMap(const MapQuestion& question, const QuestionContext& context, std::ostream& out);
// The two that write files: the refreshed sunspot table, and a data folder of the shipped files.
int AnswerSunspotImport(const SunspotImportQuestion& question, std::ostream& out);
int AnswerInit(const InitQuestion& question, std::ostream& out);

// The tables of openings --table, in the order their places are taken.
inline constexpr std::pair<const char*, PlaceSource> OpeningsTables[] = {
    {"cities", PlaceSource::City},
    {"states", PlaceSource::State},
    {"nations", PlaceSource::Nation}};

// The orders of openings --sort: distance (nearest first), far (farthest first), muf (highest
// first) or name; none keeps the order given.
inline constexpr const char* OpeningsSortKeys[] = {"distance", "far", "muf", "name"};

// openings --format jsonl: the paths of the JSON document, one a line.
inline constexpr const char* JsonLinesFormatName = "jsonl";

// The threads a command may be given (--jobs).
inline constexpr SettingRange JobsRange{1, 1024};

// The checks of the openings' options of their own: --list 1-5, --table and --sort.
int ParseListOption(const std::string& text);
void CheckTableOption(const std::string& text);
void CheckSortOption(const std::string& text);
// The rows of --grid: a cell size in degrees that divides 180 into whole rows.
int ParseGridOption(const std::string& text);

}  // namespace wavco
