// The configuration reader on any bytes, whole and in small pieces. It either reads the 16
// fields or stops with the report that names the file. What it reads is finite, the same in
// pieces as whole, FormatConfiguration writes it so that it reads back the same (a double quote
// in a text becomes an apostrophe), and SetColours either takes its colours or stops with the
// colour report.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "config/Configuration.h"
#include "console/Console.h"
#include "platform/ByteSource.h"
#include "platform/FatalError.h"

namespace wavco {
namespace {

constexpr const char* FileName = "WAVCOPRE.CFG";

class NoTerminal : public Terminal {
 public:
  void Show(const ScreenCells&, int, int) override {}
  std::string ReadKey(bool) override { return {}; }
  void Bell() override {}
};

class NoPrinterDevice : public PrinterDevice {
 public:
  void Send(std::string_view) override {}
  void EndJob() override {}
};

std::string WithApostrophes(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return text;
}

void CheckReadBack(const Configuration& read) {
  const Configuration again = ParseConfiguration(FormatConfiguration(read), FileName);
  Require(again.monitorType == read.monitorType, "monitor type reads back");
  Require(again.foreground == read.foreground && again.background == read.background,
          "colours read back");
  Require(again.callSign == WithApostrophes(read.callSign), "call sign reads back");
  Require(again.homeName == WithApostrophes(read.homeName), "home name reads back");
  Require(again.homeLatitude == read.homeLatitude && again.homeLongitude == read.homeLongitude,
          "home coordinates read back");
  Require(again.defaultName == WithApostrophes(read.defaultName), "default name reads back");
  Require(again.defaultLatitude == read.defaultLatitude &&
              again.defaultLongitude == read.defaultLongitude,
          "default coordinates read back");
  Require(again.reservedText == read.reservedText, "reserved numbers read back as written");
}

void CheckColours(const Configuration& read) {
  NoTerminal terminal;
  NoPrinterDevice printer;
  Console console(terminal, printer);
  try {
    console.SetColours(read.foreground, read.background);
  } catch (const FatalError& error) {
    Require(std::string_view(error.what()).find("colours") != std::string_view::npos,
            "impossible colours give the colour report");
  }
}

}  // namespace
}  // namespace wavco

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wavco;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Configuration read;
  try {
    read = ParseConfiguration(bytes, FileName);
  } catch (const FatalError& error) {
    Require(std::string_view(error.what()).find(FileName) != std::string_view::npos,
            "the report names the file");
    return 0;
  }
  for (const float value : {read.monitorType, read.foreground, read.background, read.homeLatitude,
                            read.homeLongitude, read.defaultLatitude, read.defaultLongitude}) {
    Require(std::isfinite(value), "every number read is finite");
  }
  for (std::size_t i = 0; i < read.reserved.size(); ++i) {
    Require(std::isfinite(read.reserved[i]), "every reserved number is finite");
    Require(read.reservedText[i].size() <= 255, "a number field holds at most 255 characters");
  }
  // The streaming reader gives the same fields when the bytes arrive in small pieces.
  MemorySource pieces(bytes, 1 + size % 7);
  Require(FormatConfiguration(ParseConfiguration(pieces, FileName)) == FormatConfiguration(read),
          "the same fields in pieces");
  CheckReadBack(read);
  CheckColours(read);
  return 0;
}
