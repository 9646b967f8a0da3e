#include "locations/PathSelections.h"

#include "locations/RecordLayout.h"

namespace wavco {

bool IsEndRecord(const std::string& name) { return name.starts_with(EndMarker); }

void ResetTransmitterToHome(PathState& paths, const Location& home) {
  paths.currentPath.transmitter = home;
}

void InitPathSelections(PathState& paths, const Location& home, const Location& defaultLocation) {
  ResetTransmitterToHome(paths, home);
  paths.currentSelection = defaultLocation;
  paths.currentPath.receiver = defaultLocation;
  paths.selectionList[0] = defaultLocation;
  paths.selectionList[1].name = EndMarker;
  paths.dataFile = DataFile::Programmed1;
  paths.pathSelectionMade = false;
}

}  // namespace wavco
