#include "cli/CommonOptionFlags.h"

#include <CLI/CLI.hpp>

namespace wavco {

void AddCommonOptions(CLI::App& command, CommonOptions& options) {
  command.add_option("--data", options.data, "Where the data files are (default: here)")
      ->type_name("DIR");
  command.add_option("--from", options.from, "The transmitter end (default: home)")
      ->type_name("PLACE");
  command.add_option("--date", options.date, "The day, YYYY-MM-DD (default: today, UTC)")
      ->type_name("DATE");
  command.add_option("--time", options.time, "The moment, HH:MM or HHMM (default: now, UTC)")
      ->type_name("TIME");
  CLI::Option* ssn =
      command.add_option("--ssn", options.ssn, "Sunspot number 0-300 (default: the table's)");
  ssn->type_name("N");
  CLI::Option* flux =
      command.add_option("--flux", options.flux, "10.7 cm solar flux 64-362, instead of --ssn");
  flux->type_name("F");
  ssn->excludes(flux);
  command.add_option("--freq", options.freq, "Operating frequency, 2-50 MHz (default: 14.1)")
      ->type_name("MHZ");
  command.add_option("--format", options.format, "Output: text, csv or json (default: text)")
      ->type_name("FORMAT");
}

}  // namespace wavco
