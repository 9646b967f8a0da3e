#include "selection/PathOptionsScreen.h"

#include <algorithm>

#include "console/Console.h"
#include "locations/RecordLayout.h"

namespace wavco {

namespace {

constexpr std::size_t PageSize = 12;
// The pager never reads beyond this record, whatever the table.
constexpr std::size_t LastPagedRecord = 500;

void SetEndMarker(PathState& paths, std::size_t position) {
  paths.selectionList[position - 1].name = EndMarker;
}

}  // namespace

std::string DataFileLabel(DataFile file) {
  switch (file) {
    case DataFile::Nations:
      return "NATFL.DAT";
    case DataFile::States:
      return "STSFL.DAT";
    case DataFile::Cities:
      return "CTYFL.DAT";
    default:
      return ProgrammedFileName(static_cast<int>(file));
  }
}

void LoadPage(PathState& paths, const DataTables& tables) {
  const LocationTable& table = tables.ForDataFile(paths.dataFile);
  LocationPage& page = paths.page;
  const std::size_t lastRecord = std::min(LastPagedRecord, table.Capacity());
  std::size_t count = 0;
  for (std::size_t record = page.firstRecord;; ++record) {
    ++count;
    Location& entry = page.entries[count - 1];
    // A table without an end record ends after its last record as if it had one there.
    entry = record <= lastRecord ? ParseLocationRecord(table.Record(record))
                                 : Location{std::string(EndMarker)};
    if (IsEndRecord(entry.name)) {
      page.lastRecord = 0;
      for (std::size_t k = count; k <= PageSize; ++k) page.entries[k - 1].name = FillerName;
      break;
    }
    if (count == PageSize) {
      page.lastRecord = record;
      break;
    }
  }
  page.count = count;
}

void LoadFirstPage(PathState& paths, const DataTables& tables) {
  paths.page.firstRecord = 1;
  LoadPage(paths, tables);
}

void NextPage(PathState& paths, const DataTables& tables) {
  paths.page.firstRecord = paths.page.lastRecord + 1;
  LoadPage(paths, tables);
}

void ShowPathOptions(Console& console, const PathState& paths, const Location& home) {
  console.ClearScreen();
  console.NewLine();
  console.PrintText("       PATH OPTIONS");
  console.PrintText("      FILE: ");
  console.PrintText(DataFileLabel(paths.dataFile));
  console.PrintText("     SELECTIONS MADE:  ");
  console.PrintNumber(static_cast<float>(paths.selectionsMade));
  console.NewLine();
  console.NewLine();
  for (std::size_t k = 1; k <= PageSize; ++k) {
    console.PrintText(std::string(1, static_cast<char>('A' + k - 1)));
    console.NextZone();
    console.PrintText(home.name);
    console.PrintText(" to ");
    console.PrintText(paths.page.entries[k - 1].name);
    console.NewLine();
  }
  for (const char* option :
       {"<M>UF/LUF to a Specified Point", "<N>ext Page of Data File", "<O>ther Data Files",
        "<P>oint-To-Point MUF/LUF", "<Q>uit Selections"}) {
    console.PrintText(option);
    console.NewLine();
  }
}

void ChooseDataFile(Console& console, PathState& paths) {
  console.ClearScreen();
  for (const char* row :
       {"   <N>ATIONS FILE", "   <S>TATES FILE", "   <C>ITIES FILE", "   <1> PROGRAMMED FILE #1",
        "   <2> PROGRAMMED FILE #2", "   <3> PROGRAMMED FILE #3", "   <4> PROGRAMMED FILE #4",
        "   <5> PROGRAMMED FILE #5", "   <K>EEP OLD FILE"}) {
    console.PrintText(row);
    console.NewLine();
    console.NewLine();
  }
  const std::string key = console.WaitKey();
  if (key == "N" || key == "n") {
    paths.dataFile = DataFile::Nations;
  } else if (key == "S" || key == "s") {
    paths.dataFile = DataFile::States;
  } else if (key == "C" || key == "c") {
    paths.dataFile = DataFile::Cities;
  } else if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
    paths.dataFile = ProgrammedDataFile(key[0] - '0');
  }
}

std::optional<SelectionReturn> PickPageEntry(PathState& paths, int entryNumber) {
  const Location& entry = paths.page.entries[static_cast<std::size_t>(entryNumber - 1)];
  const std::size_t made = paths.selectionsMade;
  if (IsEndRecord(entry.name)) {
    SetEndMarker(paths, made + 1);
    return std::nullopt;
  }
  if (paths.selectionReturn == SelectionReturn::ToDiurnalChart) {
    paths.currentPath.receiver = entry;
    paths.currentSelection = entry;
    paths.pathSelectionMade = true;
    return SelectionReturn::ToDiurnalChart;
  }
  ++paths.selectionsMade;
  paths.selectionList[made] = entry;
  SetEndMarker(paths, made + 2);
  paths.pathSelectionMade = true;
  if (made + 1 == MaximumSelections) return FinishSelection(paths);
  return std::nullopt;
}

SelectionReturn FinishSelection(PathState& paths) {
  paths.pathSelectionMade = true;
  return paths.selectionReturn;
}

}  // namespace wavco
