#include <CLI/CLI.hpp>

#include <algorithm>
#include <new>

#include "cli/Commands.h"
#include "cli/CommonOptionFlags.h"
#include "cli/JsonOutput.h"
#include "cli/Output.h"
#include "cli/UsageError.h"
#include "locations/PathPrediction.h"
#include "model/Numbers.h"
#include "model/SunTimes.h"
#include "platform/CommandLine.h"
#include "platform/FatalError.h"

namespace wavco {

namespace {

constexpr const char* SeeHelp = "see 'wavco --help'";

int ReportUsage(std::ostream& err, const std::string& message,
                const std::vector<std::string>& details = {}) {
  err << "wavco: " << message << '\n';
  for (const std::string& line : details) err << line << '\n';
  err << SeeHelp << '\n';
  return 2;
}

// CLI11's messages as one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

CLI::App* CommandRegistry::AddCommand(const std::string& name, const std::string& description) {
  return app_.add_subcommand(name, description);
}

void CommandRegistry::SetRun(CLI::App* command, std::function<int()> run) {
  runs_.emplace_back(command, std::move(run));
}

std::optional<int> CommandRegistry::RunChosen() const {
  for (const auto& [command, run] : runs_) {
    if (command->parsed()) return run();
  }
  return std::nullopt;
}

void AddPathEndsArgument(CLI::App& command, std::vector<std::string>& places) {
  command.add_option("places", places, "[FROM] TO (no TO: the default destination)")
      ->type_name("PLACE");
}

float KilometresOf(float nauticalMiles) {
  return Store(std::nearbyint(Ext(nauticalMiles) * 1.852L));
}

std::string PlaceLine(std::string_view label, const Place& place) {
  return std::string(label) + PadText(DisplayName(place.name), 31) + ' ' +
         PadText(
             CoordinateText(place.location.latitude) + "," + CoordinateText(EastLongitude(place)),
             22) +
         ' ' + LocatorOf(place.location.latitude, EastLongitude(place));
}

void WritePathHeaderText(std::ostream& out, const PathEnds& ends, const PathDay& day,
                         const Prediction& prediction) {
  out << PlaceLine("From ", ends.from) << '\n' << PlaceLine("To   ", ends.to) << '\n';
  out << "Azimuth " << ShortestText(day.azimuthDeg) << " degrees, distance "
      << ShortestText(day.distanceNm) << " nautical miles ("
      << ShortestText(KilometresOf(day.distanceNm)) << " km)\n";
  out << SettingsLine(prediction) << '\n';
}

namespace {

// "13:27" of a minute of the day, null for none.
Json MinuteJson(const std::optional<int>& minute) {
  if (!minute) return nullptr;
  return TimeText({*minute / 60, *minute % 60});
}

// A path's end as JSON: the place, and the sunrise and sunset of the prediction's date there.
Json PathEndJson(const Place& place, const SunriseSunset& sun) {
  Json end = PlaceJson(place);
  end["sunrise_utc"] = MinuteJson(sun.sunriseMinute);
  end["sunset_utc"] = MinuteJson(sun.sunsetMinute);
  end["sun_all_day"] = sun.allDay == SunAllDay::No    ? Json(nullptr)
                       : sun.allDay == SunAllDay::Day ? Json("day")
                                                      : Json("night");
  return end;
}

}  // namespace

void AddPathHeaderJson(Json& document, const PathEnds& ends, const PathDay& day,
                       const Prediction& prediction) {
  const Location both[] = {ends.from.location, ends.to.location};
  const std::vector<SunriseSunset> sun = FindSunriseSunset(prediction.settings, both);
  document["from"] = PathEndJson(ends.from, sun[0]);
  document["to"] = PathEndJson(ends.to, sun[1]);
  document["azimuth_deg"] = JsonNumber(day.azimuthDeg);
  document["distance_nm"] = JsonNumber(day.distanceNm);
  document["distance_km"] = JsonNumber(KilometresOf(day.distanceNm));
  document["settings"] = SettingsJson(prediction);
}

int RunWavco(const std::vector<std::string>& arguments, const CommandStreams& streams,
             const std::vector<AddCommandFunction>& more) {
  CLI::App app("HF radio propagation predictions: the model, files and numbers of wavcopre",
               "wavco");
  const std::string version = "wavco " + std::string(ProgramVersion());
  app.set_version_flag("--version", version);
  app.require_subcommand(0, 1);
  app.footer("See wavco(1) for places, outputs and the JSON fields.");

  CommandRegistry registry(app, streams);
  // Every command, in the order --help lists them.
  AddChartCommand(registry);
  AddBandsCommand(registry);
  AddOpeningsCommand(registry);
  AddPlacesCommand(registry);
  AddSunspotsCommand(registry);
  AddPlotCommand(registry);
  AddMapCommand(registry);
  AddInitCommand(registry);
  for (const AddCommandFunction& add : more) add(registry);
  RefuseEmptyValues(app);

  try {
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
    if (const std::optional<int> status = registry.RunChosen()) return *status;
    // No command: the overview, as a usage error.
    streams.err << app.help();
    return 2;
  } catch (const CLI::CallForHelp&) {
    streams.out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    streams.out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion&) {
    streams.out << version << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    const UsageError usage(OneLine(UsageMessage(error)));
    return ReportUsage(streams.err, usage.what());
  } catch (const UsageError& error) {
    return ReportUsage(streams.err, error.what(), error.Details());
  } catch (const FatalError& error) {
    streams.err << "wavco: " << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    // Memory refused (a limit, a large grid or picture): nothing half made is published.
    streams.err << "wavco: not enough memory\n";
    return 1;
  }
}

}  // namespace wavco
