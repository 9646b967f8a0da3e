#include "console/LineRules.h"

namespace wavco {

namespace {

constexpr int ZoneWidth = 14;
constexpr int LastZoneLimit = 71;
constexpr int LargestTabColumn = 256;

}  // namespace

int TabTarget(int column) {
  if (column < 1 || column > LargestTabColumn) column = 1;
  return (column - 1) % LineColumns + 1;
}

int NextZoneStart(int column) {
  const int start = ((column - 1) / ZoneWidth + 1) * ZoneWidth + 1;
  return start >= LastZoneLimit ? 0 : start;
}

int TextColumns(std::string_view text) {
  int columns = 0;
  for (const char character : text) {
    if (character != static_cast<char>(BellCode)) ++columns;
  }
  return columns;
}

bool StartsNewLine(int column, std::string_view text) {
  const int columns = TextColumns(text);
  return columns <= LineColumns && column + columns - 1 > LineColumns;
}

}  // namespace wavco
