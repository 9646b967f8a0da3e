#include "cli/CommonOptionFlags.h"

#include <CLI/CLI.hpp>

#include <string>

#include "cli/DataFolder.h"
#include "cli/Output.h"
#include "model/SettingRanges.h"

namespace wavco {

namespace {

// "64-362".
std::string RangeText(SettingRange range) {
  return ShortestText(range.lowest) + "-" + ShortestText(range.highest);
}

}  // namespace

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--data", options.data, DataOptionHelp)->type_name("DIR");
  command.add_option("--from", options.from, "The transmitter end (default: home)")
      ->type_name("PLACE");
  command.add_option("--date", options.date, "The day, YYYY-MM-DD (default: today, UTC)")
      ->type_name("DATE");
  command.add_option("--time", options.time, "The moment, HH:MM or HHMM (default: now, UTC)")
      ->type_name("TIME");
  CLI::Option* ssn = command.add_option(
      "--ssn", options.ssn,
      "Sunspot number " + RangeText(SunspotNumberRange) + " (default: the table's)");
  ssn->type_name("N");
  CLI::Option* flux =
      command.add_option("--flux", options.flux,
                         "10.7 cm solar flux " + RangeText(SolarFluxRange) + ", instead of --ssn");
  flux->type_name("F");
  ssn->excludes(flux);
  command
      .add_option("--freq", options.freq,
                  "Operating frequency, " + RangeText(FrequencyRangeMhz) + " MHz (default: 14.1)")
      ->type_name("MHZ");
  command.add_option("--format", options.format, "Output: text, csv or json (default: text)")
      ->type_name("FORMAT");
}

}  // namespace wavco
