// The openings of many paths: the threads, the streamed documents and the station lists of
// the command.

#include "questions/Openings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

#include "model/SolarPosition.h"
#include "questions/JsonOutput.h"
#include "questions/Output.h"
#include "questions/PathHeader.h"
#include "questions/Stations.h"
#include "support/WavcoRun.h"
#include "support/WorkingDirectory.h"

namespace wavco {
namespace {

using test::RunWithShippedData;

// Comparing the bytes is stricter than ==: it tells 0 from -0, and it lets a NaN equal a NaN of
// the same bits. The tests need it because they claim identical results, not close ones.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes longitude with east positive, as the place texts are written, while Location counts west
// as positive; hence the change of sign. San Antonio at -98.5 east is stored as 98.5. The name
// keeps the east-positive form, with the six decimals of std::to_string.
Station StationAt(float latitude, float eastLongitude, std::string label = "") {
  Place place;
  place.name = std::to_string(latitude) + "," + std::to_string(eastLongitude);
  place.location = {place.name, latitude, -eastLongitude};
  return {place, std::move(label)};
}

// Far ends over the whole globe, with the poles, the date line and home itself among them.
std::vector<Station> ManyStations(std::size_t count) {
  // The fixed seed makes one build produce the same list on every call, and a longer list begins
  // with the shorter one. The tests compare results for these stations with each other and store
  // no numbers for them, so another library's distribution does no harm.
  std::mt19937 random(23);
  std::uniform_real_distribution<float> latitude(-90, 90);
  std::uniform_real_distribution<float> longitude(-180, 180);
  // The fixed ends come first, so they are present in every list; a count below six still returns
  // these six. The last two are San Antonio and its antipode, with the latitude negated and the
  // longitude moved by 180 degrees: -98.5 becomes 81.5.
  std::vector<Station> stations = {StationAt(90, 0),           StationAt(-90, 45),
                                   StationAt(0, 180),          StationAt(0, -180),
                                   StationAt(29.375f, -98.5f), StationAt(-29.375f, 81.5f)};
  while (stations.size() < count)
    stations.push_back(StationAt(latitude(random), longitude(random)));
  return stations;
}

PredictionSettings SettingsOf(float month, float day, float hour, float sunspotNumber) {
  PredictionSettings settings;
  settings.year = 2026;
  settings.month = month;
  settings.day = day;
  // The day of the year is reckoned with months of 30.5 days, rounded down before the day is
  // added: 22 December gives 335 + 22 = 357, and 21 June 152 + 21 = 173. It can differ by a day or
  // so from the calendar's count.
  settings.dayOfYear = std::floor((month - 1) * 30.5f) + day;
  settings.hourUtc = hour;
  settings.minuteUtc = 5;
  settings.sunspotNumber = sunspotNumber;
  settings.frequencyMhz = 14.1f;
  return settings;
}

// PredictPathMoment, called for one path at a time, is the yardstick. Both the run on one job and
// the run on fifteen must match it bit for bit, so an error in sharing terms shows even without
// threads, and an error in dividing the work shows in the second run.
TEST(PredictMoments, AnyNumberOfJobsGivesThePerPathFunctionsNumbers) {
  const std::vector<Station> stations = ManyStations(10'000);
  // These homes are Locations, so their longitudes count west as positive: 98.5 is San Antonio,
  // and -166.7 lies at 166.7 east. The pole is there because directions and longitudes degenerate
  // at it.
  const struct {
    Location home;
    PredictionSettings settings;
  } cases[] = {
      {{"SAN ANTONIO", 29.375f, 98.5f}, SettingsOf(12, 22, 6, 100)},
      {{"NORTH POLE", 90, 0}, SettingsOf(6, 21, 12, 0)},
      {{"SOUTH", -77.8f, -166.7f}, SettingsOf(3, 1, 23, 250)},
  };
  for (const auto& c : cases) {
    // The sun depends on the settings alone, so one position serves all the paths of a case.
    const SolarPosition sun = ComputeSolarPosition(c.settings);
    const std::vector<PathMoment> one = PredictMoments(c.settings, c.home, stations, 1);
    const std::vector<PathMoment> fifteen = PredictMoments(c.settings, c.home, stations, 15);
    // The sizes must hold before the loop below indexes both results by station, so a mismatch
    // ends the test here.
    ASSERT_EQ(one.size(), stations.size());
    ASSERT_EQ(fifteen.size(), stations.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      const PathMoment alone =
          PredictPathMoment(c.settings, sun, c.home, stations[i].place.location);
      // The two results at the same index are held against one reference, so order is tested as
      // well: a result stored in another station's slot differs.
      for (const PathMoment& shared : {one[i], fifteen[i]}) {
        const bool same = SameBits(shared.lufMhz, alone.lufMhz) &&
                          SameBits(shared.mufMhz, alone.mufMhz) && shared.open == alone.open &&
                          SameBits(shared.azimuthDeg, alone.azimuthDeg) &&
                          SameBits(shared.distanceNm, alone.distanceNm);
        // The count is raised for each difference, but a message is printed for the first five
        // alone, so that a broken model does not print up to 20,000 of them. A path that is wrong
        // in both runs counts twice.
        if (!same && ++differing <= 5) {
          ADD_FAILURE() << c.home.name << " to " << stations[i].place.name << ": LUF "
                        << shared.lufMhz << " vs " << alone.lufMhz << ", MUF " << shared.mufMhz
                        << " vs " << alone.mufMhz;
        }
      }
    }
    // This check fails on the total, including the differences that were not printed.
    EXPECT_EQ(differing, 0u) << c.home.name;
  }
}

// Reference numbers of the model for a table of paths and moments, in their shortest digits
// (which name each float exactly): from two homes at three moments, to near and far ends, the
// poles, home's antipode and home itself, each path computed with the terms of the moment and
// of home shared among the paths on several threads, and on its own.
TEST(PredictMoments, ReferenceNumbersOfATableOfPathsAndMoments) {
  // The expected numbers are kept as text and compared with ShortestText's output, so no rounding
  // of a literal comes between the table and the result.
  struct Path {
    const char* to;
    const char* luf;
    const char* muf;
    const char* azimuth;
    const char* distance;
  };
  struct Moment {
    const char* from;
    const char* date;
    const char* time;
    int sunspotNumber;
  };
  // Two homes at three moments make six groups, each with the same twelve far ends in the same
  // order. Some rows can be checked by hand: home's antipode lies 180 degrees away, 180 x 60 =
  // 10800 nautical miles, and home itself at 0. Azimuths come in whole degrees, and a path almost
  // due north may read 0 or 360. A MUF below the LUF, as 12.117067 against 13.187216, is a valid
  // result.
  const struct {
    Moment at;
    std::vector<Path> paths;
  } groups[] = {
      {{"29.375,-98.5", "2026-12-22", "06:05", 82},
       {
           {"51.5,-0.1", "1.2931254", "8.860971", "40", "4336"},
           {"35.7,139.7", "4.098516", "10.825948", "316", "5698"},
           {"-33.9,151.2", "3.4083962", "17.702904", "246", "7298"},
           {"64.8,-147.7", "1.0731157", "9.244725", "334", "2800"},
           {"-77.8,166.7", "6.137104", "19.72112", "194", "7179"},
           {"0,0", "1.2222216", "13.723598", "86", "5844"},
           {"89.9,10", "1.1101725", "10.666169", "0", "3639"},
           {"-89.9,-170", "6.254899", "19.509962", "180", "7160"},
           {"-29.375,81.5", "10.714815", "14.672589", "90", "10800"},
           {"29.375,-98.5", "1", "3.7335267", "0", "0"},
           {"30,-98", "1", "3.785638", "35", "46"},
           {"10,-100", "1", "11.453594", "184", "1166"},
       }},
      {{"29.375,-98.5", "2027-06-21", "18:30", 150},
       {
           {"51.5,-0.1", "10.37106", "26.33316", "40", "4336"},
           {"35.7,139.7", "8.480681", "20.963037", "316", "5698"},
           {"-33.9,151.2", "10.088327", "17.183159", "246", "7298"},
           {"64.8,-147.7", "8.896137", "25.480131", "334", "2800"},
           {"-77.8,166.7", "13.187216", "12.117067", "194", "7179"},
           {"0,0", "8.923323", "41.125553", "86", "5844"},
           {"89.9,10", "11.305231", "22.242662", "0", "3639"},
           {"-89.9,-170", "13.341328", "15.367496", "180", "7160"},
           {"-29.375,81.5", "11.575684", "18.683828", "90", "10800"},
           {"29.375,-98.5", "2.7390256", "10.455381", "0", "0"},
           {"30,-98", "2.8623555", "10.630389", "35", "46"},
           {"10,-100", "6.225811", "27.052881", "184", "1166"},
       }},
      {{"29.375,-98.5", "2026-03-20", "12:00", 10},
       {
           {"51.5,-0.1", "8.256811", "15.208008", "40", "4336"},
           {"35.7,139.7", "1.3582816", "7.783172", "316", "5698"},
           {"-33.9,151.2", "1.6053388", "13.339996", "246", "7298"},
           {"64.8,-147.7", "1", "7.5019255", "334", "2800"},
           {"-77.8,166.7", "1.4051195", "8.453062", "194", "7179"},
           {"0,0", "8.582727", "18.863192", "86", "5844"},
           {"89.9,10", "2.972859", "12.205695", "0", "3639"},
           {"-89.9,-170", "4.1444545", "12.369713", "180", "7160"},
           {"-29.375,81.5", "15.273608", "19.410439", "90", "10800"},
           {"29.375,-98.5", "1", "3.4189978", "0", "0"},
           {"30,-98", "1", "3.5174975", "35", "46"},
           {"10,-100", "1", "8.35843", "184", "1166"},
       }},
      {{"-33.9,151.2", "2026-12-22", "06:05", 82},
       {
           {"51.5,-0.1", "12.994527", "18.984915", "319", "9170"},
           {"35.7,139.7", "6.505442", "39.003437", "350", "4225"},
           {"-33.9,151.2", "1.1821061", "9.4682045", "0", "0"},
           {"64.8,-147.7", "4.0772924", "12.442174", "23", "6570"},
           {"-77.8,166.7", "5.6853466", "18.1529", "175", "2665"},
           {"0,0", "13.051383", "22.651667", "225", "8200"},
           {"89.9,10", "7.4699383", "14.813943", "360", "7439"},
           {"-89.9,-170", "6.760224", "21.200254", "180", "3361"},
           {"-29.375,81.5", "9.583169", "30.073364", "254", "3502"},
           {"29.375,-98.5", "3.408397", "17.702787", "74", "7298"},
           {"30,-98", "3.4195664", "17.459473", "73", "7337"},
           {"10,-100", "3.2427838", "24.176512", "92", "6667"},
       }},
      {{"-33.9,151.2", "2027-06-21", "18:30", 150},
       {
           {"51.5,-0.1", "2.9715688", "17.593966", "319", "9170"},
           {"35.7,139.7", "1.1308143", "18.770987", "350", "4225"},
           {"-33.9,151.2", "1", "4.072498", "0", "0"},
           {"64.8,-147.7", "4.9575295", "16.509806", "23", "6570"},
           {"-77.8,166.7", "1", "7.572347", "175", "2665"},
           {"0,0", "1.7799413", "14.422437", "225", "8200"},
           {"89.9,10", "7.1617703", "17.90639", "360", "7439"},
           {"-89.9,-170", "1.0924925", "9.918561", "180", "3361"},
           {"-29.375,81.5", "1.0671129", "13.733453", "254", "3502"},
           {"29.375,-98.5", "10.088359", "17.185272", "74", "7298"},
           {"30,-98", "10.144782", "17.525316", "73", "7337"},
           {"10,-100", "10.978269", "15.8108", "92", "6667"},
       }},
      {{"-33.9,151.2", "2026-03-20", "12:00", 10},
       {
           {"51.5,-0.1", "9.182598", "21.45656", "319", "9170"},
           {"35.7,139.7", "1.170228", "22.574926", "350", "4225"},
           {"-33.9,151.2", "1", "4.7626705", "0", "0"},
           {"64.8,-147.7", "1.4999717", "8.973398", "23", "6570"},
           {"-77.8,166.7", "1", "6.48115", "175", "2665"},
           {"0,0", "12.91156", "15.562268", "225", "8200"},
           {"89.9,10", "1.490365", "13.333694", "360", "7439"},
           {"-89.9,-170", "1", "7.6778493", "180", "3361"},
           {"-29.375,81.5", "1.2921032", "16.756212", "254", "3502"},
           {"29.375,-98.5", "1.6053389", "13.339939", "74", "7298"},
           {"30,-98", "1.6109992", "13.338873", "73", "7337"},
           {"10,-100", "1.5126121", "12.695604", "92", "6667"},
       }},
  };
  for (const auto& [at, paths] : groups) {
    // The moment and home go in as option texts, so these numbers also depend on the parsing of
    // dates, times and coordinates and on LoadPrediction, not on the model alone.
    CommonOptions options;
    options.data = WAVCO_SHIPPED_DATA_DIR;
    options.from = at.from;
    options.date = at.date;
    options.time = at.time;
    options.ssn = std::to_string(at.sunspotNumber);
    std::ostringstream warnings;
    const Prediction prediction = LoadPrediction(options, FilesOnDisk(UtcMoment{}, warnings));
    const Place from = FromPlace(options, prediction);
    const SolarPosition sun = ComputeSolarPosition(prediction.settings);
    for (const Path& c : paths) {
      // Twenty copies of one station give the four jobs something to divide, while each result
      // must still be the same. The last one is checked below, as it has the most paths ahead of
      // it.
      const std::vector<Station> stations(20, Station{ResolveArgument(c.to, prediction), ""});
      const PathMoment alone =
          PredictPathMoment(prediction.settings, sun, from.location, stations[0].place.location);
      // The list holds copies of both moments, so the result taken with back() outlives the
      // temporary vector it came from.
      for (const PathMoment& moment :
           {alone, PredictMoments(prediction.settings, from.location, stations, 4).back()}) {
        SCOPED_TRACE(testing::Message() << at.from << " to " << c.to << " " << at.date << " "
                                        << at.time << (&moment == &alone ? "" : " shared"));
        // The shortest digits name one float exactly, so equal texts mean equal values. A change
        // of the model in the last bit fails here, and the table must then be renewed
        // deliberately.
        EXPECT_EQ(ShortestText(moment.lufMhz), c.luf);
        EXPECT_EQ(ShortestText(moment.mufMhz), c.muf);
        EXPECT_EQ(ShortestText(moment.azimuthDeg), c.azimuth);
        EXPECT_EQ(ShortestText(moment.distanceNm), c.distance);
      }
    }
  }
}

// The prediction of the shipped data at a fixed moment.
Prediction ShippedPrediction() {
  // The date and time are fixed, so the results do not depend on the day of the run. The warnings
  // go to a stream that is dropped, and the tests take home from the loaded files.
  CommonOptions options;
  options.data = WAVCO_SHIPPED_DATA_DIR;
  options.date = "2026-12-22";
  options.time = "06:05";
  std::ostringstream warnings;
  return LoadPrediction(options, FilesOnDisk(UtcMoment{}, warnings));
}

// The streamed writer is checked against an independent route: the moments are predicted on one
// job, put into a Json tree and written by WriteJson. The document must match byte for byte, so
// the order of the keys, the indentation and the digits are all part of the test.
TEST(WriteOpenings, TheStreamedDocumentIsTheJsonLibrarysOwn) {
  const Prediction prediction = ShippedPrediction();
  OpeningsRequest request;
  request.from = prediction.files->home;
  request.stations = ManyStations(3000);
  // These texts exercise the writer's escaping: a quote and a backslash, a letter of two UTF-8
  // bytes, and a name with a control byte and a byte above 127 that is not UTF-8 by itself.
  request.stations[1].label = "W1\"AB\\C";
  request.stations[2].label = "Z\xC3\xBCrich";
  request.stations[3].place.name = "NAME \x01\x82";  // a table's CP437 bytes
  request.jobs = 4;
  // The second pass empties the list and expects the same agreement for a document without paths.
  // It has to come last, as the stations are not restored.
  for (const bool empty : {false, true}) {
    if (empty) request.stations.clear();
    request.format = OpeningsFormat::JsonDocument;
    std::ostringstream streamed;
    WriteOpenings(streamed, request, prediction);

    // The same document built as one tree.
    const std::vector<PathMoment> moments =
        PredictMoments(prediction.settings, request.from.location, request.stations, 1);
    Json document = {{"schema_version", 1}, {"command", "openings"}};
    document["from"] = PlaceJson(request.from);
    document["settings"] = SettingsJson(prediction);
    Json paths = Json::array();
    std::string lines;
    for (std::size_t i = 0; i < moments.size(); ++i) {
      const Station& station = request.stations[i];
      const PathMoment& moment = moments[i];
      // A station without a label gets null, not an empty string. JsonNumber is used for the
      // floats here so that the tree carries the digits that the streamed form is expected to
      // have.
      const Json path = {{"label", station.label.empty() ? Json() : Json(station.label)},
                         {"to", PlaceJson(station.place)},
                         {"open", moment.open},
                         {"luf_mhz", JsonNumber(moment.lufMhz)},
                         {"muf_mhz", JsonNumber(moment.mufMhz)},
                         {"azimuth_deg", JsonNumber(moment.azimuthDeg)},
                         {"distance_nm", JsonNumber(moment.distanceNm)},
                         {"distance_km", JsonNumber(KilometresOf(moment.distanceNm))}};
      paths.push_back(path);
      // A JSON line is the library's compact form, with the shortest digits of each float.
      lines += Json::parse(path.dump()).dump() + "\n";
    }
    document["paths"] = std::move(paths);
    std::ostringstream tree;
    WriteJson(tree, document);
    // The texts are compared, not the parsed values, since parsing would hide differences in
    // layout.
    EXPECT_EQ(streamed.str(), tree.str());

    // The lines form carries the paths alone, one object to a line, without the heading members of
    // the document.
    request.format = OpeningsFormat::JsonLines;
    std::ostringstream jsonLines;
    WriteOpenings(jsonLines, request, prediction);
    std::istringstream streamedLines(jsonLines.str());
    std::istringstream expectedLines(lines);
    std::string got;
    std::string expected;
    // Lines are taken in pairs, so a missing line stops the test. They are compared as parsed
    // values, which leaves spacing free; the raw text is checked just for beginning with the
    // label.
    while (std::getline(expectedLines, expected)) {
      ASSERT_TRUE(std::getline(streamedLines, got));
      EXPECT_EQ(Json::parse(got), Json::parse(expected));
      EXPECT_TRUE(got.starts_with("{\"label\":")) << got;
    }
    // Nothing may follow the last expected line. With no stations this is the first read, so the
    // output must hold no line.
    EXPECT_FALSE(std::getline(streamedLines, got));
  }
}

// The output of one job is the reference for two and fifteen. The same request is used throughout,
// so each loop must set all that it varies: openOnly and sort, then the format, then the jobs.
TEST(WriteOpenings, EveryFormIsTheSameForAnyNumberOfJobs) {
  const Prediction prediction = ShippedPrediction();
  OpeningsRequest request;
  request.from = prediction.files->home;
  request.stations = ManyStations(5000);
  // Every third station has a label, so rows with and without one are mixed in each form.
  for (std::size_t i = 0; i < request.stations.size(); i += 3) request.stations[i].label = "L";
  // The orders cover the list's own order, the filter alone, the filter with a sort, and a sort
  // alone, because dropping and reordering paths are separate chances to depend on the threads.
  const struct {
    bool openOnly;
    const char* sort;
  } orders[] = {{false, ""}, {true, ""}, {true, "muf"}, {false, "distance"}};
  for (const auto& order : orders) {
    request.openOnly = order.openOnly;
    request.sort = order.sort;
    for (const OpeningsFormat format : {OpeningsFormat::Text, OpeningsFormat::Csv,
                                        OpeningsFormat::JsonDocument, OpeningsFormat::JsonLines}) {
      request.format = format;
      std::string outputs[3];
      const int jobs[3] = {1, 2, 15};
      for (int n = 0; n < 3; ++n) {
        request.jobs = jobs[n];
        std::ostringstream out;
        WriteOpenings(out, request, prediction);
        outputs[n] = out.str();
      }
      // A floor on the size guards against a pass on three equal but nearly empty outputs.
      EXPECT_GT(outputs[0].size(), 100'000u);
      // The format appears in the message as a number, since a scoped enumeration has no stream
      // output of its own.
      EXPECT_EQ(outputs[1], outputs[0]) << static_cast<int>(format) << " " << order.sort;
      EXPECT_EQ(outputs[2], outputs[0]) << static_cast<int>(format) << " " << order.sort;
    }
  }
}

// A long list resolved on many threads gives the stations and the warnings of one thread, in
// the list's order.
TEST(ReadStationFiles, SameStationsAndWarningsForAnyNumberOfJobs) {
  const Prediction prediction = ShippedPrediction();
  std::string text;
  // Three of these nine places cannot be resolved, and they are spread through the cycle so that
  // warnings arise all along the list and not in one stretch.
  const char* places[] = {"LONDON",      "FN42ab", "nowhere at all", "city:TOKYO", "95,0",
                          "-33.9,151.2", "ZZ99",   "home",           "JN58td"};
  for (int i = 0; i < 4000; ++i) text += "L" + std::to_string(i) + "\t" + places[i % 9] + "\n";
  // Each reading gets a new source over the same text, as a source that has been read would not
  // start again. The name "-" stands for standard input.
  const auto read = [&](int jobs, std::ostream& warnings) {
    MemorySource standardInput(text);
    return ReadStationFiles({"-"}, standardInput, prediction, false, warnings, jobs);
  };
  std::ostringstream oneWarnings;
  const StationRuns one = read(1, oneWarnings);
  // 4000 lines are 444 full cycles of nine and four more. Six places of a cycle resolve, 444 x 6 =
  // 2664, and so do three of the last four (LONDON, FN42ab and city:TOKYO), which makes 2667.
  ASSERT_EQ(one.size(), 2667u);  // "nowhere at all", "95,0" and "ZZ99" name no place
  for (const int jobs : {3, 15}) {
    std::ostringstream warnings;
    const StationRuns many = read(jobs, warnings);
    // The warnings are compared as one text, so their order counts too: threads that finish early
    // must not get their messages in first.
    EXPECT_EQ(warnings.str(), oneWarnings.str()) << jobs;
    ASSERT_EQ(many.size(), one.size()) << jobs;
    for (std::size_t i = 0; i < one.size(); ++i) {
      ASSERT_EQ(many[i].label, one[i].label) << jobs;
      ASSERT_EQ(many[i].place.name, one[i].place.name) << jobs;
    }
  }
  EXPECT_NE(oneWarnings.str().find("standard input line 3: "), std::string::npos);
}

// A log long enough to be read in pieces, with records left out for every reason and a list
// beside it, gives the same bytes and the same warnings in the same order on any number of jobs,
// in every form, in the list's order or sorted; and so does the log with a field, longer than
// a piece, full of "<EOR>" texts, which has it read again whole after pieces were taken.
void ExpectTheSameOnAnyNumberOfJobs(bool eorInAField) {
  WorkingDirectory directory;
  // The heading takes two lines and each record one, so record i stands on line i + 3. The line
  // numbers expected below follow from this.
  std::string log = "Log\n<ADIF_VER:5>3.1.4<EOH>\n";
  // Three of every eight records have a place: a locator, LAT and LON, a shorter locator.
  const std::string places[] = {"<GRIDSQUARE:6>FN42ab",
                                "<GRIDSQUARE:4>ZZ99",
                                "<LAT:11>N042 21.000<LON:11>W071 03.500",
                                "",
                                "<LAT:3>bad<LON:11>W071 03.500",
                                "<GRIDSQUARE:-2>JN",
                                "<GRIDSQUARE:4>JN58",
                                "<GRIDSQUARE:300>" + std::string(300, 'x')};
  for (int i = 0; i < 6000; ++i) {
    const std::string call = "K" + std::to_string(i);
    // An ADIF field states the length of its value, so the length is taken from the call itself:
    // "K7" has 2 and "K5999" has 5.
    log += "<CALL:" + std::to_string(call.size()) + ">" + call + " " + places[i % 8] +
           " <BAND:3>20m<EOR>\n";
    // The comment is added after record 2999's line break, so it belongs to the next record,
    // halfway through the log. It holds no line break, and that record keeps its locator, so
    // neither line numbers nor counts change.
    if (eorInAField && i == 2999) {
      std::string comment;
      while (comment.size() < 40000) comment += "said <EOR> ";
      // The text is 11 characters long and repeated until it reaches 40000, which takes 3637
      // times: 40007 bytes. The stated length covers every "<EOR>" in it, so they are data; a
      // reader that searched for the marker would cut the record there.
      log += "<COMMENT:" + std::to_string(comment.size()) + ">" + comment;
    }
  }
  directory.Write("log.adi", log);
  // A plain list after the log tests that its stations and warnings keep their place behind those
  // of the log. Its second line names no place.
  directory.Write("places.txt", "one\tTOKYO\nnowhere at all\n-33.9,151.2\n");
  const std::string file = (directory.Path() / "log.adi").string();
  const std::string plain = (directory.Path() / "places.txt").string();
  for (const char* format : {"text", "csv", "json", "jsonl"}) {
    for (const char* sort : {"", "muf"}) {
      std::vector<std::string> arguments = {"openings",   "--file",   file,   "--file",
                                            plain,        "--format", format, "--date",
                                            "2026-12-22", "--time",   "06:05"};
      // The sorted runs also drop the closed paths, so both options are tried together on the long
      // log.
      if (*sort != '\0') arguments.insert(arguments.end(), {"--sort", sort, "--open"});
      test::WavcoRun runs[3];
      const char* const jobs[] = {"1", "4", "15"};
      for (int n = 0; n < 3; ++n) {
        std::vector<std::string> withJobs = arguments;
        withJobs.insert(withJobs.end(), {"--jobs", jobs[n]});
        // The whole command is run, so standard output and standard error are compared separately.
        // The first round compares the run on one job with itself; the later ones compare with
        // that run.
        runs[n] = RunWithShippedData(withJobs);
        ASSERT_EQ(runs[n].status, 0) << runs[n].err;
        EXPECT_EQ(runs[n].out, runs[0].out) << format << " " << sort << " " << jobs[n];
        EXPECT_EQ(runs[n].err, runs[0].err) << format << " " << sort << " " << jobs[n];
      }
      EXPECT_NE(runs[0].err.find("log.adi line 4: bad locator \"ZZ99\""), std::string::npos)
          << runs[0].err;
      EXPECT_NE(runs[0].err.find("log.adi line 6002: a field is longer"), std::string::npos)
          << runs[0].err;
      // Five of every eight records are left out, 6000 / 8 x 5 = 3750. The number is the same with
      // the long comment, so no "<EOR>" inside it was counted as a record.
      EXPECT_NE(runs[0].err.find("3750 of 6000 records of " + file), std::string::npos)
          << runs[0].err;
      EXPECT_NE(runs[0].err.find("places.txt line 2: "), std::string::npos) << runs[0].err;
    }
  }
}

// Both kinds of log must pass, the one that can be divided at its record ends and the one whose
// field contains such ends.
TEST(OpeningsCommand, ALongDamagedLogGivesTheSameBytesOnAnyNumberOfJobs) {
  for (const bool eorInAField : {false, true}) {
    ExpectTheSameOnAnyNumberOfJobs(eorInAField);
  }
}

TEST(OpeningsCommand, ReadsStationListsBesidePlacesAndTables) {
  WorkingDirectory directory;
  directory.Write("log.adi",
                  "Log\n<ADIF_VER:5>3.1.4<EOH>\n"
                  "<CALL:5>W1ABC<GRIDSQUARE:6>FN42ab<EOR>\n"
                  "<CALL:4>K2XY<EOR>\n"
                  "<CALL:4>G3QQ<GRIDSQUARE:4>ZZ99<EOR>\n"
                  "<CALL:5>W1ABC<LAT:11>S033 52.000<LON:11>E151 12.000<EOR>\n");
  // The CSV list has CRLF line ends and a label with a comma inside quotes, and its second record
  // has a latitude beyond 90.
  directory.Write("gateways.csv", "label,lat,lon\r\n\"Gate, one\",35.7,139.7\r\nbad,95,0\r\n");
  directory.Write("places.txt", "# plain\nhome-ish\tTOKYO\nnowhere at all\n");
  const auto path = [&](const char* name) { return (directory.Path() / name).string(); };

  const test::WavcoRun run =
      RunWithShippedData({"openings", "LONDON", "--file", path("log.adi"), "--file",
                          path("gateways.csv"), "--file", path("places.txt"), "--list", "1",
                          "--format", "csv", "--date", "2026-12-22", "--time", "06:05"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::vector<std::string>> rows = test::CsvRecords(run.out);
  // The checks below read as far as row 6: the heading, five stations from the command line and
  // the lists, then the first path of file 1.
  ASSERT_GT(rows.size(), 6u);
  EXPECT_EQ(rows[0].back(), "label");
  // LONDON, then each list in its order (W1ABC twice, from two places), then file 1.
  const std::vector<std::pair<std::string, std::string>> expected = {{"LONDON", ""},
                                                                     {"FN42ab", "W1ABC"},
                                                                     {"-33.86667,151.2", "W1ABC"},
                                                                     {"35.7,139.7", "Gate, one"},
                                                                     {"TOKYO", "home-ish"}};
  // Row 0 is the heading, hence i + 1. The third station shows the conversion of ADIF degrees and
  // minutes: S033 52.000 is -(33 + 52 / 60) = -33.86667, and E151 12.000 is 151.2.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rows[i + 1][3], expected[i].first) << i;
    EXPECT_EQ(rows[i + 1].back(), expected[i].second) << i;
  }
  EXPECT_EQ(rows[6][4], "file1");
  // Each record left out is named with its line and why, each list summed up.
  const std::string err = run.err;
  // The texts are searched for one by one, so their order is not tested here. The counts follow
  // from the lists: the log loses K2XY and G3QQ, 2 of 4, and the CSV list one of its two records.
  for (const char* warning :
       {"log.adi line 4: no GRIDSQUARE, nor LAT and LON (K2XY) - left out",
        "log.adi line 5: bad locator \"ZZ99\": its field letters run A to R (G3QQ) - left out",
        "2 of 4 records of ", "gateways.csv line 3: lat \"95\" and lon \"0\" are not decimal",
        "places.txt line 3: no place in the tables matches \"nowhere at all\"",
        "1 of 2 records of "}) {
    EXPECT_NE(err.find(warning), std::string::npos) << warning << "\n" << err;
  }

  const test::WavcoRun strict = RunWithShippedData(
      {"openings", "--file", path("log.adi"), "--strict", "--date", "2026-12-22"});
  // A fault of the data, not of the command line: status 1, without the pointer to --help.
  EXPECT_EQ(strict.status, 1);
  // With --strict the same two records that were warnings above end the command, and the message
  // gives the count, the file and its format.
  EXPECT_NE(strict.err.find("wavco: 2 of 4 records of " + path("log.adi") +
                            " (ADIF) have no usable place (--strict)\n"),
            std::string::npos)
      << strict.err;
  EXPECT_EQ(strict.err.find("--help"), std::string::npos) << strict.err;
  // The failure must come before the first byte of output, so that a reader of the pipe never gets
  // part of a table.
  EXPECT_EQ(strict.out, "");

  // A list that cannot be opened is an error even without --strict, unlike a record that cannot be
  // used.
  const test::WavcoRun missing =
      RunWithShippedData({"openings", "--file", path("none.adi"), "--date", "2026-12-22"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Cannot open file " + path("none.adi")), std::string::npos)
      << missing.err;
}

// The label column depends on the whole list: one labelled station is enough to give every row the
// column, and without any the place moves back to the left edge.
TEST(OpeningsCommand, LabelsTakeAColumnOfTheTextOnlyWhenThereAreAny) {
  WorkingDirectory directory;
  directory.Write("calls.txt", "VK2ABC\tQF56\nJA1XYZ\tPM95\n");
  const std::string file = (directory.Path() / "calls.txt").string();
  const test::WavcoRun labelled = RunWithShippedData(
      {"openings", "--file", file, "TOKYO", "--date", "2026-12-22", "--time", "06:05"});
  ASSERT_EQ(labelled.status, 0) << labelled.err;
  std::istringstream lines(labelled.out);
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  // Three lines of heading, the column titles, three stations and one line after them make eight;
  // the indexes below rely on this layout.
  ASSERT_EQ(all.size(), 8u) << labelled.out;
  EXPECT_EQ(all[3],
            "Label      Place               Path      LUF    MUF  Azim.  Dist. nm  Dist. km");
  // TOKYO comes first although it follows --file on the command line, because places given as
  // arguments precede the lists. It has no label, so its row begins with the 11 blanks of that
  // column.
  EXPECT_TRUE(all[4].starts_with("           TOKYO               closed")) << all[4];
  EXPECT_TRUE(all[5].starts_with("VK2ABC     QF56                open")) << all[5];
  EXPECT_TRUE(all[6].starts_with("JA1XYZ     PM95                closed")) << all[6];
  // The extra column must still leave each line within the 80 columns of a terminal.
  for (const std::string& row : all) EXPECT_LE(row.size(), 80u) << row;

  const test::WavcoRun plain =
      RunWithShippedData({"openings", "TOKYO", "--date", "2026-12-22", "--time", "06:05"});
  // The line break in the searched text ties "Place" to the start of a line, which fails if an
  // empty label column is printed before it.
  EXPECT_NE(plain.out.find("\nPlace "), std::string::npos) << plain.out;
}

}  // namespace
}  // namespace wavco
