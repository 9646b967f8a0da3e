#include "selection/PointToPoint.h"

#include <string>
#include <string_view>

#include "console/Console.h"
#include "locations/Coordinates.h"
#include "selection/PathOptionsScreen.h"
#include "selection/TypedCoordinates.h"

namespace wavco {

namespace {

// One prompt, asked until the entry is accepted; no value for an empty line.
std::optional<float> AskCoordinate(Console& console, std::string_view prompt, CoordinateKind kind) {
  for (;;) {
    console.PrintText(prompt);
    const std::string entry = console.InputField("", true);
    if (entry.empty()) return std::nullopt;
    if (const std::optional<float> value = ParseCoordinateEntry(console, entry, kind)) {
      return value;
    }
  }
}

}  // namespace

std::optional<SelectionReturn> EnterPointToPoint(Console& console, PathState& paths,
                                                 bool receiverOnly) {
  paths.selectionReturn = SelectionReturn::ToDiurnalChart;
  Location& transmitter = paths.currentPath.transmitter;
  Location& receiver = paths.currentPath.receiver;
  if (!receiverOnly) {
    transmitter.name = "Point-to-Point";
    const auto latitude =
        AskCoordinate(console, "Enter transmitter latitude <30N>: ", CoordinateKind::Latitude);
    if (!latitude) return std::nullopt;
    transmitter.latitude = *latitude;
    const auto longitude =
        AskCoordinate(console, "Enter transmitter longitude <100W>: ", CoordinateKind::Longitude);
    if (!longitude) return std::nullopt;
    transmitter.longitude = *longitude;
    receiver.name = "Point-to-Point";
  } else {
    receiver.name = "Receiver Location";
  }
  const auto latitude =
      AskCoordinate(console, "Enter receiver latitude <30S> ", CoordinateKind::Latitude);
  if (!latitude) return std::nullopt;
  receiver.latitude = *latitude;
  paths.currentSelection.latitude = *latitude;
  const auto longitude =
      AskCoordinate(console, "Enter receiver longitude <100E> ", CoordinateKind::Longitude);
  if (!longitude) return std::nullopt;
  receiver.longitude = *longitude;
  paths.currentSelection.longitude = *longitude;
  paths.currentSelection.name = receiver.name;
  return FinishSelection(paths);
}

}  // namespace wavco
