#pragma once

// The questions of wavco, each as a plain struct of the options as typed (strings, checked when
// answered) and the function that answers it with its document. The command line fills a
// struct from its arguments, the server from a query string; both call the same function, so
// the same question gives the same bytes and every check, default and message has one home.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "questions/Options.h"
#include "questions/Prediction.h"

namespace wavco {

// wavco chart [FROM] TO
struct ChartQuestion {
  CommonOptions common;
  std::vector<std::string> places;  // [FROM] TO
};

// wavco bands [FROM] TO
struct BandsQuestion {
  CommonOptions common;
  std::vector<std::string> places;
  std::string bands;   // "40,20,15"; "" for all
  std::string output;  // a picture of the table, .png or .svg ("-" standard output); "" for none
  std::string size = "1000x480";  // the picture's width and height
  std::string theme = "light";    // the picture's colours: light or dark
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
};

// wavco places QUERY
struct PlacesQuestion {
  std::string query;
  std::string data;
  std::string format = "text";
};

// wavco sunspots
struct SunspotsQuestion {
  std::string data;
  std::string date;  // YYYY-MM-DD or YYYY-MM; "" is today
  std::string format = "text";
  bool months = false;
};

// wavco sunspots import FILE...
struct SunspotImportQuestion {
  std::vector<std::string> files;  // SILSO's smoothed series and/or forecast
  std::string data;
  std::string format = "text";
};

// wavco init [DIR]
struct InitQuestion {
  std::string folder;  // "" for the default data folder
};

// wavco plot [FROM] TO
struct PlotQuestion {
  CommonOptions common;
  std::vector<std::string> places;
  std::string output;  // the file, "-" for `out`
  std::string size = "1000x600";
  std::string theme = "light";  // light or dark
};

// wavco map
struct MapQuestion {
  CommonOptions common;
  std::string output;  // "" for the numbers on `out`
  std::string grid = "1";
  int jobs = 0;  // threads computing the grid; 0 for all cores
  std::string size = "1200x720";
  std::string theme = "light";                 // light or dark
  std::string projection = "equirectangular";  // or azimuthal, centred on home
  std::string to;  // the far end whose great-circle path the picture draws; "" for none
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

// The checks of the openings' options of their own: --list 1-5, --table and --sort.
int ParseListOption(const std::string& text);
void CheckTableOption(const std::string& text);
void CheckSortOption(const std::string& text);
// The rows of --grid: a cell size in degrees that divides 180 into whole rows.
int ParseGridOption(const std::string& text);

}  // namespace wavco
