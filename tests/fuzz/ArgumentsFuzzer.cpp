// wavco's argument and place parsers on any bytes: the input's lines are the arguments of one
// run of the whole program, on a small set of data files, and each line is also parsed as a
// place, a place query and every option's value. Only the documented outcomes may follow: exit
// 0, 1 or 2 with the report forms of each, places within their ranges, JSON that parses.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "cli/Commands.h"
#include "platform/CommandLine.h"
#include "questions/JsonOutput.h"
#include "questions/Options.h"
#include "questions/PictureOutput.h"
#include "questions/Places.h"
#include "questions/UsageError.h"

namespace wavco {
namespace {

std::string Record(std::string name, const std::string& latitude, const std::string& longitude) {
  name.resize(30, ' ');
  return name + std::string(4 - latitude.size(), ' ') + latitude +
         std::string(4 - longitude.size(), ' ') + longitude + "\r\n";
}

// A directory of small data files, made the current one for the whole run.
class DataDirectory {
 public:
  DataDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "wavco-args-fuzz-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    Require(made != nullptr, "a temporary folder for the data files");
    path_ = made;
    Write("WAVCOPRE.CFG",
          "1,14,1\r\n\"N0CALL\"\r\n\"SAN ANTONIO, TX\",29.375,98.5\r\n"
          "\"LONDON, ENGLAND\",51.5,.125\r\n0,0,0,0,0,0\r\n");
    Write("CTYFL200.DAT", Record("TOKYO", "35.7", "-140") +
                              Record("SAN ANTONIO TX", "29.4", "98.5") +
                              Record("SAN DIEGO CA", "32.7", "117") + Record("ZZZZ", "0", "0"));
    Write("STSFL200.DAT", Record("GEORGIA", "33.7", "84.4") + Record("ZZZZ", "0", "0"));
    Write("NATFL200.DAT",
          Record("GEORGIA", "41.7", "-45") + Record("POLE", "90", "0") + Record("ZZZZ", "0", "0"));
    Write("PGMFL1.DAT", Record("TOKYO", "36", "-140") + Record("ZZZZ", "0", "0"));
    for (int file = 2; file <= 5; ++file) {
      Write("PGMFL" + std::to_string(file) + ".DAT", Record("ZZZZ", "0", "0"));
    }
    Write("SUNSPOT.DAT", "2612  82\r\n2701  80\r\nZZZZ   0\r\n");
    std::filesystem::current_path(path_);
  }
  ~DataDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path path_;
};

const Location Home{"SAN ANTONIO, TX", 29.375f, 98.5f};

void CheckPlace(const Place& place) {
  const float latitude = place.location.latitude;
  const float longitude = EastLongitude(place);
  if (place.source == PlaceSource::Coordinates || place.source == PlaceSource::Locator) {
    Require(latitude >= -90 && latitude <= 90, "a typed latitude lies within -90 to 90");
    Require(longitude >= -180 && longitude <= 180, "a typed longitude lies within -180 to 180");
  }
  Require(!place.name.empty(), "a place has a name");
  Require(LocatorOf(latitude, longitude).size() == 6, "a place has a locator");
}

bool Printable(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  return true;
}

// A parser may end only in a usage error, and that error is one printable line.
void Parses(const std::function<void()>& parse) {
  try {
    parse();
  } catch (const UsageError& error) {
    Require(Printable(error.what()), "a usage error is one printable line");
    for (const std::string& line : error.Details()) {
      Require(Printable(line), "a candidate is one printable line");
    }
  }
}

bool IsJsonCommand(const std::vector<std::string>& arguments, const std::string& form = "json") {
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--format" && arguments[i + 1] == form) return true;
  }
  for (const std::string& argument : arguments) {
    if (argument == "--format=" + form) return true;
  }
  return false;
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  static const DataDirectory directory;
  static const PlaceBook book = [] {
    DataTables tables;
    LoadDataFiles(tables);
    return BuildPlaceBook(tables);
  }();
  if (size > 4096) return 0;

  std::vector<std::string> arguments;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  arguments.push_back(current);

  for (const std::string& argument : arguments) {
    Parses([&] { CheckPlace(ResolvePlace(argument, book, Home)); });
    Parses([&] {
      for (const Place& place : FindPlaces(argument, book)) CheckPlace(place);
    });
    Parses([&] { ParseDate(argument); });
    Parses([&] { ParseTime(argument); });
    Parses([&] { Require(std::isfinite(ParseSunspotNumber(argument)), "a finite number"); });
    Parses([&] { Require(std::isfinite(ParseFlux(argument)), "a finite flux"); });
    Parses([&] {
      const float mhz = ParseFrequency(argument);
      Require(mhz >= 2 && mhz <= 50, "the frequency lies within 2 to 50 MHz");
    });
    Parses([&] {
      const PictureSize picture = ParseSizeOption(argument);
      Require(picture.width >= MinimumPictureSide && picture.height <= MaximumPictureSide,
              "a picture's size lies within the limits");
    });
    Parses([&] { ChoosePictureFormat(argument, "text"); });
    Parses([&] { ChoosePictureFormat("-", argument); });
  }

  // The picture commands write wherever -o names (as root in CI, anywhere) and a fine grid
  // takes seconds, so they are not run here; their option parsers are fuzzed above.
  // Nor are runs that could read standard input (openings --file -), which is the fuzzer's own.
  for (const std::string& argument : arguments) {
    if (argument == "plot" || argument == "map") return 0;
    if (argument == "-" || argument.ends_with("=-")) return 0;
  }

  std::ostringstream out;
  std::ostringstream err;
  const int status = RunWavco(arguments, {out, err, {{2026, 12, 22}, {6, 5}}});
  Require(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
  const std::string report = err.str();
  const bool overview = report.find("Usage: wavco") != std::string::npos;
  if (status == 2 && !overview) {
    Require(report.rfind("wavco: ", 0) == 0, "a usage error starts with the program's name");
    const std::string end = "\nsee 'wavco --help'\n";
    Require(report.size() > end.size() &&
                report.compare(report.size() - end.size(), end.size(), end) == 0,
            "a usage error ends by pointing to --help");
    Require(
        report.find('\n') == report.find('\n', 0) && Printable(report.substr(0, report.find('\n'))),
        "its first line is printable");
  }
  if (status == 1) Require(report.rfind("wavco: ", 0) == 0, "a failure is reported");
  if (status == 0 && IsJsonCommand(arguments) && out.str().rfind("{", 0) == 0) {
    Require(!Json::parse(out.str(), nullptr, false).is_discarded(), "the JSON parses");
  }
  // Help or the version asked for anywhere (CLI11 reads -h within "-hh-l") is printed instead
  // of an answer, whatever --format says.
  const bool answered = out.str().find("\nUsage: wavco") == std::string::npos &&
                        out.str() != "wavco " + std::string(ProgramVersion()) + "\n";
  if (status == 0 && answered && IsJsonCommand(arguments, "jsonl")) {
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      Require(!Json::parse(line, nullptr, false).is_discarded(), "each JSON line parses");
    }
  }
  return 0;
}
