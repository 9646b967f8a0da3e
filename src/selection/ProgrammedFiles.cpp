#include "selection/ProgrammedFiles.h"

#include <optional>
#include <string>

#include "console/Console.h"
#include "locations/ProgrammedFileImage.h"
#include "locations/RecordLayout.h"
#include "platform/FileStore.h"

namespace wavco {

namespace {

// Replaces the file with the list's 16 records followed by whatever the old file, if there is
// one, held after its sixteenth record: those bytes are copied while the new file is written,
// never held whole.
void WriteProgrammedFile(const std::string& fileName,
                         const std::array<Location, SelectionListSize>& list) {
  std::optional<FileSource> old = FileSource::OpenIfPresent(fileName);
  MemorySource none({});
  ByteSource& rest = old ? static_cast<ByteSource&>(*old) : none;
  SkipBytes(rest, ProgrammedRecordCount * ProgrammedRecordLength);
  ReplaceFile(fileName, ProgrammedRecords(list), rest);
}

}  // namespace

void RetainSelections(Console& console, const PathState& paths, DataTables& tables) {
  console.ClearScreen();
  for (int row = 1; row <= 10; ++row) console.NewLine();
  console.PrintText("SAVE TO WHICH PROGRAM FILE? <1/2/3/4/5>  <ENTER>=NO SAVE ");
  const std::string key = console.WaitKey();
  if (key.size() != 1 || key[0] < '1' || key[0] > '5') return;

  const int number = key[0] - '0';
  const std::string fileName = ProgrammedFileName(number);
  WriteProgrammedFile(fileName, paths.selectionList);

  LocationTable& table = tables.programmed[static_cast<std::size_t>(number - 1)];
  const std::size_t read = LoadLocationTable(fileName, table);
  // A written file supplies at most its records before the end-of-file record.
  for (std::size_t position = read + 1; position <= ProgrammedPlaceRecords; ++position) {
    table.records[position - 1].clear();
  }
}

void ViewSelections(Console& console, const PathState& paths) {
  console.ClearScreen();
  console.NewLine();
  console.PrintText("     SELECTED PATHS");
  console.NewLine();
  console.NewLine();
  if (IsEndRecord(paths.selectionList[0].name)) {
    console.PrintText(">> NO PATHS SELECTED <<");
    console.NewLine();
    console.NewLine();
  } else {
    for (std::size_t i = 1; i <= MaximumSelections; ++i) {
      const Location& entry = paths.selectionList[i - 1];
      if (IsEndRecord(entry.name)) break;
      console.PrintText(std::string(1, static_cast<char>('A' + i - 1)));
      console.Tab(10);
      console.PrintText(entry.name);
      console.NewLine();
    }
  }
  console.NewLine();
  console.InputField("PRESS <ENTER> TO CONTINUE ", true);
}

}  // namespace wavco
