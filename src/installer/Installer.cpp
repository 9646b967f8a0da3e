#include "installer/Installer.h"

#include <optional>
#include <string_view>

#include "console/Banner.h"
#include "installer/CoordinateEntry.h"
#include "platform/FileStore.h"

namespace wavco {
namespace {

// Rows 1 to 20 of the opening screen; the cursor waits after "SELECTION: ".
void DrawOpeningScreen(Console& console) {
  DrawBanner(console);
  FramedRow(console, "*");
  FramedRow(console, "*                INSTALLATION PROGRAM FOR WAVCOPRE");
  FramedRow(console, "*  ");
  FramedRow(console, "*     >>> THIS WILL OVERWRITE EXISTING CONFIGURATION FILE ! <<<");
  FramedRow(console, "*  ");
  FramedRow(console, "*  ");
  FramedRow(console, "*  PRESS <Q> TO QUIT ");
  FramedRow(console, "*  ");
  FramedRow(console, "*  PRESS <ENTER> TO START NEW CONFIGURATION FILE ");
  FramedRow(console, "*");
  FrameRule(console);
  console.NewLine();
  console.PrintText("SELECTION: ");
}

// Asks until C or M is pressed. The colours are only recorded: they take effect when either
// program next starts.
void AskMonitorType(Console& console, Configuration& configuration) {
  for (;;) {
    console.ClearScreen();
    console.NewLine();
    console.PrintText("     What Type Of Monitor   <C>olor   <M>onochrome ");
    const std::string key = console.WaitKey();
    if (key == "C" || key == "c") {
      configuration.monitorType = 1;
      configuration.foreground = 14;
      configuration.background = 1;
      return;
    }
    if (key == "M" || key == "m") {
      configuration.monitorType = 0;
      configuration.foreground = 7;
      configuration.background = 0;
      return;
    }
  }
}

// The file's colours for the installer's own screen. Colours no screen can show stop wavcopre,
// and the installer is how they are put right, so it falls back to white on black instead of
// stopping too.
void SetInstallerColours(Console& console, const Configuration& configuration) {
  if (AreValidColours(configuration.foreground, configuration.background)) {
    console.SetColours(configuration.foreground, configuration.background);
  } else {
    console.SetColours(7, 0);
  }
}

}  // namespace

Configuration ReadStartingConfiguration(const std::string& path) {
  // Only a file that does not exist starts afresh; any other trouble is reported.
  std::optional<FileSource> file = FileSource::OpenIfPresent(path);
  if (!file) return Configuration{};
  return ParseConfiguration(*file, path);
}

void RunInstaller(Console& console, const std::string& path) {
  RunInstaller(console, ReadStartingConfiguration(path), path);
}

void RunInstaller(Console& console, Configuration configuration, const std::string& path) {
  // Files are opened and closed within each step, so none is open here or at either end.
  SetInstallerColours(console, configuration);
  console.ClearScreen();
  DrawOpeningScreen(console);
  const std::string key = console.WaitKey();
  if (key == "Q" || key == "q") {
    console.ClearScreen();
    return;
  }

  AskMonitorType(console, configuration);
  console.NewLine();
  console.NewLine();
  // A double quote typed in a text is written as an apostrophe, as the file cannot hold it.
  configuration.callSign = console.InputField("     Enter Your CallSign <MYCALL>: ", true);
  console.NewLine();
  configuration.homeName = console.InputLine("     Enter Your Location <HOMETOWN, ST>: ");
  configuration.homeLatitude = EnterLatitude(console, "     Enter Your Latitude <29N>: ");
  configuration.homeLongitude = EnterLongitude(console, "     Enter Your Longitude <98W>: ");
  console.NewLine();
  configuration.defaultName =
      console.InputLine("     Enter Default MUF/LUF Location <HOMETOWN, ST>: ");
  configuration.defaultLatitude =
      EnterLatitude(console, "     Enter Default MUF/LUF latitude <29N> ");
  configuration.defaultLongitude =
      EnterLongitude(console, "     Enter Default MUF/LUF longitude <98W> ");

  console.ClearScreen();
  console.PrintText("    *** WRITING CONFIGURATION FILE ***");
  console.NewLine();
  console.NewLine();
  console.ShowProgress();
  WriteConfiguration(configuration, path);
  console.ClearScreen();
}

}  // namespace wavco
