/*
 * Builds, for each question, the list of parameters it accepts. An entry pairs the facts of a
 * parameter (name, kind, doors, help, default, limits) with a setter that puts one given value
 * into the question's struct. Small helpers make the entries that several questions share, the
 * Make functions string them together, and the accessors at the end keep one finished list per
 * question. Most setters store the text as it comes and leave the checks to the answering
 * function; the thread count is parsed on the spot. Where the command line and the query name the
 * same thing differently, two entries with separate doors fill the same field.
 */
#include "questions/QuestionParameters.h"

#include "locations/DataFiles.h"
#include "pictures/MapProjection.h"
#include "pictures/Picture.h"
#include "pictures/Theme.h"
#include "questions/DataFolder.h"
#include "questions/Output.h"

namespace wavco {

namespace {

using Kind = ParameterKind;

// ---- the parameters that several questions share ----

ParameterFacts DataFacts() {
  // The door is the command line's alone, so a query has no parameter that picks a folder. AddData
  // and AddSettings both start from these facts and differ in the field they fill.
  return {.name = "data",
          .kind = Kind::Text,
          .doors = Doors::CommandLine,
          .help = DataOptionText,
          .valueName = "DIR",
          .defaultText = DataOptionDefault};
}

// --format: the default is DefaultFormatName unless a picture's extension decides
// (`defaultText`).
ParameterFacts FormatFacts(std::string help, std::vector<std::string> choices,
                           std::string defaultText = DefaultFormatName) {
  // Compared before the return statement because defaultText is moved from there: the members are
  // initialised in order, so a comparison written at defaultIsValue would read a string already
  // emptied. The standard default name gives true, as it can be typed as a value; a phrase such as
  // "by the file" gives false, as it only describes what happens.
  const bool isValue = defaultText == DefaultFormatName;
  return {.name = "format",
          .kind = Kind::Choice,
          .doors = Doors::CommandLine,
          .help = std::move(help),
          .valueName = "FORMAT",
          .defaultText = std::move(defaultText),
          .defaultIsValue = isValue,
          .choices = std::move(choices)};
}

// The names keep the order of OutputFormatNames, so a format added to that table turns up in the
// choices of the questions that use this list without a change here.
std::vector<std::string> DocumentFormats() {
  std::vector<std::string> names;
  for (const auto& [name, format] : OutputFormatNames) names.emplace_back(name);
  return names;
}

// PictureFormats holds enum values, not names, so each goes through PictureFormatName to get the
// word a user types.
std::vector<std::string> PictureFormatNames() {
  std::vector<std::string> names;
  for (const PictureFormat format : PictureFormats) names.emplace_back(PictureFormatName(format));
  return names;
}

// Appends the further lists to the first from left to right, by a fold over the comma operator.
// `first` is taken by value, so the caller's own list stays as it was. Duplicates are kept:
// {"csv", "json"} joined with {"json"} gives csv, json, json. An argument must have begin() and
// end(), so a single name has to be wrapped in a vector.
template <typename... Lists>
std::vector<std::string> Joined(std::vector<std::string> first, const Lists&... more) {
  (first.insert(first.end(), more.begin(), more.end()), ...);
  return first;
}

// The default is written by PictureSizeText, which also writes the initial `size` of the question
// structs. The two agree as long as both are given the same constant, so change DefaultPlotSize
// and its like rather than one of the texts. The side limits in the help come from the constants
// too.
ParameterFacts SizeFacts(PictureSize size, std::string help = "Pixels") {
  return {.name = "size",
          .kind = Kind::Size,
          .doors = Doors::Both,
          .help = std::move(help) + ", sides " + std::to_string(MinimumPictureSide) + "-" +
                  std::to_string(MaximumPictureSide),
          .valueName = "WxH",
          .defaultText = PictureSizeText(size),
          .defaultIsValue = true};
}

// `required` is true for plot, which has nothing to give without a picture. Bands and map pass
// false, since an empty output has a meaning there: no picture for bands, the numbers on `out` for
// map.
ParameterFacts OutputFacts(std::string help, bool required) {
  return {.name = "output",
          .kind = Kind::Text,
          .doors = Doors::CommandLine,
          .help = std::move(help),
          .valueName = "FILE",
          .shortName = 'o',
          .required = required};
}

// "all cores" is a description and so is not marked as a value. The field behind it is an int
// whose initial 0 stands for all cores; 0 lies outside JobsRange, so leaving the option out is the
// way to ask for it.
ParameterFacts JobsFacts() {
  return {.name = "jobs",
          .kind = Kind::WholeNumber,
          .doors = Doors::CommandLine,
          .help = "Threads, " + RangeText(JobsRange),
          .valueName = "N",
          .defaultText = "all cores",
          .range = JobsRange};
}

// --theme and theme=: the picture's colours, by their names, the default first.
template <typename Q>
Parameter<Q> ThemeParameter(std::string help, Doors doors) {
  // names.front() needs at least one theme in the table. It is the same entry as
  // PictureThemeNames[0].first, the initial theme of the question structs, so reordering the table
  // changes the declared default and the real one together.
  std::vector<std::string> names;
  for (const auto& [name, theme] : PictureThemeNames) names.emplace_back(name);
  return {{.name = "theme",
           .kind = Kind::Choice,
           .doors = doors,
           .help = std::move(help),
           .valueName = "THEME",
           .defaultText = names.front(),
           .defaultIsValue = true,
           .choices = names},
          [](Q& q, const std::string& v) { q.theme = v; }};
}

// `jobs` is an int in the question structs, so its text has to be parsed when it is set, and a bad
// number fails there rather than when the question is answered. The message can name the option as
// "--jobs" because JobsFacts opens the command line's door alone.
int TakenJobs(const std::string& value) { return ParseWholeNumber(value, "--jobs", JobsRange); }

// --data of the questions that read the files without a prediction.
template <typename Q>
void AddData(Parameters<Q>& list) {
  // For structs with a `data` member of their own. A question with CommonOptions gets the same
  // parameter from AddSettings instead; calling both for one list would declare "data" twice.
  list.push_back({DataFacts(), [](Q& q, const std::string& v) { q.data = v; }});
}

// The settings of a prediction: where from, when, the solar activity and the frequency.
template <typename Q>
void AddSettings(Parameters<Q>& list) {
  // Q must have a `common` member of type CommonOptions, which these setters fill. The output
  // format also lives in `common` but is added by each question itself, since the choices differ.
  list.push_back({DataFacts(), [](Q& q, const std::string& v) { q.common.data = v; }});
  list.push_back({{.name = "from",
                   .kind = Kind::Text,
                   .help = "The transmitter end",
                   .valueName = "PLACE",
                   .defaultText = HomePlaceName},
                  [](Q& q, const std::string& v) { q.common.from = v; }});
  // "today, UTC" and the time's "now, UTC" are phrases for the help, not values that could be
  // typed, so neither is marked with defaultIsValue.
  list.push_back({{.name = "date",
                   .kind = Kind::Date,
                   .help = "The day, YYYY-MM-DD",
                   .valueName = "DATE",
                   .defaultText = "today, UTC"},
                  [](Q& q, const std::string& v) { q.common.date = v; }});
  list.push_back({{.name = "time",
                   .kind = Kind::Time,
                   .help = "The moment, HH:MM or HHMM",
                   .valueName = "TIME",
                   .defaultText = "now, UTC"},
                  [](Q& q, const std::string& v) { q.common.time = v; }});
  // The default depends on the month asked for, so it can only be described here; the number
  // itself is looked up when the prediction is loaded.
  list.push_back({{.name = "ssn",
                   .kind = Kind::Number,
                   .help = "Sunspot number " + RangeText(SunspotNumberRange),
                   .valueName = "N",
                   .defaultText = "the table's",
                   .range = SunspotNumberRange},
                  [](Q& q, const std::string& v) { q.common.ssn = v; }});
  // Has no default text, because without it the activity comes from ssn or the table. Nothing in
  // the list ties flux and ssn together: each setter stores its own text in its own field.
  list.push_back({{.name = "flux",
                   .kind = Kind::Number,
                   .help = "10.7 cm solar flux " + RangeText(SolarFluxRange) + ", instead of ssn",
                   .valueName = "F",
                   .range = SolarFluxRange},
                  [](Q& q, const std::string& v) { q.common.flux = v; }});
  // The default is a real value, so it is given as it would be typed, without a unit; " MHz" is
  // carried separately in `unit`.
  list.push_back({{.name = "freq",
                   .kind = Kind::Number,
                   .help = "Operating frequency, " + RangeText(FrequencyRangeMhz, " MHz"),
                   .valueName = "MHZ",
                   .defaultText = std::string(DefaultFrequencyText),
                   .defaultIsValue = true,
                   .range = FrequencyRangeMhz,
                   .unit = " MHz"},
                  [](Q& q, const std::string& v) { q.common.freq = v; }});
}

// [FROM] TO of the command line, `to` of a query.
template <typename Q>
void AddPathEnds(Parameters<Q>& list) {
  // The arguments are appended in the order typed, and ResolvePathEnds gives them their meaning by
  // their number: "Oslo Tokyo" becomes {"Oslo", "Tokyo"}, FROM and TO, while "Tokyo" alone is TO.
  // An empty list stands for the default destination. Too many places are not stopped here but
  // there.
  list.push_back({{.name = "places",
                   .kind = Kind::Text,
                   .doors = Doors::CommandLine,
                   .help = "[FROM] TO (no TO: the default destination)",
                   .valueName = "PLACE",
                   .repeats = true,
                   .arguments = true},
                  [](Q& q, const std::string& v) { q.places.push_back(v); }});
  // Assigns a list of one rather than appending, so to=Tokyo leaves {"Tokyo"}, which
  // ResolvePathEnds reads as TO. If the setter ran twice, appending would turn the first value
  // into FROM; this way the last one stands. The near end of a query goes through `from`.
  list.push_back({{.name = "to",
                   .kind = Kind::Text,
                   .doors = Doors::Query,
                   .help = "The far end",
                   .valueName = "PLACE",
                   .defaultText = "the configuration's default destination"},
                  [](Q& q, const std::string& v) { q.places = {v}; }});
}

// ---- each question's list ----

Parameters<ChartQuestion> MakeChartParameters() {
  Parameters<ChartQuestion> list;
  AddPathEnds(list);
  AddSettings(list);
  list.push_back({FormatFacts("Output:", DocumentFormats()),
                  [](ChartQuestion& q, const std::string& v) { q.common.format = v; }});
  return list;
}

Parameters<BandsQuestion> MakeBandsParameters() {
  Parameters<BandsQuestion> list;
  AddPathEnds(list);
  // The list stays one string, commas included, and is split when the question is answered. "all"
  // describes the empty string and is not a band to type.
  list.push_back({{.name = "band",
                   .kind = Kind::List,
                   .help = "The bands to show, e.g. 40,20,15",
                   .valueName = "LIST",
                   .defaultText = "all"},
                  [](BandsQuestion& q, const std::string& v) { q.bands = v; }});
  list.push_back({OutputFacts("A picture of the table, .png or .svg; - for stdout", false),
                  [](BandsQuestion& q, const std::string& v) { q.output = v; }});
  // SizeFacts opens both doors, but here the size belongs to the picture of -o, which the command
  // line alone can ask for. The door is narrowed to match, as is the theme's below.
  ParameterFacts size = SizeFacts(DefaultBandsSize, "Pixels of -o");
  size.doors = Doors::CommandLine;
  list.push_back({size, [](BandsQuestion& q, const std::string& v) { q.size = v; }});
  list.push_back(ThemeParameter<BandsQuestion>("Colours of -o:", Doors::CommandLine));
  AddSettings(list);
  // The picture names are offered beside the document names because this question can give either.
  // The default remains the document default.
  list.push_back({FormatFacts("Output:", Joined(DocumentFormats(), PictureFormatNames())),
                  [](BandsQuestion& q, const std::string& v) { q.common.format = v; }});
  return list;
}

Parameters<OpeningsQuestion> MakeOpeningsParameters() {
  using Q = OpeningsQuestion;
  Parameters<Q> list;
  // Unlike the path commands, the arguments here are all far ends, in any number; the transmitter
  // comes from `from`. The query's `place` below appends to the same vector, so
  // place=Oslo&place=Tokyo gives the same list as the arguments "Oslo Tokyo".
  list.push_back({{.name = "places",
                   .kind = Kind::Text,
                   .doors = Doors::CommandLine,
                   .help = "The far ends",
                   .valueName = "PLACE",
                   .repeats = true,
                   .arguments = true},
                  [](Q& q, const std::string& v) { q.places.push_back(v); }});
  list.push_back({{.name = "place",
                   .kind = Kind::Text,
                   .doors = Doors::Query,
                   .help = "A far end",
                   .valueName = "PLACE",
                   .repeats = true},
                  [](Q& q, const std::string& v) { q.places.push_back(v); }});
  list.push_back({{.name = "file",
                   .kind = Kind::Text,
                   .doors = Doors::CommandLine,
                   .help = "Stations of a log, CSV or list (- for stdin)",
                   .valueName = "FILE",
                   .repeats = true},
                  [](Q& q, const std::string& v) { q.files.push_back(v); }});
  // One range serves both the help text and the declared limits, so the two follow
  // ProgrammedFileCount together.
  const SettingRange files{1, static_cast<float>(ProgrammedFileCount)};
  list.push_back({{.name = "list",
                   .kind = Kind::WholeNumber,
                   .help = "Every place of programmed path file N, " + RangeText(files),
                   .valueName = "N",
                   .range = files},
                  [](Q& q, const std::string& v) { q.list = v; }});
  std::vector<std::string> tables;
  for (const auto& [name, source] : OpeningsTables) tables.emplace_back(name);
  list.push_back({{.name = "table",
                   .kind = Kind::Choice,
                   .help = "Every place of a table:",
                   .valueName = "NAME",
                   .repeats = true,
                   .choices = tables},
                  [](Q& q, const std::string& v) { q.tables.push_back(v); }});
  // --cities, --states, --nations: each as --table NAME.
  for (const auto& [table, source] : OpeningsTables) {
    // The setter outlives this loop, as it is kept in the finished list, so it captures its own
    // copy of the name; a reference would dangle after the iteration. It ignores its value and
    // appends the name, so "--cities --table cities" puts "cities" into q.tables twice.
    const std::string name = table;
    list.push_back({{.name = name,
                     .kind = Kind::Flag,
                     .doors = Doors::CommandLine,
                     .help = "The whole table of " + name + " (= --table " + name + ")"},
                    [name](Q& q, const std::string&) { q.tables.push_back(name); }});
  }
  // A flag's setter gets text like the others: exactly "true" switches it on, anything else
  // switches it off.
  list.push_back({{.name = "open", .kind = Kind::Flag, .help = "Only the open paths"},
                  [](Q& q, const std::string& v) { q.openOnly = v == "true"; }});
  // Belongs to --file and so shares its door: a query cannot name a station list, and the flag
  // would have nothing to act on there.
  list.push_back({{.name = "strict",
                   .kind = Kind::Flag,
                   .doors = Doors::CommandLine,
                   .help = "A --file record without a place is an error"},
                  [](Q& q, const std::string& v) { q.strict = v == "true"; }});
  std::vector<std::string> keys(std::begin(OpeningsSortKeys), std::end(OpeningsSortKeys));
  // "input" describes the order as given and is not one of the keys, so it is not marked as a
  // value. Leaving the option out keeps q.sort empty, which means the same.
  list.push_back({{.name = "sort",
                   .kind = Kind::Choice,
                   .help = "Order:",
                   .valueName = "KEY",
                   .defaultText = "input",
                   .choices = keys},
                  [](Q& q, const std::string& v) { q.sort = v; }});
  list.push_back({JobsFacts(), [](Q& q, const std::string& v) { q.jobs = TakenJobs(v); }});
  AddSettings(list);
  // jsonl is added here rather than in DocumentFormats, so that the other questions do not offer
  // it. The braces make a vector of the one name, as Joined needs something to iterate over.
  const std::vector<std::string> formats =
      Joined(DocumentFormats(), std::vector<std::string>{JsonLinesFormatName});
  list.push_back(
      {FormatFacts("Output:", formats), [](Q& q, const std::string& v) { q.common.format = v; }});
  return list;
}

Parameters<PlacesQuestion> MakePlacesParameters() {
  using Q = PlacesQuestion;
  Parameters<Q> list;
  const std::string help = "A name or part, city:..., coordinates, locator";
  // The search text has two entries with one help text and one field: a required argument on the
  // command line, and the short `q` of a query, which is not marked required here.
  list.push_back({{.name = "query",
                   .kind = Kind::Text,
                   .doors = Doors::CommandLine,
                   .help = help,
                   .valueName = "QUERY",
                   .arguments = true,
                   .required = true},
                  [](Q& q, const std::string& v) { q.query = v; }});
  list.push_back({{.name = "q", .kind = Kind::Text, .doors = Doors::Query, .help = help},
                  [](Q& q, const std::string& v) { q.query = v; }});
  AddData(list);
  list.push_back({FormatFacts("Output:", DocumentFormats()),
                  [](Q& q, const std::string& v) { q.format = v; }});
  return list;
}

Parameters<SunspotsQuestion> MakeSunspotsParameters() {
  using Q = SunspotsQuestion;
  Parameters<Q> list;
  AddData(list);
  list.push_back({FormatFacts("Output:", DocumentFormats()),
                  [](Q& q, const std::string& v) { q.format = v; }});
  // Declared here rather than through AddSettings because this question has no CommonOptions, and
  // because a month without a day is accepted too.
  list.push_back({{.name = "date",
                   .kind = Kind::Date,
                   .help = "YYYY-MM-DD or YYYY-MM",
                   .valueName = "DATE",
                   .defaultText = "today, UTC"},
                  [](Q& q, const std::string& v) { q.date = v; }});
  list.push_back({{.name = "months",
                   .kind = Kind::Flag,
                   .doors = Doors::CommandLine,
                   .help = "List every month of the table"},
                  [](Q& q, const std::string& v) { q.months = v == "true"; }});
  return list;
}

Parameters<SunspotImportQuestion> MakeSunspotImportParameters() {
  using Q = SunspotImportQuestion;
  Parameters<Q> list;
  // The files are appended, so the series and the forecast can be given in one command. At least
  // one is required.
  list.push_back({{.name = "FILE",
                   .kind = Kind::Text,
                   .doors = Doors::CommandLine,
                   .help = "SN_ms_tot_V2.0.csv and/or KFprediCM.txt",
                   .valueName = "FILE",
                   .repeats = true,
                   .arguments = true,
                   .required = true},
                  [](Q& q, const std::string& v) { q.files.push_back(v); }});
  AddData(list);
  list.push_back({FormatFacts("Output:", DocumentFormats()),
                  [](Q& q, const std::string& v) { q.format = v; }});
  return list;
}

Parameters<InitQuestion> MakeInitParameters() {
  // The outer braces are the list, the next its single entry, the innermost the facts. The default
  // folder is shown for the help but not marked as a value: without an argument `folder` stays
  // empty, and the answering function chooses the folder.
  return {{{.name = "DIR",
            .kind = Kind::Text,
            .doors = Doors::CommandLine,
            .help = "The folder",
            .defaultText = "~/.local/share/wavco",
            .arguments = true},
           [](InitQuestion& q, const std::string& v) { q.folder = v; }}};
}

Parameters<PlotQuestion> MakePlotParameters() {
  using Q = PlotQuestion;
  Parameters<Q> list;
  AddPathEnds(list);
  list.push_back({OutputFacts("The picture, .png or .svg; - for stdout", true),
                  [](Q& q, const std::string& v) { q.output = v; }});
  list.push_back({SizeFacts(DefaultPlotSize), [](Q& q, const std::string& v) { q.size = v; }});
  list.push_back(ThemeParameter<Q>("Colours:", Doors::Both));
  AddSettings(list);
  // Offers picture formats alone, as plot has no document. The default is a phrase, so FormatFacts
  // leaves it unmarked: the file's extension decides, and png is taken for standard output, which
  // has no extension.
  list.push_back({FormatFacts("", PictureFormatNames(), "by the file, png for -"),
                  [](Q& q, const std::string& v) { q.common.format = v; }});
  return list;
}

Parameters<MapQuestion> MakeMapParameters() {
  using Q = MapQuestion;
  Parameters<Q> list;
  list.push_back({OutputFacts("The picture or numbers' file; - for stdout", false),
                  [](Q& q, const std::string& v) { q.output = v; }});
  // The range gives the smallest and largest cell but cannot express that the cell must divide 180
  // into whole rows. That is ParseGridOption's check: 7, for one, would leave 5 degrees over after
  // 25 rows.
  const SettingRange cells{static_cast<float>(MinimumCellDeg), static_cast<float>(MaximumCellDeg)};
  list.push_back({{.name = "grid",
                   .kind = Kind::Number,
                   .help = "Cell in degrees, " + RangeText(cells) + ", dividing 180",
                   .valueName = "DEG",
                   .defaultText = ShortestText(static_cast<float>(DefaultCellDeg)),
                   .defaultIsValue = true,
                   .range = cells},
                  [](Q& q, const std::string& v) { q.grid = v; }});
  list.push_back({JobsFacts(), [](Q& q, const std::string& v) { q.jobs = TakenJobs(v); }});
  list.push_back({SizeFacts(DefaultMapSize), [](Q& q, const std::string& v) { q.size = v; }});
  list.push_back(ThemeParameter<Q>("Colours:", Doors::Both));
  // The first name of the table is the default here and in MapQuestion, so the order of
  // MapProjectionNames matters.
  std::vector<std::string> projections;
  for (const auto& [name, projection] : MapProjectionNames) projections.emplace_back(name);
  list.push_back({{.name = "projection",
                   .kind = Kind::Choice,
                   .help = "",
                   .valueName = "NAME",
                   .defaultText = projections.front(),
                   .defaultIsValue = true,
                   .choices = projections},
                  [](Q& q, const std::string& v) { q.projection = v; }});
  // Not the `to` of AddPathEnds: it fills a single string that adds a path to the picture, and
  // empty means no path. The map itself needs no far end, so there is no default to describe.
  list.push_back({{.name = "to",
                   .kind = Kind::Text,
                   .help = "A far end: its great-circle path on the map",
                   .valueName = "PLACE"},
                  [](Q& q, const std::string& v) { q.to = v; }});
  AddSettings(list);
  // Spelled out rather than taken from DocumentFormats: the grid's numbers come as csv or json,
  // and a name added to the document formats should not appear here by itself.
  const std::vector<std::string> numbers{"csv", "json"};
  list.push_back({FormatFacts("", Joined(numbers, PictureFormatNames()), "by the file"),
                  [](Q& q, const std::string& v) { q.common.format = v; }});
  return list;
}

}  // namespace

// The list is built on the first call and then shared, so the reference stays good for the rest of
// the program and callers may keep it. The language makes sure that threads arriving together
// build it once. Building it on demand, instead of as a global, also means it does not depend on
// the order in which the globals of different source files are initialised. The accessors below
// work the same way.
const Parameters<ChartQuestion>& ChartParameters() {
  static const Parameters<ChartQuestion> list = MakeChartParameters();
  return list;
}

const Parameters<BandsQuestion>& BandsParameters() {
  static const Parameters<BandsQuestion> list = MakeBandsParameters();
  return list;
}

const Parameters<OpeningsQuestion>& OpeningsParameters() {
  static const Parameters<OpeningsQuestion> list = MakeOpeningsParameters();
  return list;
}

const Parameters<PlacesQuestion>& PlacesParameters() {
  static const Parameters<PlacesQuestion> list = MakePlacesParameters();
  return list;
}

const Parameters<SunspotsQuestion>& SunspotsParameters() {
  static const Parameters<SunspotsQuestion> list = MakeSunspotsParameters();
  return list;
}

// The parameters of this list and of InitParameters all have the command line's door, in keeping
// with the two questions that write files.
const Parameters<SunspotImportQuestion>& SunspotImportParameters() {
  static const Parameters<SunspotImportQuestion> list = MakeSunspotImportParameters();
  return list;
}

const Parameters<InitQuestion>& InitParameters() {
  static const Parameters<InitQuestion> list = MakeInitParameters();
  return list;
}

const Parameters<PlotQuestion>& PlotParameters() {
  static const Parameters<PlotQuestion> list = MakePlotParameters();
  return list;
}

const Parameters<MapQuestion>& MapParameters() {
  static const Parameters<MapQuestion> list = MakeMapParameters();
  return list;
}

}  // namespace wavco
