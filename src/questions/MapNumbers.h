#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "questions/Places.h"
#include "questions/Prediction.h"
#include "questions/WorldGrid.h"

namespace wavco {

// The numbers of the world map's grid, as CSV or as the JSON document (by the prediction's
// format), made as they are read: the cells are computed a band of rows at a time and their
// text given out a row at a time, so that a grid of any size takes the memory of one band, not
// of the whole text. Each cell's numbers are those of `wavco openings` for the path to its
// centre, in their shortest digits.
class MapNumbersSource : public ByteSource {
 public:
  MapNumbersSource(const Prediction& prediction, const Place& from, int rows, int jobs,
                   GridProgress progress = {});

  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  // Puts the next piece of the document in text_; false at its end.
  bool NextPiece();
  void AppendRow(const MapCell* cells);

  GridRowsComputer grid_;
  bool json_;
  GridProgress progress_;
  int bandRows_;
  std::string tail_;  // what follows the cells
  std::vector<MapCell> band_;
  int bandStart_ = 0;
  int bandEnd_ = 0;
  int row_ = 0;  // the next row whose text is made
  bool ended_ = false;
  std::string text_;
  std::size_t given_ = 0;  // of text_
};

// Writes the numbers to `out` for "-", checking every write, or to the file as
// WriteOutputFile does (a regular file replaced atomically). Any failure, of a write or of
// the computation, throws FatalError; the old file is then kept whole.
void WriteMapNumbers(const std::string& output, MapNumbersSource& numbers, std::ostream& out);

}  // namespace wavco
