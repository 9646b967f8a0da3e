#include "selection/SelectionFlows.h"

#include <string>
#include <string_view>

#include "console/Console.h"
#include "locations/PathSelections.h"
#include "locations/RecordLayout.h"
#include "selection/PathOptionsScreen.h"
#include "selection/PointToPoint.h"

namespace wavco {

namespace {

constexpr int PickKeys = 12;

// The option a key stands for on the path options screen: 1-17 for A-Q in either case, 0 for
// any other key (an extended key included).
int OptionOfKey(const std::string& key) {
  if (key.size() != 1) return 0;
  static constexpr std::string_view Upper = "ABCDEFGHIJKLMNOPQ";
  static constexpr std::string_view Lower = "abcdefghijklmnopq";
  std::size_t at = Upper.find(key[0]);
  if (at == std::string_view::npos) at = Lower.find(key[0]);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// One visit of the path options screen, from its first page to the end of the selection.
SelectionReturn VisitPathOptions(Console& console, PathState& paths,
                                 const PredictionSettings& settings, const DataTables& tables) {
  paths.selectionsMade = 0;
  ResetTransmitterToHome(paths, settings.home);
  LoadFirstPage(paths, tables);
  for (;;) {
    ShowPathOptions(console, paths, settings.home);
    const int option = OptionOfKey(console.WaitKey());
    std::optional<SelectionReturn> ended;
    if (option >= 1 && option <= PickKeys) {
      ended = PickPageEntry(paths, option);
    } else if (option == 13) {
      ended = EnterPointToPoint(console, paths, true);
    } else if (option == 14) {
      NextPage(paths, tables);
    } else if (option == 15) {
      ChooseDataFile(console, paths);
      LoadFirstPage(paths, tables);
    } else if (option == 16) {
      ended = EnterPointToPoint(console, paths, false);
    } else if (option == 17) {
      paths.selectionList[paths.selectionsMade].name = EndMarker;
      ended = FinishSelection(paths);
    }
    // An abandoned point-to-point entry shows the page it was started from again.
    if (ended) return *ended;
  }
}

}  // namespace

SelectionReturn PathSelectionsCommand(Console& console, PathState& paths,
                                      const PredictionSettings& settings,
                                      const DataTables& tables) {
  console.ClearScreen();
  paths.selectionReturn = SelectionReturn::ToMainMenu;
  return VisitPathOptions(console, paths, settings, tables);
}

SelectionReturn DiurnalChartCommand(Console& console, PathState& paths,
                                    const PredictionSettings& settings, const DataTables& tables) {
  console.ClearScreen();
  paths.selectionReturn = SelectionReturn::ToDiurnalChart;
  console.PrintText("CURRENT LOCATION SELECTION IS: ");
  console.PrintText(paths.currentPath.receiver.name);
  console.NewLine();
  console.NewLine();
  console.PrintText("MAKE NEW SELECTION <Y/N>? ");
  const std::string key = console.WaitKey();
  if (key == "N" || key == "n") return FinishSelection(paths);
  return VisitPathOptions(console, paths, settings, tables);
}

}  // namespace wavco
