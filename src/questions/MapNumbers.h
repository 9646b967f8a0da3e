#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/SharedWork.h"
#include "questions/Places.h"
#include "questions/Prediction.h"
#include "questions/WorldGrid.h"

namespace wavco {

// The numbers of the world map's grid, as CSV or as the JSON document (by the prediction's
// format), made as they are read: the cells are computed and their text made a piece of a row
// at a time (GridPiece) by up to `jobs` threads, a few pieces a thread ahead of the reading, and
// given out in order, so that a grid of any size takes the memory of a few pieces, not of the
// whole text, and the bytes are the same for any number of jobs. Each cell's numbers are those
// of `wavco openings` for the path to its centre, in their shortest digits. progress, when
// given, is called about ten times a second from the reading thread, with the rows given out.
class MapNumbersSource : public ByteSource {
 public:
  MapNumbersSource(const Prediction& prediction, const Place& from, int rows, int jobs,
                   GridProgress progress = {});

  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  // The text of the cells of one piece.
  std::string PieceText(std::size_t index) const;
  void Report(bool waited);

  GridRowsComputer grid_;
  bool json_;
  std::size_t pieces_;
  GridProgress progress_;
  std::chrono::steady_clock::time_point reported_;
  std::string tail_;  // what follows the cells
  bool ended_ = false;
  std::string text_;
  std::size_t given_ = 0;  // of text_
  // Last, so that its threads are done before the grid they read goes.
  InOrderTexts texts_;
};

// Writes the numbers to `out` for "-", checking every write, or to the file as
// WriteOutputFile does (a regular file replaced atomically). Any failure, of a write or of
// the computation, throws FatalError; the old file is then kept whole.
void WriteMapNumbers(const std::string& output, MapNumbersSource& numbers, std::ostream& out);

}  // namespace wavco
